// The editor as a desktop program: the sprite file a file manager names on the command line, and
// the keyboard shortcuts of the menus.

#include "EditorTestSupport.h"

#include "editor/HelpWindow.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBrowser>

#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("celwright");

}  // namespace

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
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(bytes);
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

  // F1 in the New dialog opens the help at the dialog's page, usable while the dialog is up.
  void F1InTheNewDialogOpensItsPage() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    QUrl shown;
    bool usable = false;
    editor.Prompts.OpenNames.push_back(editor.PathOf("a.spr"));
    editor.Prompts.Dialogs.push_back([&](QDialog& dialog) {
      dialog.show();
      dialog.activateWindow();
      if (!QTest::qWaitForWindowActive(&dialog)) return int(QDialog::Rejected);
      QTest::keyClick(&dialog, Qt::Key_F1);
      if (auto* help = dialog.findChild<THelpWindow*>()) {
        shown = help->Browser->source();
        usable = help->isVisible() && help->isEnabled();
      }
      dialog.hide();
      return int(QDialog::Rejected);
    });
    form.FileNewClick();
    QCOMPARE(shown, HelpPage(QStringLiteral("newsprite.html")));
    QVERIFY(usable);
  }
};

QTEST_MAIN(TDesktopTest)
#include "DesktopTest.moc"
