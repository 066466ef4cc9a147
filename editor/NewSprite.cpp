/*
 * Builds the Create New Sprite dialog: two size edits starting at 20, OK and Cancel, and four
 * depth buttons whose ids 0 to 3 stand for 8 to 32 bits. AdaptForResize reshapes the same dialog
 * for Resize Sprite. OK goes through done(), which runs FormCloseQuery and keeps the dialog open
 * while NewSpriteSizeFaults reports any fault.
 */
#include "editor/NewSprite.h"

#include "editor/DialogLabels.h"
#include "editor/DigitEdits.h"
#include "editor/HelpWindow.h"
#include "editor/IoMessages.h"
#include "io/NewSpriteSize.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Both size edits share the column at x = 72 and differ only in their top.
QLineEdit* SizeEdit(QWidget* parent, const char* name, int top) {
  auto* edit = new QLineEdit(QStringLiteral("20"), parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(72, top, 57, 21);
  // However many digits are typed, the value fits in the arithmetic and is reported as too high.
  AcceptDigitsOnly(*edit, &TNewSpriteDlg::WidthEditKeyPress);
  return edit;
}

}  // namespace

TNewSpriteDlg::TNewSpriteDlg(TPrompts& prompts, std::int32_t newDepth, QWidget* parent)
    : QDialog(parent), FPrompts(prompts) {
  setWindowTitle(QStringLiteral("Create New Sprite"));
  BindHelpKey(*this, QStringLiteral("newsprite.html"));

  Label1 = MakeLabel(this, "Label1", QStringLiteral("Width:"), true);
  Label1->setGeometry(16, 14, 52, 21);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Height:"), true);
  Label2->setGeometry(16, 46, 52, 21);
  WidthEdit = SizeEdit(this, "WidthEdit", 14);
  HeightEdit = SizeEdit(this, "HeightEdit", 46);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(168, 12, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(168, 44, 75, 25);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  ColorGroup = new QGroupBox(QStringLiteral("Color Depth"), this);
  ColorGroup->setObjectName(QStringLiteral("ColorGroup"));
  ColorGroup->setGeometry(16, 84, 227, 112);
  FDepthButtons = new QButtonGroup(this);
  const char* const items[] = {"256 Color - 8 bit", "High Color - 16 bit", "True Color - 24 bit",
                               "True Color - 32 bit"};
  // Buttons are 22 pixels apart. Id i is the index that ColorGroupIndex returns and that Depth
  // turns into 8 x (i + 1).
  for (int i = 0; i < 4; ++i) {
    auto* item = new QRadioButton(QLatin1String(items[i]), ColorGroup);
    item->setGeometry(10, 20 + 22 * i, 207, 20);
    FDepthButtons->addButton(item, i);
  }
  // Runs after the buttons exist, so there is always a checked one for ColorGroupIndex.
  SelectDepth(newDepth);

  setFixedSize(259, 210);
}

void TNewSpriteDlg::AdaptForResize(std::int32_t width, std::int32_t height) {
  setWindowTitle(QStringLiteral("Resize Sprite"));
  BindHelpKey(*this, QStringLiteral("resize.html"));
  ColorGroup->hide();
  WidthEdit->setText(QString::number(width));
  HeightEdit->setText(QString::number(height));
  // Keeps the width of 259 and shrinks the height to 120, since the hidden depth group took the
  // space from y = 84 down.
  setFixedSize(this->width(), 120);
}

void TNewSpriteDlg::SelectDepth(std::int32_t depth) {
  const bool valid = depth == 8 || depth == 16 || depth == 24 || depth == 32;
  // 24 selects 24 / 8 - 1 = 2, the third button; 0 or 12 selects button 0, 8 bit.
  FDepthButtons->button(valid ? depth / 8 - 1 : 0)->setChecked(true);
}

std::int32_t TNewSpriteDlg::ColorGroupIndex() const { return FDepthButtons->checkedId(); }

// toLongLong gives 0 for empty text, so an empty edit goes to the size checks as 0.
std::int64_t TNewSpriteDlg::WidthValue() const { return WidthEdit->text().toLongLong(); }

std::int64_t TNewSpriteDlg::HeightValue() const { return HeightEdit->text().toLongLong(); }

void TNewSpriteDlg::WidthEditKeyPress(QChar& key) {
  const bool digit = key >= QChar(u'0') && key <= QChar(u'9');
  // Backspace must pass, or typed digits could not be deleted; the null QChar tells the caller to
  // swallow the key.
  if (!digit && key != QChar(u'\b')) key = QChar();
}

bool TNewSpriteDlg::FormCloseQuery() {
  bool canClose = true;
  const auto refuse = [&](const char* text) {
    ReportError(FPrompts, QLatin1String(text));
    canClose = false;
  };
  // Every fault returned gets its own box, so two bad sizes give two boxes before the dialog stays
  // open.
  for (const char* fault : NewSpriteSizeFaults(WidthValue(), HeightValue())) refuse(fault);
  return canClose;
}

void TNewSpriteDlg::done(int result) {
  // Only OK is checked; Cancel and Escape close without any size check.
  if (result == QDialog::Accepted && !FormCloseQuery()) return;
  QDialog::done(result);
}
