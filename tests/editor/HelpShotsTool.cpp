// Takes the pictures of the help pages from the real windows: the main window with the sample
// sprite open, its button panels, each menu, and each dialog. Run it on a real display
// (scripts/help-screenshots.sh starts a virtual one): celwright_help_shots <folder>
// To picture a new dialog, add a row to Shots(): the file name and how to make the window.

#include "MovieWriter.h"
#include "SampleSprite.h"
#include "ScriptedPrompts.h"

#include "editor/About.h"
#include "editor/AnimDlg.h"
#include "editor/BMPChoice.h"
#include "editor/CutDlg.h"
#include "editor/HelpWindow.h"
#include "editor/MovieDlg.h"
#include "editor/NewSprite.h"
#include "editor/QtPrompts.h"
#include "editor/SpriteMain.h"
#include "editor/Stats.h"
#include "editor/TrackBar.h"
#include "editor/WindowSurface.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct TShot {
  const char* File;
  std::function<QPixmap(TMainForm&, TScriptedPrompts&)> Take;
};

// A dialog as the user meets it: shown, filled in (fill runs once it is on the screen), given
// time to paint, taken, closed.
QPixmap TakeDialog(QWidget& dialog, const std::function<void()>& fill = {}) {
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return {};
  if (fill) fill();
  QTest::qWait(100);
  const QPixmap picture = dialog.grab();
  dialog.hide();
  return picture;
}

QPixmap TakeMenu(TMainForm& form, QMenu* menu) {
  const QPoint below = form.menuBar()->actionGeometry(menu->menuAction()).bottomLeft();
  menu->popup(form.menuBar()->mapToGlobal(below));
  QTest::qWait(150);
  const QPixmap picture = menu->grab();
  menu->hide();
  return picture;
}

TShot MenuShot(const char* file, QMenu* TMainForm::*menu) {
  return {file, [menu](TMainForm& form, TScriptedPrompts&) { return TakeMenu(form, form.*menu); }};
}

void ClickItem(QGroupBox* group, int index) {
  group->findChildren<QRadioButton*>().at(index)->click();
}

// A 160 x 120 movie of 24 frames: a ball bouncing across a sky over grass.
QString WriteSampleMovie(const QTemporaryDir& dir) {
  constexpr int kWidth = 160;
  constexpr int kHeight = 120;
  constexpr int kGrass = 92;  // the first row of grass
  constexpr int kRadius = 12;
  const auto colourAt = [](int frame, int x, int y) -> TRgb {
    const int dx = x - (16 + 5 * frame);
    const int dy = y - (kGrass - kRadius - static_cast<int>(48 * std::abs(std::sin(0.45 * frame))));
    // The ball is lit from the top left.
    if (dx * dx + dy * dy <= kRadius * kRadius)
      return {230, static_cast<std::uint8_t>(80 + 6 * std::max(0, -dx - dy)), 60};
    if (y >= kGrass) return {60, 150, 70};
    return {static_cast<std::uint8_t>(120 + y), static_cast<std::uint8_t>(170 + y / 2), 240};
  };
  const auto paint = [&colourAt](int frame, std::vector<std::uint8_t>& rgb) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const TRgb colour = colourAt(frame, x, y);
        const auto at = static_cast<std::size_t>((y * kWidth + x) * 3);
        rgb[at] = colour.Red;
        rgb[at + 1] = colour.Green;
        rgb[at + 2] = colour.Blue;
      }
    }
  };
  const QString path = dir.filePath(QStringLiteral("ball.avi"));
  SaveBytes(path.toStdString(),
            WriteTestMovie(
                {.Codec = TTestCodec::Raw, .Width = kWidth, .Height = kHeight, .Frames = 24},
                paint));
  return path;
}

