#pragma once
// Dialogs that open centred on the screen rather than over their parent call this from their
// show event: QDialog has placed itself over the parent by then.

class QWidget;

// Moves window so that its frame is centred on the available area of its screen.
void CentreOnScreen(QWidget& window);
