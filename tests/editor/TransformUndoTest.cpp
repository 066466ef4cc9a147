// Cel transformations and Undo on the real main window, through their buttons and menu item:
// exactly which pixel goes where at every depth, for a cel whose width is no multiple of 4, and
// what Undo brings back.

#include "ToolTestSupport.h"

#include <QAction>
#include <QToolButton>

#include <functional>

namespace {

constexpr int kW = 30;
constexpr int kH = 3;

// Every pixel of the test cel differs from the others and from 0.
std::uint32_t Source(int depth, int x, int y) {
  if (depth == 8) return static_cast<std::uint32_t>(1 + x + kW * y);
  if (depth == 16) return static_cast<std::uint32_t>(0x0800 + x + (y << 6));
  return static_cast<std::uint32_t>(0x400000 | ((y + 1) << 8) | (x + 1));
}

// The test cel as rows of native values, the top row first.
std::vector<std::uint32_t> SourceRows(int depth) {
  std::vector<std::uint32_t> rows(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) rows[y * kW + x] = Source(depth, x, y);
  return rows;
}

// Where each pixel of the result comes from; nothing for a row or column left open.
using TOrigin = std::function<std::optional<QPoint>(int x, int y)>;

std::vector<std::uint32_t> Transformed(int depth, const TOrigin& origin, int times) {
  std::vector<std::uint32_t> rows = SourceRows(depth);
  for (int t = 0; t < times; ++t) {
    std::vector<std::uint32_t> next(rows.size(), 0);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (const std::optional<QPoint> from = origin(x, y))
          next[y * kW + x] = rows[from->y() * kW + from->x()];
    rows = next;
  }
  return rows;
}

std::optional<QPoint> Inside(int x, int y) {
  if (x < 0 || x >= kW || y < 0 || y >= kH) return std::nullopt;
  return QPoint(x, y);
}

TOrigin OriginOf(const QString& command) {
  if (command == "Horizontal Flip") return [](int x, int y) { return Inside(x, kH - 1 - y); };
  if (command == "Virtical Flip") return [](int x, int y) { return Inside(kW - 1 - x, y); };
  if (command == "Move Left") return [](int x, int y) { return Inside(x + 1, y); };
  if (command == "Move Right") return [](int x, int y) { return Inside(x - 1, y); };
  if (command == "Move Up") return [](int x, int y) { return Inside(x, y + 1); };
  return [](int x, int y) { return Inside(x, y - 1); };
}

QToolButton* ButtonOf(TMainForm& form, const QString& command) {
  if (command == "Horizontal Flip") return form.HFlipBtn;
  if (command == "Virtical Flip") return form.VFlipBtn;
  if (command == "Move Left") return form.MoveLeftBtn;
  if (command == "Move Right") return form.MoveRgtBtn;
  if (command == "Move Up") return form.MoveUpBtn;
  return form.MoveDnBtn;
}

void OpenSource(TEditorHarness& editor, int depth) {
  OpenPicture(editor, kW, kH, depth, SourceRows(depth));
}

}  // namespace

class TTransformUndoTest : public QObject {
  Q_OBJECT