std::vector<TShot> Shots() {
  return {
      {"window.png", [](TMainForm& form, TScriptedPrompts&) { return form.grab(); }},
      // The two button panels across the top of the window.
      {"buttons.png",
       [](TMainForm& form, TScriptedPrompts&) {
         const int height = form.DrawPanel->geometry().bottom() + 1;
         return form.FSurface->grab(QRect(0, 0, form.FSurface->width(), height));
       }},
      MenuShot("menu-file.png", &TMainForm::FileMenu),
      MenuShot("menu-edit.png", &TMainForm::EditMenu),
      MenuShot("menu-bitmaps.png", &TMainForm::Bitmaps1),
      MenuShot("menu-utility.png", &TMainForm::UtilityMenu),
      MenuShot("menu-navigation.png", &TMainForm::Navigation1),
      MenuShot("menu-help.png", &TMainForm::Help1),
      {"newsprite.png",
       [](TMainForm& form, TScriptedPrompts& prompts) {
         TNewSpriteDlg dialog(prompts, 0, &form);
         return TakeDialog(dialog);
       }},
      {"resize.png",
       [](TMainForm& form, TScriptedPrompts& prompts) {
         TNewSpriteDlg dialog(prompts, form.FSprite->FDepth, &form);
         dialog.AdaptForResize(form.FSprite->FWidth, form.FSprite->FHeight);
         dialog.WidthEdit->setText(QStringLiteral("48"));
         return TakeDialog(dialog);
       }},
      {"stats.png",
       [](TMainForm& form, TScriptedPrompts&) {
         TStatDialog dialog(*form.FSprite, &form);
         return TakeDialog(dialog);
       }},
      // A sheet of two rows of ten cels, the first four taken with the sheet's colours.
      {"import.png",
       [](TMainForm& form, TScriptedPrompts& prompts) {
         const TSpriteUnit& sprite = *form.FSprite;
         TCutDialog dialog(prompts,
                           SheetGridOf(10 * sprite.FWidth, 2 * sprite.FHeight, sprite.FWidth,
                                       sprite.FHeight),
                           sprite.FDepth, &form);
         dialog.NumEdit->setText(QStringLiteral("4"));
         dialog.PalCheckBox->setChecked(true);
         return TakeDialog(dialog);
       }},
      {"export.png",
       [](TMainForm& form, TScriptedPrompts&) {
         TPicChoiceDlg dialog(&form);
         return TakeDialog(dialog);
       }},
      {"animation.png",
       [](TMainForm& form, TScriptedPrompts&) {
         TAnimDialog dialog(&form);
         return TakeDialog(dialog);
       }},
      // Frames 5 to 16 of a small movie replacing the cels at the movie's size, frame 9 shown.
      {"movie.png",
       [](TMainForm& form, TScriptedPrompts& prompts) {
         QTemporaryDir dir;
         TMovieDialog dialog(prompts, *form.FSprite, form.FSurface->Surface(), &form);
         dialog.FMovieFile = WriteSampleMovie(dir);
         return TakeDialog(dialog, [&dialog] {
           ClickItem(dialog.ReplaceGroup, 0);
           ClickItem(dialog.SizeGroup, 1);
           dialog.StartEdit->setText(QStringLiteral("5"));
           dialog.EndEdit->setText(QStringLiteral("16"));
           dialog.TrackBar1->setValue(9);
         });
       }},
      // The colour dialog of a 24-bit sprite's colour panel, a few custom colours saved.
      {"colours.png",
       [](TMainForm& form, TScriptedPrompts&) {
         const QColor custom[] = {QColor(84, 188, 96), QColor(168, 236, 150), QColor(44, 128, 72),
                                  QColor(214, 224, 240)};
         for (int slot = 0; slot < 4; ++slot) QColorDialog::setCustomColor(slot, custom[slot]);
         QColorDialog dialog(QColor(230, 120, 60), &form);
         SetUpColourDialog(dialog);
         return TakeDialog(dialog);
       }},
      {"help.png",
       [](TMainForm& form, TScriptedPrompts&) {
         THelpWindow& help = OpenHelpPage(form, QStringLiteral("window.html"));
         help.resize(560, 420);
         return TakeDialog(help);
       }},
      {"about.png",
       [](TMainForm& form, TScriptedPrompts&) {
         TAboutBox box(&form);
         return TakeDialog(box);
       }},
  };
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: celwright_help_shots <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("slime.spr"));
  if (!WriteSampleSprite(path.toStdString())) return 1;
  TScriptedPrompts prompts;
  TMainForm form(prompts);
  form.resize(660, 500);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "the window did not appear on the screen\n");
    return 1;
  }
  form.OpenSpriteFile(path);
  form.NextBtnClick();
  // The palette strip takes its place once the window is resized with an 8-bit sprite open.
  form.resize(640, 480);
  QTest::qWait(300);

  int failed = 0;
  for (const TShot& shot : Shots()) {
    const QPixmap picture = shot.Take(form, prompts);
    const QString file = folder.filePath(QLatin1String(shot.File));
    if (picture.isNull() || !picture.save(file)) {
      std::fprintf(stderr, "cannot take %s\n", shot.File);
      ++failed;
      continue;
    }
    std::printf("%s: %d x %d\n", qPrintable(file), picture.width(), picture.height());
  }
  return failed == 0 ? 0 : 1;
}
