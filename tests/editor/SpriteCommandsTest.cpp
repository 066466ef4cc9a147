// Utility -> Resize Sprite and File -> Sprite Stats through the real main window: the adapted
// size dialog, the cel question, the resized cels and pictures, and the figures shown.

#include "EditorTestSupport.h"

#include "editor/Stats.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace {

// Plays a user in Resize Sprite: notes what the dialog offered, types the sizes and presses OK.
struct TResizeSeen {
  QString Title;
  QString Width;
  QString Height;
  bool DepthShown = true;
  int FormHeight = 0;
};

std::function<int(QDialog&)> FillResize(const QString& width, const QString& height,
                                        TResizeSeen* seen = nullptr) {
  return [=](QDialog& dialog) {
    auto& size = dynamic_cast<TNewSpriteDlg&>(dialog);
    size.show();
    if (seen != nullptr)
      *seen = {size.windowTitle(), size.WidthEdit->text(), size.HeightEdit->text(),
               size.ColorGroup->isVisible(), size.height()};
    return FillNewSprite(width, height)(dialog);
  };
}

// The cel a resize to w x h makes of an old one: the shared top-left corner, zero elsewhere.
TCelBlock Resized(const TCelBlock& old, int oldW, int oldH, int w, int h, int depth) {
  const int b = CelBytesPerPixel(depth);
  TCelBlock cel(static_cast<std::size_t>(w * h * b), 0);
  for (int y = 0; y < std::min(oldH, h); ++y) {
    // Blocks hold the bottom row first.
    const std::uint8_t* from = old.data() + static_cast<std::size_t>((oldH - 1 - y) * oldW * b);
    std::uint8_t* to = cel.data() + static_cast<std::size_t>((h - 1 - y) * w * b);
    std::copy(from, from + std::min(oldW, w) * b, to);
  }
  return cel;
}

// Plays a user looking at Sprite Stats: reads the four values and closes with OK.
std::function<int(QDialog&)> ReadStats(QStringList& values, TStatDialog** shown = nullptr) {
  return [&values, shown](QDialog& dialog) {
    auto& stats = dynamic_cast<TStatDialog&>(dialog);
    stats.show();
    values = {stats.WidthLabel->text(), stats.HeightLabel->text(), stats.DepthLabel->text(),
              stats.NumLabel->text()};
    if (shown != nullptr) *shown = &stats;
    QTest::mouseClick(stats.OKBtn, Qt::LeftButton);
    return stats.result();
  };
}

}  // namespace

class TSpriteCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void ResizeCropsAndPads_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("oldW");
    QTest::addColumn<int>("oldH");
    QTest::addColumn<int>("newW");
    QTest::addColumn<int>("newH");
    QTest::newRow("20x20 to 10x10") << 8 << 20 << 20 << 10 << 10;
    QTest::newRow("10x10 to 20x15") << 16 << 10 << 10 << 20 << 15;
    QTest::newRow("30x20 to 20x30") << 24 << 30 << 20 << 20 << 30;
    QTest::newRow("32 bits, 7x6 to 9x6") << 32 << 7 << 6 << 9 << 6;
    QTest::newRow("32 bits, 9x7 to 7x6") << 32 << 9 << 7 << 7 << 6;
    QTest::newRow("same size") << 8 << 12 << 8 << 12 << 8;
  }

  // The dialog offers the current size without the depth group; OK keeps every cel's top-left
  // corner, pads with 0, shows the first cel in both pictures and marks the sprite changed.
  void ResizeCropsAndPads() {
    QFETCH(int, depth);
    QFETCH(int, oldW);
    QFETCH(int, oldH);
    QFETCH(int, newW);
    QFETCH(int, newH);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    const int bytes = oldW * oldH * CelBytesPerPixel(depth);
    const std::vector<TCelBlock> cels = {PatternCel(bytes, 3), PatternCel(bytes, 90),
                                         PatternCel(bytes, 200)};
    WriteSpriteFile(editor.PathOf("a.spr"), oldW, oldH, depth, cels);
    editor.Open(editor.PathOf("a.spr"));
    form.LastBtnClick();

    TResizeSeen seen;
    editor.Prompts.Dialogs.push_back(
        FillResize(QString::number(newW), QString::number(newH), &seen));
    form.ResizeSprite->trigger();

    QCOMPARE(seen.Title, QStringLiteral("Resize Sprite"));
    QCOMPARE(seen.Width, QString::number(oldW));
    QCOMPARE(seen.Height, QString::number(oldH));
    QVERIFY(!seen.DepthShown);
    QCOMPARE(seen.FormHeight, 120);
    QVERIFY(editor.Prompts.Asked.empty());

    QCOMPARE(form.FSprite->FWidth, newW);
    QCOMPARE(form.FSprite->FHeight, newH);
    QCOMPARE(form.FSprite->FDepth, depth);
    QCOMPARE(form.FSprite->CelCount(), 3);
    for (int i = 0; i < 3; ++i)
      QVERIFY2(StoredCel(form, i) ==
                   Resized(cels[static_cast<std::size_t>(i)], oldW, oldH, newW, newH, depth),
               qPrintable(QStringLiteral("cel %1").arg(i)));
    QCOMPARE(form.FSprite->FCurrent, 0);
    QVERIFY(EditBuffer(form) == StoredCel(form, 0));
    QCOMPARE(form.FCelRect.Right - form.FCelRect.Left + 1, newW);
    QCOMPARE(form.FCelRect.Bottom - form.FCelRect.Top + 1, newH);
    QCOMPARE(editor.CelNumber(), QStringLiteral("Sprite 1 Of 3"));
    QVERIFY(!form.PrevBtn->isEnabled());
    QVERIFY(!form.CopyLeftBtn->isEnabled());
    QVERIFY(form.FSpriteChanged);
    QVERIFY(!form.FCelChanged);
  }

  void ResizeRefusedOrCancelled_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("message");
    QTest::newRow("width 5") << "5" << "Low value for width!";
    QTest::newRow("width 201") << "201" << "High value for width!";
    QTest::newRow("cancelled") << "" << "";
  }

  // A size out of range keeps the dialog open with its message; giving up leaves the sprite, its
  // pictures and the flags as they were.
  void ResizeRefusedOrCancelled() {
    QFETCH(QString, width);
    QFETCH(QString, message);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    WriteSpriteFile(editor.PathOf("a.spr"), 10, 8, 8, {PatternCel(80, 3)});
    editor.Open(editor.PathOf("a.spr"));
    const TSpriteUnit* sprite = form.FSprite.get();
    const QImage surface = form.FSurface->Image().copy();

    if (width.isEmpty())
      editor.Prompts.Dialogs.push_back([](QDialog& dialog) {
        dialog.show();
        dialog.reject();
        return dialog.result();
      });
    else
      editor.Prompts.Dialogs.push_back(FillResize(width, QStringLiteral("8")));
    form.ResizeSpriteClick();

    QCOMPARE(editor.Prompts.AskedTexts(),
             message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(form.FSprite.get(), sprite);
    QCOMPARE(form.FSprite->FWidth, 10);
    QVERIFY(!form.FSpriteChanged);
    QCOMPARE(form.FSurface->Image(), surface);
  }

  void ResizeCelQuestion_data() {
    QTest::addColumn<bool>("store");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }

  // Unstored edits are offered before the cels are resized; Yes puts them into the resized cel
  // they were made in.
  void ResizeCelQuestion() {
    QFETCH(bool, store);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    WriteSpriteFile(editor.PathOf("a.spr"), 8, 8, 24, {PatternCel(192, 3), PatternCel(192, 70)});
    editor.Open(editor.PathOf("a.spr"));
    form.NextBtnClick();
    const TCelBlock stored = StoredCel(form, 1);
    DrawPixel(form, 2, 1, 0xFF00FF);
    const TCelBlock edited = EditBuffer(form);

    editor.Prompts.Answers = {store ? TMessageButton::Yes : TMessageButton::No};
    editor.Prompts.Dialogs.push_back(FillResize("10", "8"));
    form.ResizeSpriteClick();

    QCOMPARE(editor.Prompts.AskedTexts(), QStringList{kCelChanged});
    QCOMPARE(StoredCel(form, 1), Resized(store ? edited : stored, 8, 8, 10, 8, 24));
    QVERIFY(!form.FCelChanged);
  }

  // The resized first cel is on the window at once: a 4-pixel-wide sprite grown to 6 shows its
  // new columns in colour 0 and its old pixels in place.
  void ResizedCelIsShown() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    TCelBlock cel(3 * 6 * 6, 0xFF);
    WriteSpriteFile(editor.PathOf("a.spr"), 6, 6, 24, {cel});
    editor.Open(editor.PathOf("a.spr"));
    editor.Prompts.Dialogs.push_back(FillResize("8", "6"));
    form.ResizeSpriteClick();
    const TRect r = form.FCelRect;
    QVERIFY(SurfaceArea(form, r.Left, r.Top, r.Left + 5, r.Bottom, qRgb(255, 255, 255)));
    QVERIFY(SurfaceArea(form, r.Left + 6, r.Top, r.Right, r.Bottom, qRgb(0, 0, 0)));
  }

  void Stats_data() {
    QTest::addColumn<int>("depthIndex");
    QTest::addColumn<QString>("depth");
    QTest::newRow("8 bits") << 0 << "8 Bits";
    QTest::newRow("16 bits") << 1 << "16 Bits";
    QTest::newRow("24 bits") << 2 << "24 Bits";
    QTest::newRow("32 bits") << 3 << "32 Bits";
  }

  // A new 20 x 20 sprite shows 20, 20, its depth and 1; Add Cel makes it 2, and a resize shows
  // the new size.
  void Stats() {
    QFETCH(int, depthIndex);
    QFETCH(QString, depth);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("a.spr"), "20", "20", depthIndex);

    QStringList values;
    editor.Prompts.Dialogs.push_back(ReadStats(values));
    form.SpriteStats->trigger();
    QCOMPARE(values, (QStringList{"20", "20", depth, "1"}));

    form.AddBtnClick();
    editor.Prompts.Dialogs.push_back(FillResize("30", "12"));
    form.ResizeSpriteClick();
    editor.Prompts.Dialogs.push_back(ReadStats(values));
    form.SpriteStatsClick();
    QCOMPARE(values, (QStringList{"30", "12", depth, "2"}));
  }

  // Each caption ends left of its value and is wide enough for its bold text, in whatever font
  // the system gives; all of it lies inside the bevel and the dialog.
  void StatsLayout() {
    for (const int pixels : {11, 13, 16, 20}) {
      TSpriteUnit sprite(200, 200, 32);
      for (int i = 0; i < 3; ++i) sprite.AddCel(sprite.NewCelBlock());
      QWidget owner;
      owner.setFont(QFont(QStringLiteral("DejaVu Sans"), -1));
      QFont font = owner.font();
      font.setPixelSize(pixels);
      owner.setFont(font);
      TStatDialog dialog(sprite, &owner);
      dialog.show();
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
      QVERIFY(dialog.width() >= 238);
      QCOMPARE(dialog.height(), 168);
      const QLabel* captions[] = {dialog.Label1, dialog.Label2, dialog.Label3, dialog.Label4};
      const QLabel* values[] = {dialog.WidthLabel, dialog.HeightLabel, dialog.DepthLabel,
                                dialog.NumLabel};
      QCOMPARE(dialog.Label4->text(), QStringLiteral("Number of Sprites"));
      QCOMPARE(dialog.DepthLabel->text(), QStringLiteral("32 Bits"));
      for (int row = 0; row < 4; ++row) {
        const QLabel* caption = captions[row];
        const QLabel* value = values[row];
        QVERIFY(caption->font().bold());
        QVERIFY(QFontMetrics(caption->font()).horizontalAdvance(caption->text()) <=
                caption->width());
        QVERIFY(QFontMetrics(value->font()).horizontalAdvance(value->text()) <= value->width());
        QVERIFY(caption->geometry().right() < value->geometry().left());
        QVERIFY(dialog.Bevel1->geometry().contains(value->geometry()));
      }
      QVERIFY(QRect(QPoint(0, 0), dialog.size()).contains(dialog.OKBtn->geometry()));
    }
  }
};

QTEST_MAIN(TSpriteCommandsTest)
#include "SpriteCommandsTest.moc"
