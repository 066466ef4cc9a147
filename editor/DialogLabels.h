#pragma once
// The labels of the program's dialogs: a caption in bold, a value in the dialog's plain font.

#include <QString>

class QLabel;
class QWidget;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, bool bold);

// The width the label's text takes in the label's own font, for dialogs that grow with the font.
int TextWidth(const QLabel* label);
