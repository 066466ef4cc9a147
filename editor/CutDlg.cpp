#include "editor/CutDlg.h"

#include "editor/Prompts.h"
#include "editor/ScreenCentre.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, bool bold, int left,
                  int top, int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->setGeometry(left, top, width, 21);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int top) {
  auto* edit = new QLineEdit(QStringLiteral("1"), parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(244, top, 53, 21);
  return edit;
}

}  // namespace

TCutDialog::TCutDialog(TPrompts& prompts, const TSheetGrid& grid, std::int32_t depth,
                       QWidget* parent)
    : QDialog(parent), FPrompts(prompts), FGrid(grid) {
  setObjectName(QStringLiteral("CutDialog"));
  setWindowTitle(QStringLiteral("Cut Sprites"));
  if (parent != nullptr) setFont(parent->font());

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(8, 8, 297, 101);

  // The grid's size on the left, the fields on the right, each caption in a column of its own
  // wide enough for the bold text, so that no caption runs into its value.
  Label1 = MakeLabel(this, "Label1", QStringLiteral("Rows"), true, 16, 14, 72);
  RowLabel = MakeLabel(this, "RowLabel", QString::number(grid.Rows), false, 92, 14, 40);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Columns"), true, 16, 40, 72);
  ColLabel = MakeLabel(this, "ColLabel", QString::number(grid.Columns), false, 92, 40, 40);
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Starting Row"), true, 132, 14, 108);
  RowEdit = MakeEdit(this, "RowEdit", 14);
  Label4 = MakeLabel(this, "Label4", QStringLiteral("Starting Column"), true, 132, 40, 108);
  ColEdit = MakeEdit(this, "ColEdit", 40);
  Label5 = MakeLabel(this, "Label5", QStringLiteral("Number"), true, 132, 66, 108);
  NumEdit = MakeEdit(this, "NumEdit", 66);

  PalCheckBox = new QCheckBox(QStringLiteral("Use Bitmap Palette"), this);
  PalCheckBox->setObjectName(QStringLiteral("PalCheckBox"));
  PalCheckBox->setGeometry(16, 89, 220, 18);
  // Above 8 bits the pictures keep their own colours and the editor has no palette to take.
  PalCheckBox->setEnabled(depth <= 8);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(79, 118, 75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(159, 118, 75, 25);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(313, 151);
}

TIoResult TCutDialog::Request(TCutRequest& request) const {
  TCutRequest read;
  const struct {
    const QLineEdit* Edit;
    const char* Field;
    std::int32_t& Value;
  } fields[] = {{RowEdit, "Starting Row", read.StartRow},
                {ColEdit, "Starting Column", read.StartColumn},
                {NumEdit, "Number", read.Number}};
  for (const auto& field : fields) {
    const std::string text = field.Edit->text().toStdString();
    if (TIoResult parsed = ParseCutField(text, field.Field, field.Value); !parsed) return parsed;
  }
  read.UseBitmapPalette = PalCheckBox->isEnabled() && PalCheckBox->isChecked();
  TCellRange range;
  if (TIoResult checked = CellRangeOf(FGrid, read, range); !checked) return checked;
  request = read;
  return TIoResult::Done();
}

void TCutDialog::done(int result) {
  if (result == QDialog::Accepted) {
    TCutRequest request;
    if (const TIoResult checked = Request(request); !checked) {
      FPrompts.Message(TMessageKind::Error, QString::fromStdString(checked.Reason),
                       TMessageButtons::OK);
      return;
    }
  }
  QDialog::done(result);
}

void TCutDialog::showEvent(QShowEvent* event) {
  CentreOnScreen(*this);
  QDialog::showEvent(event);
}
