#include "editor/BMPChoice.h"

#include "editor/HelpWindow.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TPicChoiceDlg::TPicChoiceDlg(QWidget* parent) : TOKBottomDlg(parent) {
  setObjectName(QStringLiteral("PicChoiceDlg"));
  setWindowTitle(QStringLiteral("Choose Export Format"));
  BindHelpKey(*this, QStringLiteral("export.html"));

  // The template's bevel frames the choice; the three buttons go along the bottom.
  Bevel1->setGeometry(8, 8, 239, 129);
  BMPGroup = new QGroupBox(QStringLiteral("Available Exports"), this);
  BMPGroup->setObjectName(QStringLiteral("BMPGroup"));
  BMPGroup->setGeometry(16, 14, 223, 115);
  FItems = new QButtonGroup(this);
  const char* const items[] = {"PC Paint PCX Format", "Windows BMP Format"};
  for (int i = 0; i < 2; ++i) {
    auto* item = new QRadioButton(QLatin1String(items[i]), BMPGroup);
    item->setGeometry(14, 28 + 30 * i, 200, 22);
    FItems->addButton(item, i);
  }
  SelectChoice(0);

  OKBtn->setGeometry(8, 148, 75, 25);
  CancelBtn->setGeometry(90, 148, 75, 25);
  HelpBtn = MakeHelpBtn(172, 148);
  connect(HelpBtn, &QPushButton::clicked, this, &TPicChoiceDlg::HelpBtnClick);

  setFixedSize(255, 181);
}

std::int32_t TPicChoiceDlg::Choice() const { return FItems->checkedId(); }

void TPicChoiceDlg::SelectChoice(std::int32_t item) { FItems->button(item)->setChecked(true); }

// The help window belongs to the dialog: the modal dialog would block one of the main window.
void TPicChoiceDlg::HelpBtnClick() { OpenHelpContext(*this, kHelpContext); }
