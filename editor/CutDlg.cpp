/*
 * Builds the Cut Sprites dialog and sizes its columns from the captions' widths in the font. It
 * checks the fields in done, before the dialog closes: Request parses the three edits and tests
 * them against the grid. A refusal is reported through the prompts and the dialog stays open; an
 * accepted request is kept in FAccepted for AcceptedRequest.
 */
#include "editor/CutDlg.h"

#include "editor/DialogLabels.h"
#include "editor/HelpWindow.h"
#include "editor/IoMessages.h"
#include "editor/ScreenCentre.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int kRowHeight = 21;
constexpr int kEditWidth = 53;

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  // Each edit starts at 1: the first row, the first column and one cell.
  auto* edit = new QLineEdit(QStringLiteral("1"), parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

}  // namespace

TCutDialog::TCutDialog(TPrompts& prompts, const TSheetGrid& grid, std::int32_t depth,
                       QWidget* parent)
    : QDialog(parent), FPrompts(prompts), FGrid(grid) {
  setObjectName(QStringLiteral("CutDialog"));
  setWindowTitle(QStringLiteral("Cut Sprites"));
  BindHelpKey(*this, QStringLiteral("import.html"));
  // This is set before the labels are made, because MakeLabel copies a caption's inherited font
  // when it makes it bold, and Layout measures that font.
  if (parent != nullptr) setFont(parent->font());

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  Label1 = MakeLabel(this, "Label1", QStringLiteral("Rows"), true);
  RowLabel = MakeLabel(this, "RowLabel", QString::number(grid.Rows), false);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Columns"), true);
  ColLabel = MakeLabel(this, "ColLabel", QString::number(grid.Columns), false);
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Starting Row"), true);
  RowEdit = MakeEdit(this, "RowEdit");
  Label4 = MakeLabel(this, "Label4", QStringLiteral("Starting Column"), true);
  ColEdit = MakeEdit(this, "ColEdit");
  Label5 = MakeLabel(this, "Label5", QStringLiteral("Number"), true);
  NumEdit = MakeEdit(this, "NumEdit");

  PalCheckBox = new QCheckBox(QStringLiteral("Use Bitmap Palette"), this);
  PalCheckBox->setObjectName(QStringLiteral("PalCheckBox"));
  // Above 8 bits the pictures keep their own colours and the editor has no palette to take.
  PalCheckBox->setEnabled(depth <= 8);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  Layout();
}

void TCutDialog::Layout() {
  // Two columns, each caption as wide as the widest caption of its column in the dialog's font,
  // so that no caption runs into its value or field whatever font the system has.
  const int rowTops[] = {14, 40, 66};
  const int captionLeft = 16;
  // Example: with captions of 60 and 80 pixels, leftCaptions is 80 and the values start at 16 + 80
  // + 4 = 100.
  const int leftCaptions = std::max({72, TextWidth(Label1), TextWidth(Label2)});
  const int valueLeft = captionLeft + leftCaptions + 4;
  const int valueWidth = std::max({36, TextWidth(RowLabel), TextWidth(ColLabel)});
  const int rightLeft = valueLeft + valueWidth + 4;
  const int rightCaptions =
      std::max({108, TextWidth(Label3), TextWidth(Label4), TextWidth(Label5)});
  const int editLeft = rightLeft + rightCaptions + 4;
  // The minimums add up to exactly the minimum width: values start at 16 + 72 + 4 = 92, the right
  // captions at 92 + 36 + 4 = 132 and the edits at 132 + 108 + 4 = 244, and 244 + 53 + 16 = 313.
  const int width = std::max(313, editLeft + kEditWidth + 16);

  Label1->setGeometry(captionLeft, rowTops[0], leftCaptions, kRowHeight);
  RowLabel->setGeometry(valueLeft, rowTops[0], valueWidth, kRowHeight);
  Label2->setGeometry(captionLeft, rowTops[1], leftCaptions, kRowHeight);
  ColLabel->setGeometry(valueLeft, rowTops[1], valueWidth, kRowHeight);
  const std::pair<QLabel*, QLineEdit*> fields[] = {
      {Label3, RowEdit}, {Label4, ColEdit}, {Label5, NumEdit}};
  for (int row = 0; row < 3; ++row) {
    fields[row].first->setGeometry(rightLeft, rowTops[row], rightCaptions, kRowHeight);
    fields[row].second->setGeometry(editLeft, rowTops[row], kEditWidth, kRowHeight);
  }
  PalCheckBox->setGeometry(captionLeft, 89, width - 2 * captionLeft, 18);
  Bevel1->setGeometry(8, 8, width - 16, 101);
  OKBtn->setGeometry(width / 2 - 77, 118, 75, 25);
  CancelBtn->setGeometry(width / 2 + 3, 118, 75, 25);
  setFixedSize(width, 151);
}

TIoResult TCutDialog::Request(TCutRequest& request) const {
  // Values go into a local request, so the caller's request is written only when every check
  // passes.
  TCutRequest read;
  // Each entry ties an edit to the field name its message uses and to the member of read it fills.
  const struct {
    const QLineEdit* Edit;
    const char* Field;
    std::int32_t& Value;
  } fields[] = {{RowEdit, "Starting Row", read.StartRow},
                {ColEdit, "Starting Column", read.StartColumn},
                {NumEdit, "Number", read.Number}};
  for (const auto& field : fields) {
    const std::string text = field.Edit->text().toStdString();
    // The first field that does not parse stops the loop, so the message names that field alone.
    if (TIoResult parsed = ParseCutField(text, field.Field, field.Value); !parsed) return parsed;
  }
  // A disabled box counts as unchecked, so a sprite deeper than 8 bits never asks for the bitmap
  // palette, whatever state the box is in.
  read.UseBitmapPalette = PalCheckBox->isEnabled() && PalCheckBox->isChecked();
  TCellRange range;
  // The range itself is thrown away; CellRangeOf is called only for its verdict on read against
  // the grid.
  if (TIoResult checked = CellRangeOf(FGrid, read, range); !checked) return checked;
  request = read;
  return TIoResult::Done();
}

void TCutDialog::done(int result) {
  if (result == QDialog::Accepted) {
    // On a refusal, done returns without calling QDialog::done, so the dialog stays open for a
    // correction. Cancel and closing the window skip the check.
    if (const TIoResult checked = Request(FAccepted); !checked) {
      ReportError(FPrompts, QString::fromStdString(checked.Reason));
      return;
    }
  }
  QDialog::done(result);
}

void TCutDialog::showEvent(QShowEvent* event) {
  CentreOnScreen(*this);
  QDialog::showEvent(event);
}
