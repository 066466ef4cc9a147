// The Utility menu's colour commands on the real main window: a palette file repainting every
// picture in its colours, a refused one changing nothing, and colour sets read into and written
// from the colour dialog's custom colours.

#include "EditorTestSupport.h"
#include "ToolTestSupport.h"

#include "editor/QtPrompts.h"

#include <QAction>
#include <QColorDialog>
#include <QTimer>

#include <string>
#include <vector>

namespace {

constexpr QRgb kLoaded = qRgb(255, 0, 129);
using TLines = std::vector<std::string>;

// A raw palette of 6-bit components whose entry 10 is 63, 0, 32 and every other component 1.
QByteArray RawPalette() {
  QByteArray bytes(768, '\x01');
  bytes[30] = 63;
  bytes[31] = 0;
  bytes[32] = 32;
  return bytes;
}

// Opens a 4 x 3 sprite of the depth whose one cel is all palette index 10 at 8 bits.
void OpenSprite(TEditorHarness& editor, int depth) {
  const QString path = editor.PathOf(QStringLiteral("hero.spr"));
  const std::int32_t bytes = 12 * CelBytesPerPixel(depth);
  WriteSpriteFile(path, 4, 3, depth, {TCelBlock(static_cast<std::size_t>(bytes), 10)});
  editor.Open(path);
}

void LoadPaletteFile(TEditorHarness& editor, const QString& path) {
  editor.Prompts.OpenNames.push_back(path);
  editor.Form->LoadPalette->trigger();
}

TCustomColours Slots(std::initializer_list<std::pair<std::size_t, std::int32_t>> set) {
  TCustomColours colours;
  colours.fill(kNoCustomColour);
  for (const auto& [slot, value] : set) colours[slot] = value;
  return colours;
}

}  // namespace

class TPaletteCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Entry 10 takes the file's colour in the palette, the true-size picture, the magnified view
  // and the palette strip; the sprite counts as changed and saves the new colour with it.
  void PaletteRepaintsEveryPicture() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenSprite(editor, 8);
    const QRgb staticEntry = PaletteColour(9);
    const QString palette = editor.PathOf(QStringLiteral("vga.pal"));
    QVERIFY(WriteFile(palette, RawPalette()));
    LoadPaletteFile(editor, palette);

    QCOMPARE(editor.Prompts.OpenSetups.size(), std::size_t{2});
    const TFileDialogSetup& setup = editor.Prompts.OpenSetups[1];
    QCOMPARE(setup.Filter, QStringLiteral("Palette Files|*.pal;*.map;*.gpl;*.act|All Files|*"));
    QCOMPARE(setup.DefaultExt, QStringLiteral("pal"));
    QVERIFY(editor.Prompts.Asked.empty());
    QCOMPARE(PaletteColour(10), kLoaded);
    QCOMPARE(PaletteColour(9), staticEntry);
    QCOMPARE(SurfacePixel(form, form.FCelRect.Left, form.FCelRect.Top), kLoaded);
    QCOMPARE(SurfacePixel(form, form.FZoomRect.Left + 3, form.FZoomRect.Top + 3), kLoaded);
    // Entry 10 is the strip's eleventh square of its first row.
    QCOMPARE(SurfacePixel(form, form.FPaletteRect.Left + 8 * 10 + 3, form.FPaletteRect.Top + 3),
             kLoaded);
    QVERIFY(form.FSpriteChanged);

    form.SaveItemClick();
    const QByteArray saved = FileBytes(editor.PathOf(QStringLiteral("hero.spr")));
    QCOMPARE(saved.mid(22 + 30, 3), QByteArray("\x3f\x00\x20", 3));
  }

  // Only an 8-bit sprite saves the palette, so only it counts as changed; the palette in use
  // takes the colours all the same.
  void DirectColourSpriteStaysUnchanged() {
    TEditorHarness editor;
    OpenSprite(editor, 24);
    const QString palette = editor.PathOf(QStringLiteral("vga.pal"));
    QVERIFY(WriteFile(palette, RawPalette()));
    LoadPaletteFile(editor, palette);
    QCOMPARE(PaletteColour(10), kLoaded);
    QVERIFY(!editor.Form->FSpriteChanged);
  }

  void RefusedPaletteChangesNothing_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("text with too few triples")
        << QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n1 2 3\n4 5 6\n") << true;
    QTest::newRow("empty") << QByteArray() << true;
  }

  // A file the reader refuses is reported with the reason; palette, pictures and the changed
  // state stay as they were.
  void RefusedPaletteChangesNothing() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenSprite(editor, 8);
    const QRgb before = PaletteColour(10);
    const QString palette = editor.PathOf(QStringLiteral("bad.pal"));
    if (exists) QVERIFY(WriteFile(palette, contents));
    LoadPaletteFile(editor, palette);

    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    QCOMPARE(editor.Prompts.Asked[0].Kind, TMessageKind::Error);
    QVERIFY2(editor.Prompts.Asked[0].Text.startsWith(
                 QStringLiteral("Cannot load the palette %1: ").arg(palette)),
             qPrintable(editor.Prompts.Asked[0].Text));
    QVERIFY(editor.Prompts.Asked[0].Text.size() >
            QStringLiteral("Cannot load the palette %1: ").arg(palette).size());
    QCOMPARE(PaletteColour(10), before);
    QCOMPARE(SurfacePixel(form, form.FCelRect.Left, form.FCelRect.Top), before);
    QVERIFY(!form.FSpriteChanged);
  }

  // Get Custom Colors fills the colour dialog's colours from a colour set; OK writes all 16 colours
  // back into the list in the file's form, every other line kept where it stood.
  void ColourSetReachesTheDialogAndComesBack() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenSprite(editor, 24);
    const QString set = editor.PathOf(QStringLiteral("mine.clr"));
    QVERIFY(WriteFile(
        set, "; my colours\r\n\r\nColorC=00ff00\r\n colora = 0000FF \r\nColorB=xyz\r\n"));
    editor.Prompts.OpenNames.push_back(set);
    form.GetCustomColors->trigger();
    QVERIFY(editor.Prompts.Asked.empty());
    const TFileDialogSetup& setup = editor.Prompts.OpenSetups.back();
    QCOMPARE(setup.Filter, QStringLiteral("Color Files(*.clr)|*.clr"));
    QCOMPARE(setup.DefaultExt, QStringLiteral("clr"));
    QCOMPARE(setup.InitialName, editor.PathOf(QStringLiteral("hero.clr")));

    // A cancelled dialog leaves the list as the file gave it.
    form.FGPanelClick();
    const TLines fromFile{"; my colours", "", "ColorC=00ff00", " colora = 0000FF ", "ColorB=xyz"};
    QVERIFY(form.FCustomColorList == fromFile);

    editor.Prompts.Colors.push_back(QColor(1, 2, 3));
    editor.Prompts.CustomEdits.push_back([](TCustomColours& colours) { colours[4] = 0x123456; });
    form.FGPanelClick();
    QCOMPARE(editor.Prompts.CustomStarts.size(), std::size_t{2});
    QVERIFY(editor.Prompts.CustomStarts[1] == Slots({{0, 0x0000ff}, {2, 0x00ff00}}));

    TLines expected{"; my colours", "", "ColorC=00ff00", "ColorA=0000ff", "ColorB=ffffffff"};
    for (char slot = 'D'; slot <= 'P'; ++slot)
      expected.push_back(std::string("Color") + slot + (slot == 'E' ? "=123456" : "=ffffffff"));
    QVERIFY(form.FCustomColorList == expected);

    // The next opening starts from the colours as the dialog left them.
    form.BGPanelClick();
    QVERIFY(editor.Prompts.CustomStarts[2] == Slots({{0, 0x0000ff}, {2, 0x00ff00}, {4, 0x123456}}));
  }

  // Save Custom Colors writes the list with all 16 colours; Get Custom Colors reads it back.
  void ColourSetSavedAndReadBack() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenSprite(editor, 16);
    form.FCustomColorList = {"; kept", "ColorB=abcdef"};
    const QString set = editor.PathOf(QStringLiteral("saved.clr"));
    editor.Prompts.SaveNames.push_back(set);
    form.SaveCustomColors->trigger();
    QVERIFY(editor.Prompts.Asked.empty());
    QCOMPARE(editor.Prompts.SaveSetups.back().InitialName, editor.PathOf(QStringLiteral("hero.clr")));
    QByteArray expected("; kept\nColorB=abcdef\nColorA=ffffffff\n");
    for (char slot = 'C'; slot <= 'P'; ++slot) expected += QByteArray("Color") + slot + "=ffffffff\n";
    QCOMPARE(FileBytes(set), expected);

    form.FCustomColorList.clear();
    editor.Prompts.OpenNames.push_back(set);
    form.GetCustomColors->trigger();
    QVERIFY(CustomColoursOf(form.FCustomColorList) == Slots({{1, 0xabcdef}}));
  }

  // A colour set that cannot be read is reported and the list keeps its contents.
  void UnreadableColourSetKeepsTheList() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenSprite(editor, 32);
    form.FCustomColorList = {"ColorA=0000ff"};
    const QString missing = editor.PathOf(QStringLiteral("missing.clr"));
    editor.Prompts.OpenNames.push_back(missing);
    form.GetCustomColors->trigger();
    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    QVERIFY(editor.Prompts.Asked[0].Text.startsWith(
        QStringLiteral("Cannot read the colour set %1: ").arg(missing)));
    QVERIFY(form.FCustomColorList == TLines{"ColorA=0000ff"});
  }

  // Qt's own colour dialog shows the 16 colours it is given and hands back what the user put in
  // them; an empty slot left alone stays empty, and a cancel changes nothing.
  void QtColourDialogCarriesTheSlots() {
    TQtPrompts prompts;
    TCustomColours colours = Slots({{0, 0x0000ff}, {2, 0x00ff00}});
    QColor shownFirst, shownThird;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      shownFirst = QColorDialog::customColor(0);
      shownThird = QColorDialog::customColor(2);
      QColorDialog::setCustomColor(4, QColor(0x56, 0x34, 0x12));
      dialog->accept();
    });
    QVERIFY(prompts.ChooseColor(Qt::black, colours));
    QCOMPARE(shownFirst, QColor(255, 0, 0));
    QCOMPARE(shownThird, QColor(0, 255, 0));
    QVERIFY(colours == Slots({{0, 0x0000ff}, {2, 0x00ff00}, {4, 0x123456}}));

    QTimer::singleShot(0, [] {
      QColorDialog::setCustomColor(0, Qt::blue);
      if (QWidget* dialog = QApplication::activeModalWidget()) static_cast<QDialog*>(dialog)->reject();
    });
    QVERIFY(!prompts.ChooseColor(Qt::black, colours));
    QVERIFY(colours == Slots({{0, 0x0000ff}, {2, 0x00ff00}, {4, 0x123456}}));
  }
};

QTEST_MAIN(TPaletteCommandsTest)
#include "PaletteCommandsTest.moc"
