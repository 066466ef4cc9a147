/*
 * Adapts the program's prompt interface to Qt. Message boxes are built from a kind and a button
 * set. Open and save file dialogs are configured from a setup record, with its filter string
 * converted to Qt name filters, and then run by one shared helper. The program's own dialogs are
 * simply executed. The colour dialog loads Qt's program-wide custom colours from a caller-owned
 * list before it opens, and copies them back only when the user accepts. The constructor keeps
 * Qt's dialog state out of the settings store before any dialog can open.
 */
#include "editor/QtPrompts.h"

#include "editor/HelpWindow.h"
#include "editor/SettingsStore.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <cstddef>
#include <cstdint>

namespace {

// The box's title follows its kind. A value outside the three cases gets an empty title.
QString CaptionOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Information: return QStringLiteral("Information");
    case TMessageKind::Warning: return QStringLiteral("Warning");
    case TMessageKind::Error: return QStringLiteral("Error");
  }
  return {};
}

// Error shows Qt's Critical icon; a value outside the three cases shows no icon.
QMessageBox::Icon IconOf(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Information: return QMessageBox::Information;
    case TMessageKind::Warning: return QMessageBox::Warning;
    case TMessageKind::Error: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Yes alone gives a box with a single Yes button; only YesNo offers a choice.
QMessageBox::StandardButtons ButtonsOf(TMessageButtons buttons) {
  switch (buttons) {
    case TMessageButtons::OK: return QMessageBox::Ok;
    case TMessageButtons::Yes: return QMessageBox::Yes;
    case TMessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
  }
  return QMessageBox::Ok;
}

// Puts the dialog's filter, default extension and initial name in place. An initial name with a
// directory opens the dialog there; a bare name or pattern is typed into the name field.
void SetUp(QFileDialog& dialog, const TFileDialogSetup& setup) {
  if (!setup.Caption.isEmpty()) dialog.setWindowTitle(setup.Caption);
  const QStringList filters = QtNameFilters(setup.Filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(setup.DefaultExt);
  if (setup.InitialName.isEmpty()) return;
  const QFileInfo initial(setup.InitialName);
  // Only a forward slash counts as a directory part: "sprites/hero.spr" opens the dialog in the
  // absolute path of "sprites" and selects "hero.spr", while "*.spr" goes straight into the name
  // field.
  if (setup.InitialName.contains(QLatin1Char('/'))) dialog.setDirectory(initial.absolutePath());
  dialog.selectFile(initial.fileName());
}

// An empty slot shows as white, the colour Qt's dialog gives slots nobody has filled.
const QColor kEmptySlot = Qt::white;

// The value packs red in the low byte, green in the next and blue in the third; the top byte is
// ignored. For example, 0x00FF0000 becomes QColor(0, 0, 255).
QColor SlotColour(std::int32_t value) {
  if (value == kNoCustomColour) return kEmptySlot;
  const auto bgr = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// This is the inverse of SlotColour. toRgb turns a colour of any other spec into RGB first, so red
// 0x12, green 0x34 and blue 0x56 pack to 0x563412.
std::int32_t SlotValue(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

// A cancelled dialog, or an accepted one with no selection, gives nullopt; otherwise the first
// selected path is returned.
std::optional<QString> Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

// Parts are read in pairs of description and patterns, and an odd trailing part is dropped. An
// empty filter splits into one part, so the loop never runs and the empty result leaves Qt's
// default filter in place. "Pictures|*.pcx;*.bmp" becomes "Pictures (*.pcx *.bmp)".
QStringList QtNameFilters(const QString& filter) {
  QStringList result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i];
    const QString patterns = parts[i + 1];
    // The check compares the patterns with their semicolons intact, so "A (*.a *.b)" paired with
    // "*.a;*.b" does not match and gets the patterns appended again.
    if (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
      result << description;
    else
      result << description + QStringLiteral(" (") +
                    QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                    QLatin1Char(')');
  }
  return result;
}

// For OK and Yes the answer comes from the button set, not from what was pressed, so closing the
// box still reports that button. For YesNo, anything other than Yes, such as Escape, counts as No.
TMessageButton TQtPrompts::Message(TMessageKind kind, const QString& text,
                                   TMessageButtons buttons) {
  QMessageBox box(IconOf(kind), CaptionOf(kind), text, ButtonsOf(buttons), FParent);
  const int pressed = box.exec();
  switch (buttons) {
    case TMessageButtons::OK: return TMessageButton::OK;
    case TMessageButtons::Yes: return TMessageButton::Yes;
    case TMessageButtons::YesNo: break;
  }
  return pressed == QMessageBox::Yes ? TMessageButton::Yes : TMessageButton::No;
}

std::optional<QString> TQtPrompts::OpenFileName(const TFileDialogSetup& setup) {
  QFileDialog dialog(FParent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile returns a typed name whether or not the file exists, so the returned path may name no
  // file.
  dialog.setFileMode(QFileDialog::AnyFile);
  SetUp(dialog, setup);
  return Run(dialog);
}

std::optional<QString> TQtPrompts::SaveFileName(const TFileDialogSetup& setup) {
  QFileDialog dialog(FParent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The dialog asks nothing when the chosen file already exists.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  SetUp(dialog, setup);
  return Run(dialog);
}

void SetUpColourDialog(QColorDialog& dialog) {
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  BindHelpKey(dialog, QStringLiteral("colours.html"));
}

// Running this in the constructor puts Qt's dialog state out of the store before any dialog this
// object opens.
TQtPrompts::TQtPrompts(QWidget* parent) : FParent(parent) { KeepQtDialogStateOutOfStore(); }

// Returns exec()'s result code unchanged, for example QDialog::Accepted or QDialog::Rejected.
int TQtPrompts::RunDialog(QDialog& dialog) { return dialog.exec(); }

std::optional<QColor> TQtPrompts::ChooseColor(const QColor& initial, TCustomColours& custom) {
  // Qt keeps one set of custom colours for every colour dialog of the program; the window's list
  // is the one that counts, so all 16 slots are set from it before each opening.
  for (std::size_t slot = 0; slot < kCustomColourSlots; ++slot)
    QColorDialog::setCustomColor(static_cast<int>(slot), SlotColour(custom[slot]));
  QColorDialog dialog(initial, FParent);
  SetUpColourDialog(dialog);
  // On cancel the list stays untouched, even though Qt's shared slots were overwritten above.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  for (std::size_t slot = 0; slot < kCustomColourSlots; ++slot) {
    const QColor shown = QColorDialog::customColor(static_cast<int>(slot));
    // An empty slot the user left alone stays empty rather than becoming white.
    if (custom[slot] == kNoCustomColour && shown == kEmptySlot) continue;
    // Every other slot, including one the user changed, is written back in packed form.
    custom[slot] = SlotValue(shown);
  }
  return dialog.selectedColor();
}
