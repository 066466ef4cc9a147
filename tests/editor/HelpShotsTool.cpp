// Takes the pictures of the help pages from the real windows: the main window with the sample
// sprite open, its button panels, each menu, and each dialog. Run it on a real display
// (scripts/help-screenshots.sh starts a virtual one): celwright_help_shots <folder>
// To picture a new dialog, add a row to Shots(): the file name and how to make the window.

#include "SampleSprite.h"
#include "ScriptedPrompts.h"

#include "editor/About.h"
#include "editor/HelpWindow.h"
#include "editor/NewSprite.h"
#include "editor/SpriteMain.h"
#include "editor/WindowSurface.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct TShot {
  const char* File;
  std::function<QPixmap(TMainForm&, TScriptedPrompts&)> Take;
};

// A dialog as the user meets it: shown, given time to paint, taken, closed.
QPixmap TakeDialog(QWidget& dialog) {
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return {};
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
