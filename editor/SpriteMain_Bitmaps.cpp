// The Bitmaps menu: a picture file cut into cels appended to the sprite (Import), and all cels
// written as one picture sheet beside the sprite file (Export). The io functions do the work;
// these handlers ask through the dialogs, call, and show the result.

#include "editor/SpriteMain.h"

#include "editor/BMPChoice.h"
#include "editor/BusyCursor.h"
#include "editor/CutDlg.h"
#include "editor/IoMessages.h"
#include "editor/ProgressWindow.h"
#include "editor/Prompts.h"
#include "io/EnginePalette.h"
#include "io/PictureImport.h"
#include "io/SheetExport.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <string>

namespace {

// "Graphics Files|*.pcx;*.bmp;*.jpg;*.PCX;*.BMP;*.JPG": every file type the import offers, from
// the formats' table. File dialogs on Linux may match patterns by case, so the upper-case names
// pictures often have are listed beside the lower-case ones.
TFileDialogSetup PictureDialog() {
  QStringList lower;
  QStringList upper;
  for (const TPictureFormat* format : ImportFormats()) {
    const QString extension = QString::fromLatin1(format->Extension);
    lower << QLatin1Char('*') + extension.toLower();
    upper << QLatin1Char('*') + extension.toUpper();
  }
  const QString initial = lower.join(QLatin1Char(';'));
  return {QString(), QStringLiteral("Graphics Files|") + (lower + upper).join(QLatin1Char(';')),
          QStringLiteral("pcx"), initial};
}

// Asks for the cells of a loaded picture and appends them as new cels.
void CutPicture(TMainForm& form, TLoadedPicture& picture) {
  TSpriteUnit& sprite = *form.FSprite;
  TCutDialog dialog(*form.FPrompts, picture.Grid, sprite.FDepth, &form);
  if (form.FPrompts->RunDialog(dialog) != QDialog::Accepted) return;
  const TCutRequest& request = dialog.AcceptedRequest();

  // Edits of the current cel go into that cel, before any cel is added.
  form.SaveCelPrompt();
  std::int32_t added = 0;
  if (const TIoResult cut = CutCels(picture, request, sprite, added); !cut) {
    ReportIoFailure(*form.FPrompts, cut);
    return;
  }

  const TPaletteStep palette = ImportPaletteStep(picture, request, added, ReadEnginePalette());
  if (palette.Change) {
    form.InstallPalette(palette.Colours);
    if (form.FPaletteShown) form.FPalettePic->Paint();
  }
  // The question about the edits has been answered: the first cel is shown without asking again,
  // so a Yes can never store them into cel 0.
  form.FCelChanged = false;
  form.FirstBtnClick();
  form.ShowCelNumber();
  if (added > 0) form.FSpriteChanged = true;
}

}  // namespace

void TMainForm::BitmapImportClick() {
  if (!FSpriteLoaded) return;
  const std::optional<QString> name = FPrompts->OpenFileName(PictureDialog());
  if (!name) return;

  TPictureInfo info;
  if (const TIoResult opened = OpenPicture(name->toStdString(), info); !opened) {
    ReportIoFailure(*FPrompts, opened);
    return;
  }
  TLoadedPicture picture;
  TIoResult loaded;
  {
    TProgressWindow progress(this, QStringLiteral("Reading the picture..."));
    loaded = LoadPicture(info, *FSprite, picture, progress);
  }
  if (!loaded) {
    ReportIoFailure(*FPrompts, loaded);
    return;
  }
  CutPicture(*this, picture);
  // Like Export, the command leaves the magnified view's buffer active.
  FZoomPic->Open();
}

void TMainForm::BitmapExportClick() {
  if (!FSpriteLoaded) return;
  TPicChoiceDlg dialog(this);
  if (FPrompts->RunDialog(dialog) != QDialog::Accepted) return;
  const TPictureFormat& format = *ExportFormats().at(static_cast<std::size_t>(dialog.Choice()));
  const std::string path = ExportFileName(SpritePath, SpriteName, format);

  TIoResult written;
  {
    const TBusyCursor busy;
    TProgressWindow progress(this, QStringLiteral("Writing the sheet..."));
    written = ExportSheet(*FSprite, format, path, progress);
  }
  if (written)
    FPrompts->Message(TMessageKind::Warning,
                      QStringLiteral("Generated file ") + QString::fromStdString(path),
                      TMessageButtons::OK);
  else
    ReportIoFailure(*FPrompts, written);
  FZoomPic->Open();
}
