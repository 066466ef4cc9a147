// The editor as a desktop program: the sprite file a file manager names on the command line, the
// keyboard shortcuts of the menus, and the help that F1 opens in the window and in each dialog.

#include "EditorTestSupport.h"

#include "PictureFiles.h"

#include "editor/HelpWindow.h"
#include "editor/QtPrompts.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

const QString kProgram = QStringLiteral("celwright");

// Opens one dialog as the window does, on a window with a sprite open.
using TOpenDialog = std::function<void(TEditorHarness&)>;

}  // namespace

Q_DECLARE_METATYPE(TOpenDialog)

class TDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // The named file opens at start as Open opens it, asking nothing.
  void CommandLineFileOpens() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    WriteSpriteFile(editor.PathOf("hero.spr"), 4, 3, 24, {PatternCel(36, 1), PatternCel(36, 9)});
    form.OpenCommandLineFile({kProgram, editor.PathOf("hero.spr")});
    QVERIFY(form.FSpriteLoaded);
    QCOMPARE(form.FSprite->CelCount(), 2);
    QVERIFY(EditBuffer(form) == PatternCel(36, 1));
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillmoor Celwright 95 - hero"));
    QVERIFY(editor.Prompts.Asked.empty());
  }

  // Only the first argument is read: whatever follows it is neither opened nor reported.
  void ArgumentsAfterTheFileAreNotRead() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    WriteSpriteFile(editor.PathOf("a.spr"), 4, 3, 8, {PatternCel(12, 1)});
    WriteSpriteFile(editor.PathOf("b.spr"), 6, 2, 8, {PatternCel(12, 9)});
    form.OpenCommandLineFile(
        {kProgram, editor.PathOf("a.spr"), editor.PathOf("b.spr"), QStringLiteral("--help")});
    QCOMPARE(form.FSprite->FWidth, 4);
    QVERIFY(editor.Prompts.Asked.empty());
  }

  void NoArgumentOpensNothing() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    form.OpenCommandLineFile({kProgram});
    QVERIFY(!form.FSpriteLoaded);
    QVERIFY(!form.FSprite);
    QVERIFY(editor.Prompts.Asked.empty());
    QVERIFY(!form.SaveItem->isEnabled());
  }

  // A file that cannot be opened gets the very message File -> Open gives, and no sprite.
  void BadCommandLineFileGetsOpensMessage_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: the file does not exist
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a sprite") << QByteArray("qmcw95 but then nothing sensible at all");
    QTest::newRow("a folder") << QByteArray("/");
  }

  void BadCommandLineFileGetsOpensMessage() {
    QFETCH(QByteArray, bytes);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    QString path = editor.PathOf("bad.spr");
    if (bytes == "/") {
      QVERIFY(QDir(editor.Dir.path()).mkdir(QStringLiteral("bad.spr")));
    } else if (!bytes.isEmpty()) {
      QVERIFY(WriteFile(path, bytes));
    }
    form.OpenCommandLineFile({kProgram, path});
    QVERIFY(!form.FSpriteLoaded);
    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    const TAskedMessage fromCommandLine = editor.Prompts.Asked.front();
    QVERIFY(fromCommandLine.Text.startsWith(QStringLiteral("Cannot open ") + path));

    editor.Prompts.ClearRecord();
    editor.Open(path);
    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    QCOMPARE(fromCommandLine.Text, editor.Prompts.Asked.front().Text);
    QCOMPARE(fromCommandLine.Kind, editor.Prompts.Asked.front().Kind);
  }

  // Each shortcut fires its menu item; one whose item is off without a sprite does nothing then,
  // like Ctrl+N and Ctrl+P.
  void ShortcutsFireTheirItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("withoutSprite");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+O Open") << "OpenItem" << int(Qt::Key_O) << ctrl << true;
    QTest::newRow("Ctrl+S Save") << "SaveItem" << int(Qt::Key_S) << ctrl << false;
    QTest::newRow("Ctrl+Shift+S Save As")
        << "FileSaveAs" << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Z Undo") << "Undo" << int(Qt::Key_Z) << ctrl << false;
    QTest::newRow("F1 Help") << "HelpContents" << int(Qt::Key_F1) << int(Qt::NoModifier) << true;
    QTest::newRow("Ctrl+N Next") << "Next1" << int(Qt::Key_N) << ctrl << false;
    QTest::newRow("Ctrl+P Previous") << "Previous1" << int(Qt::Key_P) << ctrl << false;
    QTest::newRow("Alt+X Exit") << "ExitItem" << int(Qt::Key_X) << int(Qt::AltModifier) << true;
  }

  void ShortcutsFireTheirItems() {
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, withoutSprite);
    for (const bool withSprite : {false, true}) {
      TEditorHarness editor;
      TMainForm& form = *editor.Form;
      if (withSprite) {
        WriteSpriteFile(editor.PathOf("a.spr"), 4, 3, 8, {PatternCel(12, 1), PatternCel(12, 2)});
        editor.Open(editor.PathOf("a.spr"));
      }
      QVERIFY(QTest::qWaitForWindowActive(&form));
      auto* action = form.findChild<QAction*>(item);
      QVERIFY(action);
      QSignalSpy fired(action, &QAction::triggered);
      QTest::keyClick(&form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
      QCOMPARE(fired.size(), (withSprite || withoutSprite) ? 1 : 0);
    }
  }

  // The standard shortcuts reach the commands, not only the items: Ctrl+O asks for a file, Ctrl+S
  // writes the sprite, Ctrl+Shift+S asks for a new name.
  void ShortcutsRunTheFileCommands() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    editor.Prompts.OpenNames.push_back(std::nullopt);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(editor.Prompts.OpenSetups.size(), std::size_t{1});
    QVERIFY(editor.Prompts.OpenNames.empty());

    WriteSpriteFile(editor.PathOf("a.spr"), 4, 3, 8, {PatternCel(12, 1)});
    editor.Open(editor.PathOf("a.spr"));
    QVERIFY(QFile::remove(editor.PathOf("a.spr")));
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(editor.PathOf("a.spr")));

    editor.Prompts.SaveNames.push_back(editor.PathOf("b.spr"));
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QFile::exists(editor.PathOf("b.spr")));
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillmoor Celwright 95 - b"));
  }

  // F1 opens the help window at its contents.
  void F1OpensTheHelpContents() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F1);
    auto* help = form.findChild<THelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Browser->source(), HelpPageFor(kHelpContents));
  }

  // Every picture a help page shows is compiled in and readable, and every command of the
  // menus is named on the page that lists them.
  void HelpPicturesAndCommandsAreThere() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenHelpContents(form);
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    QVERIFY(pages.contains(QStringLiteral("menus.html")));
    const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (const QString& page : pages) {
      const QString html = QString::fromUtf8(FileBytes(QStringLiteral(":/help/") + page));
      for (const QRegularExpressionMatch& match : image.globalMatch(html)) {
        const QString file = QStringLiteral(":/help/") + match.captured(1);
        QVERIFY2(!QImage(file).isNull(), qPrintable(page + QStringLiteral(": ") + file));
        ++pictures;
      }
    }
    QVERIFY(pictures > 0);
    const QString menus = QString::fromUtf8(FileBytes(QStringLiteral(":/help/menus.html")));
    for (const QAction* heading : form.menuBar()->actions()) {
      for (const QAction* item : heading->menu()->actions()) {
        // Recent files are the user's own, and hidden items are not commands.
        if (item->isSeparator() || !item->isVisible() ||
            std::find(form.FRecentItems.begin(), form.FRecentItems.end(), item) != form.FRecentItems.end())
          continue;
        const QString caption = item->text().remove(QLatin1Char('&'));
        QVERIFY2(menus.contains(QStringLiteral("<b>") + caption + QStringLiteral("</b>")),
                 qPrintable(caption));
      }
    }
  }

  // F1 in each dialog opens the help at the dialog's page. The dialog runs modally, as in the
  // program, and the help window belongs to it, so modality leaves the help usable.
  void F1InEachDialogOpensItsPage_data() {
    QTest::addColumn<TOpenDialog>("open");
    QTest::addColumn<QString>("page");
    QTest::newRow("Create New Sprite")
        << TOpenDialog([](TEditorHarness& editor) {
             editor.Prompts.OpenNames.push_back(editor.PathOf("b.spr"));
             editor.Form->FileNewClick();
           })
        << "newsprite.html";
    QTest::newRow("Resize Sprite")
        << TOpenDialog([](TEditorHarness& editor) { editor.Form->ResizeSpriteClick(); })
        << "resize.html";
    QTest::newRow("Cut Sprites")
        << TOpenDialog([](TEditorHarness& editor) {
             // A sheet of two cels side by side.
             const QString sheet = editor.PathOf("sheet.bmp");
             QVERIFY(WriteFile(
                 sheet, picture_files::Bmp8(40, 20, std::vector<std::uint8_t>(800, 1),
                                            {0x000000, 0x40A060})));
             editor.Prompts.OpenNames.push_back(sheet);
             editor.Form->BitmapImportClick();
           })
        << "import.html";
    QTest::newRow("Choose Export Format")
        << TOpenDialog([](TEditorHarness& editor) { editor.Form->BitmapExportClick(); })
        << "export.html";
    QTest::newRow("Sprite Stats")
        << TOpenDialog([](TEditorHarness& editor) { editor.Form->SpriteStatsClick(); })
        << "stats.html";
    QTest::newRow("Insert Movie")
        << TOpenDialog([](TEditorHarness& editor) {
             // A movie that cannot be opened still shows the dialog, with its reason.
             editor.Prompts.OpenNames.push_back(editor.PathOf("none.avi"));
             editor.Form->BMPAVIImportClick();
           })
        << "movie.html";
    QTest::newRow("Set Animation Delay")
        << TOpenDialog([](TEditorHarness& editor) { editor.Form->AnimationSpeedClick(); })
        << "animation.html";
    QTest::newRow("colour dialog")
        << TOpenDialog([](TEditorHarness& editor) {
             // Made as the program's prompts make it for a click on a colour panel.
             QColorDialog dialog(Qt::red, editor.Form.get());
             SetUpColourDialog(dialog);
             editor.Prompts.RunDialog(dialog);
           })
        << "colours.html";
  }

  void F1InEachDialogOpensItsPage() {
    QFETCH(TOpenDialog, open);
    QFETCH(QString, page);
    TEditorHarness editor;
    editor.New(editor.PathOf("a.spr"), QStringLiteral("20"), QStringLiteral("20"));
    QVERIFY(editor.Form->FSpriteLoaded);
    QUrl shown;
    bool usable = false;
    int dialogs = 0;
    editor.Prompts.Dialogs.push_back([&](QDialog& dialog) {
      ++dialogs;
      QTimer::singleShot(0, &dialog, [&] {
        dialog.activateWindow();
        if (QTest::qWaitForWindowActive(&dialog) && QApplication::activeModalWidget() == &dialog) {
          QTest::keyClick(&dialog, Qt::Key_F1);
          if (auto* help = dialog.findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
            shown = help->Browser->source();
            usable = help->isVisible() && help->isEnabled();
          }
        }
        dialog.reject();
      });
      return dialog.exec();
    });
    open(editor);
    QCOMPARE(dialogs, 1);
    QCOMPARE(shown, HelpPage(page));
    QVERIFY(usable);
  }
};

QTEST_MAIN(TDesktopTest)
#include "DesktopTest.moc"
