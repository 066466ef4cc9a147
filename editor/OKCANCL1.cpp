/*
 * Builds the shared base of the OK/Cancel dialogs: a bevel and two buttons at fixed places in a
 * 313 x 214 form, wired to accept and reject. It adds a helper that makes a Help button and a show
 * handler that recentres the dialog.
 */
#include "editor/OKCANCL1.h"

#include "editor/ScreenCentre.h"

#include <QFrame>
#include <QPushButton>

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OKBottomDlg"));
  setWindowTitle(QStringLiteral("Dialog"));
  // A window does not inherit its parent's font by itself.
  if (parent != nullptr) setFont(parent->font());

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(8, 8, 297, 161);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(79, 180, 75, 25);
  OKBtn->setDefault(true);
  // accept and reject call the virtual done(), so derived dialogs that override done() see OK,
  // Cancel and Escape there.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(159, 180, 75, 25);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(313, 214);
}

QPushButton* TOKBottomDlg::MakeHelpBtn(int left, int top) {
  auto* button = new QPushButton(QStringLiteral("&Help"), this);
  button->setObjectName(QStringLiteral("HelpBtn"));
  button->setGeometry(left, top, 75, 25);
  // Without this, a focused Help button would become the one that Enter presses instead of OK.
  button->setAutoDefault(false);
  return button;
}

void TOKBottomDlg::showEvent(QShowEvent* event) {
  // At whatever size the derived dialog has set.
  CentreOnScreen(*this);
  QDialog::showEvent(event);
}
