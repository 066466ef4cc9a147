// The Utility menu's colour commands: Palette loads entries 10..245 of the palette in use from a
// palette file; Get Custom Colors reads a colour set into the colour dialog's custom colours and
// Save Custom Colors writes them to one.

#include "editor/SpriteMain.h"

#include "editor/ColourPanel.h"
#include "editor/Drawing.h"
#include "editor/IoMessages.h"
#include "editor/Prompts.h"
#include "io/ColourSet.h"
#include "io/EnginePalette.h"
#include "io/PaletteFile.h"

#include <QAction>

#include <optional>
#include <string>

namespace {

// The layouts are told apart by content, so every extension palettes come with is offered.
const QString kPaletteFilter =
    QStringLiteral("Palette Files|*.pal;*.map;*.gpl;*.act|All Files|*");
const QString kColourSetFilter = QStringLiteral("Color Files(*.clr)|*.clr");

// The colour set's file proposed for the open sprite: its folder and name with ".clr".
TFileDialogSetup ColourSetDialog() {
  return {QString(), kColourSetFilter, QStringLiteral("clr"),
          QString::fromStdString(SpritePath + SpriteName + ".clr")};
}

}  // namespace

void TMainForm::ConnectPaletteCommands() {
  connect(LoadPalette, &QAction::triggered, this, &TMainForm::LoadPaletteClick);
  connect(GetCustomColors, &QAction::triggered, this, &TMainForm::GetCustomColorsClick);
  connect(SaveCustomColors, &QAction::triggered, this, &TMainForm::SaveCustomColorsClick);
}

void TMainForm::LoadPaletteClick() {
  if (!FSpriteLoaded) return;
  const std::optional<QString> path = FPrompts->OpenFileName(
      {QString(), kPaletteFilter, QStringLiteral("pal"), QStringLiteral("*.pal")});
  if (!path) return;
  TSpritePalette palette = ReadEnginePalette();
  const TPaletteFileResult result = ApplyPaletteFile(path->toStdString(), palette);
  if (!result) {
    ReportError(*FPrompts, QStringLiteral("Cannot load the palette %1: %2")
                               .arg(*path, QString::fromStdString(result.Reason)));
    return;
  }
  InstallPalette(palette);
  // At 8 bits the pens are palette entries: their panels show the entries' new colours.
  if (FSprite->FDepth == 8) {
    FGPanel->SetColour(EntryColour(static_cast<std::int32_t>(FForeColor)));
    BGPanel->SetColour(EntryColour(static_cast<std::int32_t>(FBackColor)));
    // The palette is saved with an 8-bit sprite only.
    FSpriteChanged = true;
  }
  RepaintWindow();
}

void TMainForm::GetCustomColorsClick() {
  const std::optional<QString> path = FPrompts->OpenFileName(ColourSetDialog());
  if (!path) return;
  const TColourSetResult result = LoadColourSet(path->toStdString(), FCustomColorList);
  if (!result)
    ReportError(*FPrompts, QStringLiteral("Cannot read the colour set %1: %2")
                               .arg(*path, QString::fromStdString(result.Reason)));
}

void TMainForm::SaveCustomColorsClick() {
  const std::optional<QString> path = FPrompts->SaveFileName(ColourSetDialog());
  if (!path) return;
  // The file names all 16 slots, whether or not the list had a line for each.
  std::vector<std::string> lines = FCustomColorList;
  StoreCustomColours(lines, CustomColoursOf(lines));
  const TColourSetResult result = SaveColourSet(path->toStdString(), lines);
  if (!result)
    ReportError(*FPrompts, QStringLiteral("Cannot save the colour set %1: %2")
                               .arg(*path, QString::fromStdString(result.Reason)));
}
