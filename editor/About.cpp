/*
 * Builds the fixed-size About dialog: the program icon, the product name, a version label and a
 * default OK button that accepts the dialog.
 */
#include "editor/About.h"

#include "editor/DialogLabels.h"
#include "editor/ProgramIcon.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About"));

  ProgramIcon = new QLabel(this);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  // The :: calls the global icon function, not the member label that has the same name.
  ProgramIcon->setPixmap(::ProgramIcon().pixmap(32, 32));
  ProgramIcon->setGeometry(16, 16, 32, 32);

  ProductName = MakeLabel(this, "ProductName", QStringLiteral("Quillmoor Celwright"), true);
  ProductName->setGeometry(64, 16, 180, 18);

  Version = new QLabel(QStringLiteral("Version 2.5"), this);
  Version->setObjectName(QStringLiteral("Version"));
  Version->setGeometry(64, 38, 180, 18);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(98, 76, 75, 25);
  // Being the default button, OK is pressed when Enter is hit anywhere in the dialog.
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  setFixedSize(270, 116);
}
