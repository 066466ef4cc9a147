#pragma once
// TOKBottomDlg: the template of the program's small dialogs with OK and Cancel along the bottom.
// A fixed-size form captioned "Dialog" with a 313 x 214 client area and the parent's font, a
// framed bevel Bevel1 for the dialog's own controls, OKBtn (the default button, accepts) and
// CancelBtn (rejects; Escape does the same). Derived dialogs move and resize these, call
// setFixedSize for their own client size and add their controls. Every show centres the dialog on
// its screen.

#include <QDialog>

class QFrame;
class QPushButton;
class QShowEvent;

class TOKBottomDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TOKBottomDlg(QWidget* parent = nullptr);

  QFrame* Bevel1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  // A Help button at (left, top), 75 x 25, which Enter never presses; the dialog connects it.
  QPushButton* MakeHelpBtn(int left, int top);
};
