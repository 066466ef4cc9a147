// The window at 200 % scaling (ctest runs this program with QT_SCALE_FACTOR=2): the magnified
// view, the true-size picture and the palette strip reach the screen with every window pixel as
// a whole 2 x 2 block of device pixels of exactly its colour, never blended with its neighbours.

#include "EditorTestSupport.h"

#include <QCursor>
#include <QPixmap>
#include <QToolButton>

namespace {

// A cel whose neighbouring pixels all differ strongly, so any blending between them shows.
TCelBlock CheckerCel(std::int32_t w, std::int32_t h) {
  TCelBlock cel(static_cast<std::size_t>(w * h));
  for (std::int32_t i = 0; i < w * h; ++i) {
    const std::int32_t index = 10 + (i * 37 + (i / w) * 11) % 236;
    cel[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(index);
  }
  return cel;
}

// True when every window pixel of the inclusive rectangle shows on the device as a uniform
// ratio x ratio block of its surface colour. On a mismatch both pictures are saved.
bool ShownExactly(TMainForm& form, const QImage& device, int ratio, const TRect& area) {
  const QImage& surface = form.FSurface->Image();
  for (int y = area.Top; y <= area.Bottom; ++y) {
    for (int x = area.Left; x <= area.Right; ++x) {
      const QRgb want = surface.pixel(x, y) | 0xFF000000u;
      for (int dy = 0; dy < ratio; ++dy) {
        for (int dx = 0; dx < ratio; ++dx) {
          const QRgb got = device.pixel(x * ratio + dx, y * ratio + dy) | 0xFF000000u;
          if (got == want) continue;
          const QString base = QDir::temp().filePath(QLatin1String(QTest::currentTestFunction()));
          surface.save(base + QStringLiteral("-surface.png"));
          device.save(base + QStringLiteral("-device.png"));
          qWarning("window pixel (%d, %d): device pixel (%d, %d) is %08x, expected %08x; "
                   "pictures saved to %s-*.png", x, y, x * ratio + dx, y * ratio + dy, got, want,
                   qPrintable(base));
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

class THiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void PicturesStaySharpAtDoubleScale() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = form.devicePixelRatio();
    QCOMPARE(ratio, 2.0);

    WriteSpriteFile(editor.PathOf("a.spr"), 30, 20, 8, {CheckerCel(30, 20)});
    editor.Open(editor.PathOf("a.spr"));
    // The palette strip takes its place once the window is resized with an 8-bit sprite open.
    form.resize(820, 600);
    QTest::qWait(50);
    QVERIFY(form.FPaletteShown);

    const QPixmap shot = form.FSurface->grab();
    QCOMPARE(shot.devicePixelRatio(), ratio);
    const QImage device = shot.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(device.size(), form.FSurface->Image().size() * 2);
    QVERIFY(ShownExactly(form, device, 2, form.FZoomRect));
    QVERIFY(ShownExactly(form, device, 2, form.FCelRect));
    QVERIFY(ShownExactly(form, device, 2, form.FPaletteRect));
  }

  // The button glyphs are drawn for the screen's density, not enlarged from their 1x picture.
  void GlyphsHaveDevicePixels() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    const QSize logical = form.OpenBtn->iconSize();
    const QPixmap glyph = form.OpenBtn->icon().pixmap(logical, form.devicePixelRatio());
    QCOMPARE(glyph.devicePixelRatio(), 2.0);
    QCOMPARE(glyph.size(), logical * 2);
  }

  // The one-shot tools' cursors are drawn on the device's pixels: twice as many each way, the
  // same size on the screen, and the tool's point still under the hot spot.
  void ToolCursorsHaveDevicePixels() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    WriteSpriteFile(editor.PathOf("a.spr"), 4, 4, 8, {CheckerCel(4, 4)});
    editor.Open(editor.PathOf("a.spr"));
    const struct {
      QToolButton* Button;
      bool PointUnderHotSpot;
    } tools[] = {{form.FillBtn, true}, {form.ColorBtn, true}, {form.XchgBtn, false}};
    for (const auto& tool : tools) {
      tool.Button->click();
      const QCursor cursor = form.cursor();
      const QPixmap picture = cursor.pixmap();
      QCOMPARE(picture.devicePixelRatio(), 2.0);
      QCOMPARE(picture.size(), QSize(64, 64));
      QCOMPARE(picture.deviceIndependentSize(), QSizeF(32, 32));
      if (!tool.PointUnderHotSpot) continue;
      const QImage device = picture.toImage();
      const QPoint hot = cursor.hotSpot() * 2;
      QCOMPARE(qAlpha(device.pixel(hot)), 255);
      QCOMPARE(qAlpha(device.pixel(hot + QPoint(1, 1))), 255);
    }
  }
};

QTEST_MAIN(THiDpiTest)
#include "HiDpiTest.moc"
