#pragma once
// Line edits for a whole number typed in digits (sizes, frame numbers).

class QChar;
class QLineEdit;

// Gives edit a validator of nine digits at most, so a typed value always fits in 32 bits and a
// pasted letter is refused, and passes each printable key typed into it to keyPress, which turns a
// refused key into the null character; that key is then swallowed.
void AcceptDigitsOnly(QLineEdit& edit, void (*keyPress)(QChar& key));