 private slots:
  void Transformations_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("depth");
    for (const char* command : {"Horizontal Flip", "Virtical Flip", "Move Left", "Move Right",
                                "Move Up", "Move Down"})
      for (int depth : {8, 16, 24, 32}) {
        QTest::addRow("%s, %d bits", command, depth) << QString(command) << 1 << depth;
        QTest::addRow("%s twice, %d bits", command, depth) << QString(command) << 2 << depth;
      }
  }

  // Each command moves the pixels of the 30 x 3 cel exactly as its origin says; a lost row or
  // column is gone and the open one holds 0. The stored cel waits until the cel is stored.
  void Transformations() {
    QFETCH(QString, command);
    QFETCH(int, times);
    QFETCH(int, depth);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenSource(editor, depth);
    const TCelBlock stored = StoredCel(form, 0);

    for (int t = 0; t < times; ++t) ClickButton(ButtonOf(form, command));

    const std::vector<std::uint32_t> rows = Transformed(depth, OriginOf(command), times);
    const TCelBlock expected = CelOf(kW, kH, depth, rows);
    QVERIFY(EditBuffer(form) == expected);
    QVERIFY(form.FWorkCel == expected);
    QVERIFY(StoredCel(form, 0) == stored);
    QVERIFY(form.FCelChanged);
    QVERIFY(form.FSpriteChanged);
    // Both pictures show the result; the columns that round the buffer up stay 0.
    for (int x : {0, 1, kW - 1}) {
      const QRgb colour = ColourOf(form, std::int32_t(rows[x]));
      QCOMPARE(SurfacePixel(form, form.FCelRect.Left + x, form.FCelRect.Top), colour);
      QCOMPARE(SurfacePixel(form, form.FZoomRect.Left + 8 * x + 4, form.FZoomRect.Top + 4), colour);
    }
    QCOMPARE(SurfacePixel(form, form.FCelRect.Right + 1, form.FCelRect.Top), ColourOf(form, 0));
  }

  // A stroke is part of the cel a flip turns over.
  void StrokeThenFlip() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 8, std::vector<std::uint32_t>(24, 0));
    Click(form, PointOver(form, TPicture::Zoom, 2, 0));
    ClickButton(form.HFlipBtn);
    QCOMPARE(EditPixel(form, 2, 3), 255);
    QCOMPARE(EditPixel(form, 2, 0), 0);
  }

  void UndoDropsEveryUnstoredEdit_data() {
    QTest::addColumn<QString>("edit");
    for (const char* edit : {"stroke", "fill", "clear", "flip", "move", "copy"})
      QTest::newRow(edit) << QString(edit);
  }

  // Undo, from the button, brings the stored pixels back whatever changed them, and clears
  // FCelChanged; FSpriteChanged stays as the edit left it.
  void UndoDropsEveryUnstoredEdit() {
    QFETCH(QString, edit);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    const QString path = editor.PathOf(QStringLiteral("two.spr"));
    WriteSpriteFile(path, 5, 3, 24, {PatternCel(45, 3), PatternCel(45, 90)});
    editor.Open(path);
    const TCelBlock stored = StoredCel(form, 0);

    if (edit == "stroke") {
      Press(form, PointOver(form, TPicture::Zoom, 1, 1));
      MoveTo(form, PointOver(form, TPicture::Zoom, 2, 1));
      Release(form, PointOver(form, TPicture::Zoom, 2, 1));
    } else if (edit == "fill") {
      ClickButton(form.FillBtn);
      Click(form, PointOver(form, TPicture::TrueSize, 0, 0));
    } else if (edit == "clear") {
      ClickButton(form.ClearBtn);
    } else if (edit == "flip") {
      ClickButton(form.VFlipBtn);
    } else if (edit == "move") {
      ClickButton(form.MoveDnBtn);
    } else {
      ClickButton(form.CopyRgtBtn);
    }
    QVERIFY(EditBuffer(form) != stored);
    const bool spriteChanged = form.FSpriteChanged;

    ClickButton(form.UndoBtn);
    QVERIFY(EditBuffer(form) == stored);
    QVERIFY(form.FWorkCel == stored);
    QVERIFY(!form.FCelChanged);
    QCOMPARE(form.FSpriteChanged, spriteChanged);
    QCOMPARE(SurfacePixel(form, form.FCelRect.Left + 1, form.FCelRect.Top + 1),
             ColourOf(form, EditPixel(form, 1, 1)));
    QCOMPARE(SurfacePixel(form, form.FZoomRect.Left + 12, form.FZoomRect.Top + 12),
             ColourOf(form, EditPixel(form, 1, 1)));

    // A second Undo changes nothing more.
    form.Undo->trigger();
    QVERIFY(EditBuffer(form) == stored);
    QVERIFY(!form.FCelChanged);
  }

  // After Save Cel, Undo goes back to the stored cel, the first stroke included.
  void UndoAfterSaveCel() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 16, std::vector<std::uint32_t>(24, 0));
    Click(form, PointOver(form, TPicture::Zoom, 1, 1));
    ClickButton(form.SaveSprBtn);
    Click(form, PointOver(form, TPicture::Zoom, 4, 2));
    form.Undo->trigger();
    QCOMPARE(EditPixel(form, 1, 1), 0xFFFF);
    QCOMPARE(EditPixel(form, 4, 2), 0);
    QVERIFY(form.FWorkCel == StoredCel(form, 0));
    QVERIFY(form.FSpriteChanged);
    QVERIFY(!form.FCelChanged);
  }
};

QTEST_MAIN(TTransformUndoTest)
#include "TransformUndoTest.moc"
