/*
 * A dialog that edits the two animation globals AnimDelay and AnimOnce. Each time it is shown, it
 * loads them into the scroll bar, the label and the check box. The label follows the scroll bar
 * while it moves. Only OK writes the values back, so closing the dialog any other way leaves the
 * globals as they were.
 */
#include "editor/AnimDlg.h"

#include "editor/DialogLabels.h"
#include "editor/HelpWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

// The default delay lies within the scroll bar's 5 to 300 range.
std::int32_t AnimDelay = 100;
bool AnimOnce = false;

TAnimDialog::TAnimDialog(QWidget* parent) : TOKBottomDlg(parent) {
  setObjectName(QStringLiteral("AnimDialog"));
  setWindowTitle(QStringLiteral("Set Animation Delay"));
  BindHelpKey(*this, QStringLiteral("animation.html"));
  Bevel1->setGeometry(8, 8, 297, 77);

  TimeLabel = MakeLabel(this, "TimeLabel", QString(), false);
  TimeLabel->move(16, 15);

  AnimScrollBar = new QScrollBar(Qt::Horizontal, this);
  AnimScrollBar->setObjectName(QStringLiteral("AnimScrollBar"));
  AnimScrollBar->setGeometry(16, 32, 281, 16);
  AnimScrollBar->setRange(5, 300);
  // This is only a start value: FormShow replaces it every time the dialog is shown.
  AnimScrollBar->setValue(5);
  AnimScrollBar->setPageStep(0);
  connect(AnimScrollBar, &QScrollBar::valueChanged, this, &TAnimDialog::AnimScrollBarChange);

  AnimCheckBox = new QCheckBox(QStringLiteral("Do Once"), this);
  AnimCheckBox->setObjectName(QStringLiteral("AnimCheckBox"));
  AnimCheckBox->setGeometry(16, 56, 97, 17);

  OKBtn->move(70, 95);
  CancelBtn->move(150, 95);
  // The settings are taken before the base's connection closes the dialog.
  disconnect(OKBtn, nullptr, this, nullptr);
  connect(OKBtn, &QPushButton::clicked, this, &TAnimDialog::OKBtnClick);

  HelpBtn = MakeHelpBtn(230, 95);
  connect(HelpBtn, &QPushButton::clicked, this, &TAnimDialog::HelpBtnClick);

  setFixedSize(313, 130);
}

// FormShow runs before the base class shows the dialog, so the controls already hold the globals
// when it appears.
void TAnimDialog::showEvent(QShowEvent* event) {
  FormShow();
  TOKBottomDlg::showEvent(event);
}

void TAnimDialog::FormShow() {
  // A stored delay outside 5 to 300 is clamped by the scroll bar, so pressing OK writes back the
  // clamped value.
  AnimScrollBar->setValue(AnimDelay);
  // The label is set directly because setValue emits no change signal when the value is already
  // the same.
  TimeLabel->setText(QString::number(AnimDelay));
  TimeLabel->adjustSize();
  AnimCheckBox->setChecked(AnimOnce);
}

void TAnimDialog::AnimScrollBarChange() {
  TimeLabel->setText(QString::number(AnimScrollBar->value()));
  TimeLabel->adjustSize();
}

void TAnimDialog::OKBtnClick() {
  AnimOnce = AnimCheckBox->isChecked();
  AnimDelay = AnimScrollBar->value();
  accept();
}

// The help window belongs to the dialog while it is open: a window outside a modal dialog could
// not be scrolled or closed until the dialog is.
void TAnimDialog::HelpBtnClick() { OpenHelpContext(*this, kHelpContext); }
