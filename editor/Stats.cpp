/*
 * Builds and fills the dialog that shows the open sprite's statistics. The constructor creates the
 * frame, four captions, four empty value labels and the OK button, then lays them out once. Each
 * time the dialog is shown, the value labels are filled from SpriteStatsOf, and the layout is
 * redone because their text widths have changed. The dialog is then centred on screen. Layout
 * sizes both columns from the measured text, with fixed minimum widths, and grows the bevel and
 * the dialog to fit.
 */
#include "editor/Stats.h"

#include "editor/DialogLabels.h"
#include "editor/HelpWindow.h"
#include "editor/ScreenCentre.h"
#include "io/SpriteStats.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Rows start at 16 and are 24 apart, so the fourth row spans 88 to 106, inside the bevel, which
// ends at 8 + 105 = 113.
constexpr int kRowTop = 16;
constexpr int kRowStep = 24;
constexpr int kRowHeight = 18;
constexpr int kGap = 6;  // between a caption and its value

}  // namespace

TStatDialog::TStatDialog(const TSpriteUnit& sprite, QWidget* parent)
    : QDialog(parent), FSprite(sprite) {
  setObjectName(QStringLiteral("StatDialog"));
  setWindowTitle(QStringLiteral("Dialog"));
  BindHelpKey(*this, QStringLiteral("stats.html"));
  if (parent != nullptr) setFont(parent->font());

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Label1 = MakeLabel(this, "Label1", QStringLiteral("Width"), true);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Height"), true);
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Color Depth"), true);
  Label4 = MakeLabel(this, "Label4", QStringLiteral("Number of Sprites"), true);
  WidthLabel = MakeLabel(this, "WidthLabel", QString(), false);
  HeightLabel = MakeLabel(this, "HeightLabel", QString(), false);
  DepthLabel = MakeLabel(this, "DepthLabel", QString(), false);
  NumLabel = MakeLabel(this, "NumLabel", QString(), false);
  // Captions stand right against their values.
  for (QLabel* caption : {Label1, Label2, Label3, Label4})
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  Layout();
}

void TStatDialog::FormShow() {
  const TSpriteStats stats = SpriteStatsOf(FSprite);
  DepthLabel->setText(QString::fromStdString(stats.Depth));
  WidthLabel->setText(QString::fromStdString(stats.Width));
  HeightLabel->setText(QString::fromStdString(stats.Height));
  NumLabel->setText(QString::fromStdString(stats.Cels));
  Layout();
}

void TStatDialog::Layout() {
  QLabel* const captions[] = {Label1, Label2, Label3, Label4};
  QLabel* const values[] = {WidthLabel, HeightLabel, DepthLabel, NumLabel};
  // Captions end at column 116 at least, and further right when the font needs the room.
  int captionWidth = 102;
  for (const QLabel* caption : captions) captionWidth = std::max(captionWidth, TextWidth(caption));
  // Values get at least 64 pixels; longer text widens the value column, and with it the bevel and
  // the dialog.
  int valueWidth = 64;
  for (const QLabel* value : values) valueWidth = std::max(valueWidth, TextWidth(value));
  const int captionLeft = 14;
  const int valueLeft = captionLeft + captionWidth + kGap;
  for (int row = 0; row < 4; ++row) {
    const int top = kRowTop + kRowStep * row;
    captions[row]->setGeometry(captionLeft, top, captionWidth, kRowHeight);
    values[row]->setGeometry(valueLeft, top, valueWidth, kRowHeight);
  }
  // At the minimum widths, valueLeft is 14 + 102 + 6 = 122, and 122 + 64 + 4 = 190 stays under
  // 217, so the bevel is 217 wide and the dialog max(238, 217 + 21) = 238 wide.
  const int bevelWidth = std::max(217, valueLeft + valueWidth + 8 - 4);
  Bevel1->setGeometry(4, 8, bevelWidth, 105);
  const int width = std::max(238, bevelWidth + 4 + 17);
  // The OK button is centred horizontally: at width 238 its left edge is (238 - 75) / 2 = 81.
  OKBtn->setGeometry((width - 75) / 2, 128, 75, 25);
  setFixedSize(width, 168);
}

// Values and size are set before the base class shows the dialog, so the dialog is centred at its
// final fixed size.
void TStatDialog::showEvent(QShowEvent* event) {
  FormShow();
  CentreOnScreen(*this);
  QDialog::showEvent(event);
}
