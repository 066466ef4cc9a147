// Takes the picture of the editor that the README shows: writes a sample sprite (a slime of four
// cels), opens it in the real main window through scripted prompts, as File -> Open would, and
// saves a PNG of the window. Run it on a real display
// (scripts/screenshot.sh starts a virtual one): celwright_screenshot <output.png>

#include "SampleSprite.h"
#include "ScriptedPrompts.h"

#include "document/Spritedata.h"
#include "editor/SpriteMain.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: celwright_screenshot <output.png>\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("slime.spr"));
  if (!WriteSampleSprite(path.toStdString())) return 1;

  TScriptedPrompts prompts;
  TMainForm form(prompts);
  form.resize(760, 560);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    std::fprintf(stderr, "the window did not appear on the screen\n");
    return 1;
  }
  prompts.OpenNames.push_back(path);
  form.OpenItemClick();
  form.NextBtnClick();
  // The palette strip takes its place beside the scroll bar once the window is resized with an
  // 8-bit sprite open, as a user would.
  form.resize(820, 600);
  QTest::qWait(500);

  const QRect frame = form.frameGeometry();
  const QPixmap shot = form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                 frame.height());
  if (!shot.save(output)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %d x %d\n", argv[1], shot.width(), shot.height());
  return 0;
}
