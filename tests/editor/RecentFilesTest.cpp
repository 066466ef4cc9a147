// The recent-file list on the real main window: what saving adds, the items at the end of the
// File menu, opening a recent file, and the list kept in the settings store between runs.

#include "EditorTestSupport.h"
#include "TestSettingsStore.h"
#include "ToolTestSupport.h"

#include "editor/QtPrompts.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

namespace {

QString StoreFile() { return TestStoreFolder() + QStringLiteral("/Celwright/Celwright.ini"); }

// The store as a user would write it by hand; an empty text removes it.
void WriteStore(const QByteArray& text) {
  QDir().mkpath(TestStoreFolder() + QStringLiteral("/Celwright"));
  QFile::remove(StoreFile());
  if (text.isEmpty()) return;
  QVERIFY(WriteFile(StoreFile(), text));
}

// The store's section as name=value lines, in the store's order.
QStringList StoredSection() {
  QSettings store(StoreFile(), QSettings::IniFormat);
  store.beginGroup(QStringLiteral("MRU"));
  QStringList values;
  for (const QString& name : store.childKeys())
    values << name + QLatin1Char('=') + store.value(name).toString();
  return values;
}

// The captions of the File menu's items from "E&xit" on, separators as "-".
QStringList MenuTail(const TMainForm& form) {
  QStringList captions;
  bool afterExit = false;
  for (const QAction* item : form.FileMenu->actions()) {
    afterExit = afterExit || item == form.ExitItem;
    if (afterExit) captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
  }
  return captions;
}

QList<int> Tags(const TMainForm& form) {
  QList<int> tags;
  for (const QAction* item : form.FRecentItems) tags << item->data().toInt();
  return tags;
}

// A window on the store as it stands, with a new 8-bit sprite bound to first.spr, not yet saved.
struct TSavingEditor : TEditorHarness {
  TSavingEditor() {
    New(PathOf(QStringLiteral("first.spr")), QStringLiteral("6"), QStringLiteral("6"));
  }
  void SaveAs(const QString& path) {
    Prompts.SaveNames.push_back(path);
    Form->FileSaveAsClick();
  }
};

}  // namespace

class TRecentFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { WriteStore({}); }

  // With an empty store the File menu ends with Exit; the first save adds a separator and an
  // item named after the file, and closing writes the list to the store.
  void FirstSaveAddsTheItem() {
    TSavingEditor editor;
    TMainForm& form = *editor.Form;
    QCOMPARE(MenuTail(form), QStringList{QStringLiteral("E&xit")});
    QVERIFY(form.FRecentItems.empty());
    QCOMPARE(form.FRecentSeparatorIndex, -1);

    form.SaveItemClick();
    QCOMPARE(MenuTail(form), (QStringList{QStringLiteral("E&xit"), QStringLiteral("-"),
                                          QStringLiteral("first.spr")}));
    QCOMPARE(form.FRecentSeparatorIndex, form.FileMenu->actions().indexOf(form.ExitItem) + 1);
    QCOMPARE(Tags(form), QList<int>{1});
    QCOMPARE(form.FRecentItems[0]->statusTip(), editor.PathOf(QStringLiteral("first.spr")));

    QVERIFY(form.close());
    QCOMPARE(StoredSection(),
             (QStringList{QStringLiteral("MRUFile0=") + editor.PathOf(QStringLiteral("first.spr")),
                          QStringLiteral("count=1")}));
  }

  // Six saves under six names leave the five newest, newest first, tagged 1 to 5; saving the
  // first entry again changes nothing, saving an older one moves it to the top.
  void SavesKeepTheNewestFive() {
    TSavingEditor editor;
    TMainForm& form = *editor.Form;
    for (const char* name : {"a.spr", "b.spr", "c.spr", "d.spr", "e.spr", "f.spr"})
      editor.SaveAs(editor.PathOf(QLatin1String(name)));
    const QStringList newestFirst{QStringLiteral("E&xit"), QStringLiteral("-"),
                                  QStringLiteral("f.spr"), QStringLiteral("e.spr"),
                                  QStringLiteral("d.spr"), QStringLiteral("c.spr"),
                                  QStringLiteral("b.spr")};
    QCOMPARE(MenuTail(form), newestFirst);
    QCOMPARE(Tags(form), (QList<int>{1, 2, 3, 4, 5}));

    form.SaveItemClick();
    QCOMPARE(MenuTail(form), newestFirst);

    editor.SaveAs(editor.PathOf(QStringLiteral("c.spr")));
    QCOMPARE(MenuTail(form), (QStringList{QStringLiteral("E&xit"), QStringLiteral("-"),
                                          QStringLiteral("c.spr"), QStringLiteral("f.spr"),
                                          QStringLiteral("e.spr"), QStringLiteral("d.spr"),
                                          QStringLiteral("b.spr")}));
    QCOMPARE(Tags(form), (QList<int>{1, 2, 3, 4, 5}));
  }

  // Linux names differ in letter case: hero.spr and Hero.spr are two files and two entries.
  void NamesAreComparedExactly() {
    TSavingEditor editor;
    editor.SaveAs(editor.PathOf(QStringLiteral("hero.spr")));
    editor.SaveAs(editor.PathOf(QStringLiteral("Hero.spr")));
    QCOMPARE(MenuTail(*editor.Form),
             (QStringList{QStringLiteral("E&xit"), QStringLiteral("-"), QStringLiteral("Hero.spr"),
                          QStringLiteral("hero.spr")}));
  }

  // A save that fails leaves the list as it was: the list names files that hold the sprite.
  void FailedSaveAddsNothing() {
    TSavingEditor editor;
    TMainForm& form = *editor.Form;
    editor.SaveAs(editor.PathOf(QStringLiteral("no such folder/x.spr")));
    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    QVERIFY(form.FRecentItems.empty());
    QCOMPARE(MenuTail(form), QStringList{QStringLiteral("E&xit")});
  }

  // "&" in a file name is shown as it is, not taken as a shortcut mark; the store keeps any path,
  // commas, spaces and letters beyond ASCII included.
  void NamesShowAndStoreAsTheyAre() {
    const QString odd = QStringLiteral("Tom & Jerry, ölig.spr");
    {
      TSavingEditor editor;
      editor.SaveAs(editor.PathOf(odd));
      QCOMPARE(editor.Form->FRecentItems[0]->text(), QStringLiteral("Tom && Jerry, ölig.spr"));
      QVERIFY(editor.Form->close());
      TEditorHarness again;
      QCOMPARE(again.Form->FRecentItems.size(), std::size_t{1});
      QCOMPARE(again.Form->FRecentItems[0]->statusTip(), editor.PathOf(odd));
    }
  }

  void StoresAsFound_data() {
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("count 7, seven values: the first five")
        << QByteArray("[MRU]\ncount=7\nMRUFile0=/a/0.spr\nMRUFile1=/a/1.spr\nMRUFile2=/a/2.spr\n"
                      "MRUFile3=/a/3.spr\nMRUFile4=/a/4.spr\nMRUFile5=/a/5.spr\n"
                      "MRUFile6=/a/6.spr\n")
        << QStringList{"0.spr", "1.spr", "2.spr", "3.spr", "4.spr"};
    QTest::newRow("count 3 without MRUFile1: the two there are")
        << QByteArray("[MRU]\ncount=3\nMRUFile0=/a/0.spr\nMRUFile2=/a/2.spr\n")
        << QStringList{"0.spr", "2.spr"};
    QTest::newRow("count not a number reads as 0")
        << QByteArray("[MRU]\ncount=three\nMRUFile0=/a/0.spr\n") << QStringList{};
    QTest::newRow("no count") << QByteArray("[MRU]\nMRUFile0=/a/0.spr\n") << QStringList{};
    QTest::newRow("the same path twice: once")
        << QByteArray("[MRU]\ncount=2\nMRUFile0=/a/0.spr\nMRUFile1=/a/0.spr\n")
        << QStringList{"0.spr"};
    QTest::newRow("no section") << QByteArray("[Other]\ncount=1\n") << QStringList{};
    QTest::newRow("not an INI file at all") << QByteArray("\x00\xff\x01[[[=\n", 8) << QStringList{};
  }

  // The window reads what the store holds as far as it makes sense, and on closing leaves the
  // section holding exactly "count" and one value for each entry.
  void StoresAsFound() {
    QFETCH(QByteArray, store);
    QFETCH(QStringList, captions);
    WriteStore(store);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    QStringList shown;
    for (const QAction* item : form.FRecentItems) shown << item->text();
    QCOMPARE(shown, captions);
    QVERIFY(form.close());
    QStringList expected{QStringLiteral("count=%1").arg(captions.size())};
    for (int k = 0; k < captions.size(); ++k)
      expected << QStringLiteral("MRUFile%1=/a/%2").arg(k).arg(captions[k]);
    QStringList stored = StoredSection();
    stored.sort();
    expected.sort();
    QCOMPARE(stored, expected);
  }

  // The store is a plain text file a person can read and mend.
  void StoreIsPlainText() {
    {
      TSavingEditor editor;
      editor.SaveAs(editor.PathOf(QStringLiteral("hero.spr")));
      QVERIFY(editor.Form->close());
    }
    const QByteArray text = FileBytes(StoreFile());
    QVERIFY2(text.startsWith("[MRU]\n"), text.constData());
    QVERIFY2(text.contains("\ncount=1\n"), text.constData());
    QVERIFY2(text.contains("\nMRUFile0=/"), text.constData());
  }

  // A recent file opens after Open's questions, without reordering the list.
  void RecentFileAsksAsOpenDoes() {
    TSavingEditor editor;
    TMainForm& form = *editor.Form;
    const QString other = editor.PathOf(QStringLiteral("other.spr"));
    WriteSpriteFile(other, 6, 2, 8, {PatternCel(12, 9)});
    editor.SaveAs(editor.PathOf(QStringLiteral("a.spr")));
    editor.SaveAs(editor.PathOf(QStringLiteral("b.spr")));
    // other.spr enters the list as entry 1 by a save of the open sprite under its name, then
    // gets its own content back.
    editor.SaveAs(other);
    editor.SaveAs(editor.PathOf(QStringLiteral("b.spr")));
    WriteSpriteFile(other, 6, 2, 8, {PatternCel(12, 9)});
    QCOMPARE(form.FRecentItems[1]->text(), QStringLiteral("other.spr"));

    form.ClearBtnClick();
    QVERIFY(form.FSpriteChanged);
    editor.Prompts.ClearRecord();
    editor.Prompts.Answers = {TMessageButton::No, TMessageButton::No};
    form.FRecentItems[1]->trigger();
    QCOMPARE(editor.Prompts.AskedTexts(), (QStringList{kCelChanged, kSpriteList}));
    QCOMPARE(form.FSprite->FHeight, 2);
    QVERIFY(EditBuffer(form) == PatternCel(12, 9));
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillmoor Celwright 95 - other"));
    QCOMPARE(form.FRecentItems[0]->text(), QStringLiteral("b.spr"));
    QCOMPARE(form.FRecentItems[1]->text(), QStringLiteral("other.spr"));
  }

  // Yes to the save question with a save that fails keeps the changed sprite open.
  void FailedSaveBeforeRecentKeepsTheSprite() {
    TSavingEditor editor;
    TMainForm& form = *editor.Form;
    const QString kept = editor.PathOf(QStringLiteral("kept.spr"));
    WriteSpriteFile(kept, 6, 2, 8, {PatternCel(12, 9)});
    editor.SaveAs(kept);
    WriteSpriteFile(kept, 6, 2, 8, {PatternCel(12, 9)});
    // The open sprite is then bound to a folder that is gone, so it cannot be saved.
    const QString folder = editor.PathOf(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(folder));
    editor.SaveAs(folder + QStringLiteral("/x.spr"));
    QVERIFY(QDir(folder).removeRecursively());
    form.ClearBtnClick();
    form.SaveSprBtnClick();
    QVERIFY(form.FSpriteChanged);
    editor.Prompts.ClearRecord();
    editor.Prompts.Answers = {TMessageButton::Yes};
    form.FRecentItems[1]->trigger();
    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{2});
    QCOMPARE(editor.Prompts.Asked[0].Text, kSpriteList);
    QCOMPARE(form.FSprite->FHeight, 6);
    QVERIFY(form.FSpriteChanged);
  }

  // A listed file that has gone is reported before any question, and the open sprite stays.
  void VanishedFileKeepsTheSprite() {
    TSavingEditor editor;
    TMainForm& form = *editor.Form;
    const QString gone = editor.PathOf(QStringLiteral("gone.spr"));
    editor.SaveAs(gone);
    editor.SaveAs(editor.PathOf(QStringLiteral("stays.spr")));
    QVERIFY(QFile::remove(gone));
    DrawPixel(form, 1, 1, 40);
    form.SaveSprBtnClick();
    const TCelBlock edited = EditBuffer(form);
    editor.Prompts.ClearRecord();
    form.FRecentItems[1]->trigger();
    QCOMPARE(editor.Prompts.AskedTexts(),
             QStringList{QStringLiteral("Cannot open %1: the file no longer exists.").arg(gone)});
    QCOMPARE(editor.Prompts.Asked[0].Kind, TMessageKind::Error);
    QVERIFY(EditBuffer(form) == edited);
    QVERIFY(form.FSpriteChanged);
    QCOMPARE(form.windowTitle(), QStringLiteral("Quillmoor Celwright 95 - stays"));
    QCOMPARE(form.FRecentItems.size(), std::size_t{2});
  }

  // While the cels play, the recent files are held off with the other commands that replace
  // the document, and come back at the stop.
  void PreviewHoldsOffRecentFiles() {
    TSavingEditor editor;
    TMainForm& form = *editor.Form;
    editor.SaveAs(editor.PathOf(QStringLiteral("a.spr")));
    QVERIFY(form.FRecentItems[0]->isEnabled());
    ClickButton(form.AnimBtn);
    QVERIFY(form.FAnimating);
    QVERIFY(!form.FRecentItems[0]->isEnabled());
    ClickButton(form.AnimBtn);
    QVERIFY(!form.FAnimating);
    QVERIFY(form.FRecentItems[0]->isEnabled());
  }

  // Qt's file dialog keeps no configuration file of its own beside the program's store.
  void FileDialogWritesNoStateFile() {
    TQtPrompts prompts;
    QTimer::singleShot(0, [] {
      if (QWidget* dialog = QApplication::activeModalWidget())
        static_cast<QDialog*>(dialog)->reject();
    });
    QVERIFY(!prompts.OpenFileName({QString(), QStringLiteral("Sprite Files(*.spr)|*.spr"),
                                   QStringLiteral("spr"), QStringLiteral("*.spr")}));
    const QStringList files =
        QDir(TestStoreFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    QVERIFY2(files.isEmpty(), qPrintable(files.join(QLatin1Char(' '))));
  }
};

QTEST_MAIN(TRecentFilesTest)
#include "RecentFilesTest.moc"
