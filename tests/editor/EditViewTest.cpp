// The edit view as the user sees it at any window size: the magnified view, the true-size picture
// and the palette strip never cover one another or the controls, and every pixel they are meant
// to show reaches the window surface. The controls paint their own faces over the surface and
// look disabled while they are.

#include "EditorTestSupport.h"

#include <QFrame>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The window is pushed back to 640 x 480 when asked for less.
constexpr QSize kMinimumWindow(640, 480);
constexpr QSize kBelowMinimum(500, 400);

QColor ButtonFace(const QWidget& widget) { return widget.palette().color(QPalette::Button); }

QRect ToQRect(const TRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)); }

// Palette index of cel pixel (x, y) of the 8-bit test sprites: a pattern over the sprite's own
// entries in which neighbours differ.
std::uint32_t IndexAt(int x, int y) { return 10 + (3 * x + 5 * y) % 236; }
// Red, green and blue of cel pixel (x, y) of the 24-bit test sprites.
QRgb DirectAt(int x, int y) { return qRgb((7 * x) & 0xFF, (11 * y) & 0xFF, (3 * (x + y)) & 0xFF); }

// The expected window colour of cel pixel (x, y). Call it once the sprite is open: an 8-bit
// sprite's colours are those of the palette in use.
QRgb CelColour(int depth, int x, int y) {
  return depth == 8 ? PaletteColour(static_cast<int>(IndexAt(x, y))) : DirectAt(x, y);
}

TCelBlock PatternSpriteCel(int w, int h, int depth) {
  TCelBlock cel(static_cast<std::size_t>(w) * h * CelBytesPerPixel(depth));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // At 24 bits the block bytes are blue, green, red: the low byte of the value first.
      const std::uint32_t value = depth == 8 ? IndexAt(x, y) : DirectAt(x, y) & 0xFFFFFFu;
      SetCelPixel(cel, w, h, depth, x, y, value);
    }
  }
  return cel;
}

// The window rectangles of the pictures that are shown.
std::vector<QRect> PictureRects(const TMainForm& form) {
  std::vector<QRect> rects{ToQRect(form.FZoomPic->WindowRect()),
                           ToQRect(form.FCelPic->WindowRect())};
  if (form.FPaletteShown) rects.push_back(ToQRect(form.FPalettePic->WindowRect()));
  return rects;
}

// What is wrong with the edit view of a w x h sprite of the pattern above, or an empty string.
// The surface is saved when a pixel is wrong, so the picture can be looked at.
QString EditViewFault(TMainForm& form, int w, int h, int depth) {
  const auto pixelFault = [&](const char* picture, int x, int y, QRgb expected) {
    const QString saved = QDir::temp().filePath(
        QStringLiteral("%1-edit-view.png").arg(QLatin1String(QTest::currentTestFunction())));
    form.FSurface->Image().save(saved);
    return QStringLiteral("%1: window pixel (%2, %3) is %4, expected %5; surface saved to %6")
        .arg(QLatin1String(picture))
        .arg(x)
        .arg(y)
        .arg(SurfacePixel(form, x, y), 8, 16)
        .arg(expected | 0xFF000000u, 8, 16)
        .arg(saved);
  };

  // The pictures lie between the panels and the status bar, clear of the scroll bars and of
  // one another.
  const std::vector<QRect> rects = PictureRects(form);
  const int roomTop = form.DrawPanel->geometry().bottom() + 1;
  const QRect room(0, roomTop, form.ClientWidth(), form.StatusBar->y() - roomTop);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const QRect& r = rects[i];
    if (!room.contains(r)) return QStringLiteral("picture %1 leaves the room: %2,%3 %4x%5")
                                  .arg(i).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (r.intersects(form.VScroll->geometry()) || r.intersects(form.HScroll->geometry()))
      return QStringLiteral("picture %1 lies under a scroll bar").arg(i);
    for (std::size_t j = i + 1; j < rects.size(); ++j)
      if (r.intersects(rects[j])) return QStringLiteral("pictures %1 and %2 overlap").arg(i).arg(j);
  }
  if (ToQRect(form.FZoomRect) != rects[0]) return QStringLiteral("FZoomRect is not the view");

  // Sprites the New dialog can make fit whole at every window size.
  const TRect& cel = form.FCelRect;
  if (w <= 200 && h <= 200 && (cel.Right - cel.Left + 1 != w || cel.Bottom - cel.Top + 1 != h))
    return QStringLiteral("the true-size picture does not show the whole sprite");
  for (int y = 0; y <= cel.Bottom - cel.Top; ++y)
    for (int x = 0; x <= cel.Right - cel.Left; ++x)
      if (SurfacePixel(form, cel.Left + x, cel.Top + y) != CelColour(depth, x, y))
        return pixelFault("true-size picture", cel.Left + x, cel.Top + y, CelColour(depth, x, y));

  // Every cell of the magnified view: its colour inside, the grid on its left.
  const TRect& zoom = form.FZoomRect;
  const QRgb white = qRgb(255, 255, 255);
  for (int cy = 0; 8 * cy < zoom.Bottom - zoom.Top; ++cy) {
    for (int cx = 0; 8 * cx < zoom.Right - zoom.Left; ++cx) {
      const int left = zoom.Left + 8 * cx;
      const int top = zoom.Top + 8 * cy;
      if (SurfacePixel(form, left + 4, top + 4) != CelColour(depth, cx, cy))
        return pixelFault("magnified view", left + 4, top + 4, CelColour(depth, cx, cy));
      if (SurfacePixel(form, left, top + 4) != white)
        return pixelFault("grid", left, top + 4, white);
    }
  }

  if (form.FPaletteShown) {
    const TRect& strip = form.FPaletteRect;
    if (ToQRect(strip) != rects[2] || strip.Right - strip.Left != 255 ||
        strip.Bottom - strip.Top != 63)
      return QStringLiteral("the palette strip is not whole");
    for (int n = 0; n < 256; ++n) {
      const int x = strip.Left + 8 * (n % 32) + 4;
      const int y = strip.Top + 8 * (n / 32) + 4;
      if (SurfacePixel(form, x, y) != PaletteColour(n))
        return pixelFault("palette strip", x, y, PaletteColour(n));
    }
  }
  return {};
}

// Asks for a window size; true once the window has it, or the minimum where it asked for less.
bool ResizeTo(TMainForm& form, const QSize& size) {
  form.resize(size);
  const QSize shown = size.expandedTo(kMinimumWindow);
  const bool ok = QTest::qWaitFor([&] { return form.size() == shown; });
  if (!ok) qWarning("the window is %dx%d", form.width(), form.height());
  return ok;
}

// True when every pixel of the widget's own face (inside its frame, outside its children) has
// the button face colour in the picture of the whole window.
bool ShowsItsFace(TMainForm& form, const QImage& window, const QWidget& widget) {
  const QFrame* frame = qobject_cast<const QFrame*>(&widget);
  const QRect inside = frame != nullptr ? frame->contentsRect() : widget.rect();
  QRegion face(inside);
  for (const QObject* child : widget.children())
    if (const auto* w = qobject_cast<const QWidget*>(child)) face -= w->geometry();
  const QRgb colour = ButtonFace(form).rgb();
  for (const QRect& r : face) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        const QPoint p = widget.mapTo(&form, QPoint(x, y));
        if (window.pixel(p) == colour) continue;
        qWarning("%s: pixel (%d, %d) is %08x", qPrintable(widget.objectName()), x, y,
                 window.pixel(p));
        return false;
      }
    }
  }
  return true;
}

// The pixels of a widget's picture inside its frame.
std::vector<QRgb> InsidePixels(QFrame& frame) {
  const QImage image = frame.grab().toImage();
  std::vector<QRgb> pixels;
  const QRect inside = frame.contentsRect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      pixels.push_back(image.pixel(x, y) | 0xFF000000u);
  return pixels;
}

bool AllAre(const std::vector<QRgb>& pixels, QRgb colour) {
  return std::all_of(pixels.begin(), pixels.end(),
                     [&](QRgb p) { return p == (colour | 0xFF000000u); });
}

bool Contains(const std::vector<QRgb>& pixels, QRgb colour) {
  return std::find(pixels.begin(), pixels.end(), colour | 0xFF000000u) != pixels.end();
}

// True when the scroll bar's trough, between its arrow buttons, is one plain colour along its
// middle line: no thumb is drawn on it.
bool ShowsNoThumb(QScrollBar& bar) {
  const QImage image = bar.grab().toImage();
  const bool horizontal = bar.orientation() == Qt::Horizontal;
  const int length = horizontal ? image.width() : image.height();
  const int across = (horizontal ? image.height() : image.width()) / 2;
  const int arrow = horizontal ? image.height() : image.width();
  const auto at = [&](int along) {
    return horizontal ? image.pixel(along, across) : image.pixel(across, along);
  };
  for (int along = arrow + 1; along < length - arrow - 1; ++along)
    if (at(along) != at(arrow + 1)) return false;
  return true;
}

}  // namespace

class EditViewTest : public QObject {
  Q_OBJECT

 private slots:
  void picturesNeverOverlap_data();
  void picturesNeverOverlap();
  void replacingTheSpriteErasesTheOldPictures();
  void controlsPaintTheirFaceOverTheSurface();
  void disabledScrollBarsShowNoThumb();
  void colourPanelsLookDisabledWhileDisabled();
};

void EditViewTest::picturesNeverOverlap_data() {
  QTest::addColumn<QSize>("window");
  QTest::addColumn<int>("w");
  QTest::addColumn<int>("h");
  QTest::addColumn<int>("depth");
  const std::pair<const char*, QSize> windows[] = {{"minimum", kBelowMinimum},
                                                   {"640x480", QSize(640, 480)},
                                                   {"800x600", QSize(800, 600)},
                                                   {"1280x1024", QSize(1280, 1024)},
                                                   {"1920x1080", QSize(1920, 1080)}};
  // 41 and 42 cel columns lie on either side of the default view's width; 400 x 300 and 300 x 600
  // are larger than New makes them, as sprite files may be.
  const QSize sprites[] = {{6, 6},     {41, 41},   {42, 42},   {60, 60},
                           {200, 200}, {200, 6},   {400, 300}, {300, 600}};
  for (const auto& [name, window] : windows)
    for (const QSize& sprite : sprites)
      for (int depth : {8, 24})
        QTest::addRow("%s %dx%d at %d bits", name, sprite.width(), sprite.height(), depth)
            << window << sprite.width() << sprite.height() << depth;
}

void EditViewTest::picturesNeverOverlap() {
  QFETCH(QSize, window);
  QFETCH(int, w);
  QFETCH(int, h);
  QFETCH(int, depth);
  TEditorHarness harness;
  TMainForm& form = *harness.Form;
  const QString path = harness.PathOf(QStringLiteral("a.spr"));
  WriteSpriteFile(path, w, h, depth, {PatternSpriteCel(w, h, depth)});

  // The window takes its size before any sprite is open, then shows one.
  QVERIFY(ResizeTo(form, window));
  harness.Open(path);
  QVERIFY(form.FSpriteLoaded);
  QString fault = EditViewFault(form, w, h, depth);
  QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("opened: ") + fault));

  // The window changes size with the sprite open.
  QVERIFY(ResizeTo(form, kBelowMinimum));
  QVERIFY(ResizeTo(form, window));
  fault = EditViewFault(form, w, h, depth);
  QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("resized: ") + fault));
}

// The pictures of the next sprite may lie elsewhere; nothing of the old ones may stay.
void EditViewTest::replacingTheSpriteErasesTheOldPictures() {
  TEditorHarness harness;
  TMainForm& form = *harness.Form;
  QVERIFY(ResizeTo(form, kBelowMinimum));
  const struct {
    const char* Name;
    int W;
    int H;
    int Depth;
  } sprites[] = {{"a.spr", 60, 60, 8}, {"b.spr", 200, 200, 8}, {"c.spr", 6, 6, 24}};
  std::vector<QRect> old;
  for (const auto& s : sprites) {
    const QString path = harness.PathOf(QLatin1String(s.Name));
    WriteSpriteFile(path, s.W, s.H, s.Depth, {PatternSpriteCel(s.W, s.H, s.Depth)});
    harness.Open(path);
    const QString fault = EditViewFault(form, s.W, s.H, s.Depth);
    QVERIFY2(fault.isEmpty(), qPrintable(QLatin1String(s.Name) + QStringLiteral(": ") + fault));
    const std::vector<QRect> now = PictureRects(form);
    QRegion uncovered;
    for (const QRect& r : old) uncovered += r;
    for (const QRect& r : now) uncovered -= r;
    for (const QRect& r : uncovered)
      QVERIFY2(SurfaceArea(form, r.left(), r.top(), r.right(), r.bottom(), ButtonFace(form).rgb()),
               s.Name);
    old = now;
  }
}

void EditViewTest::controlsPaintTheirFaceOverTheSurface() {
  TEditorHarness harness;
  TMainForm& form = *harness.Form;
  harness.New(harness.PathOf(QStringLiteral("a.spr")), QStringLiteral("200"),
              QStringLiteral("200"));
  QVERIFY(form.FSpriteLoaded);
  // Whatever lies on the surface under the panels and the status bar, such as a picture pasted
  // there, must not show through them.
  for (const QWidget* control : {static_cast<QWidget*>(form.SpeedPanel),
                                 static_cast<QWidget*>(form.DrawPanel),
                                 static_cast<QWidget*>(form.StatusBar)}) {
    const QRect r = control->geometry();
    form.FSurface->FillArea(r.left(), r.top(), r.right(), r.bottom(), Qt::magenta);
  }
  const QImage window = form.grab().toImage();
  QVERIFY(ShowsItsFace(form, window, *form.SpeedPanel));
  QVERIFY(ShowsItsFace(form, window, *form.DrawPanel));
  QVERIFY(ShowsItsFace(form, window, *form.StatusBar));
  // The pointer-position panel is empty: its inside is the status bar's face too.
  auto* position = form.StatusBar->findChild<QWidget*>(QStringLiteral("StatusPanel1"));
  QVERIFY(position != nullptr);
  QVERIFY(ShowsItsFace(form, window, *position));
}

void EditViewTest::disabledScrollBarsShowNoThumb() {
  TEditorHarness harness;
  TMainForm& form = *harness.Form;
  for (QScrollBar* bar : {form.HScroll, form.VScroll}) {
    QVERIFY(!bar->isEnabled());
    QCOMPARE(bar->maximum(), bar->minimum());
    QVERIFY2(ShowsNoThumb(*bar), qPrintable(bar->objectName()));
  }

  // A sprite larger than the view can be scrolled; the thumb shows.
  harness.New(harness.PathOf(QStringLiteral("a.spr")), QStringLiteral("200"),
              QStringLiteral("200"));
  for (QScrollBar* bar : {form.HScroll, form.VScroll}) {
    QVERIFY(bar->isEnabled());
    QVERIFY2(!ShowsNoThumb(*bar), qPrintable(bar->objectName()));
  }

  // The next sprite fits the view: nothing to scroll, no thumb.
  harness.New(harness.PathOf(QStringLiteral("b.spr")), QStringLiteral("20"), QStringLiteral("20"));
  for (QScrollBar* bar : {form.HScroll, form.VScroll}) {
    QVERIFY(!bar->isEnabled());
    QCOMPARE(bar->maximum(), bar->minimum());
    QVERIFY2(ShowsNoThumb(*bar), qPrintable(bar->objectName()));
  }
}

void EditViewTest::colourPanelsLookDisabledWhileDisabled() {
  TEditorHarness harness;
  TMainForm& form = *harness.Form;
  const QRgb face = ButtonFace(form).rgb();
  // No sprite: the panels show their colours only as a hatch on the button face.
  for (TColourPanel* panel : {form.FGPanel, form.BGPanel}) {
    QVERIFY(!panel->isEnabled());
    const std::vector<QRgb> inside = InsidePixels(*panel);
    QVERIFY2(Contains(inside, face), qPrintable(panel->objectName()));
    QVERIFY2(!AllAre(inside, panel->Colour().rgb()), qPrintable(panel->objectName()));
  }
  QVERIFY(Contains(InsidePixels(*form.BGPanel), qRgb(0, 0, 0)));

  harness.New(harness.PathOf(QStringLiteral("a.spr")), QStringLiteral("20"), QStringLiteral("20"));
  QVERIFY(AllAre(InsidePixels(*form.FGPanel), qRgb(255, 255, 255)));
  QVERIFY(AllAre(InsidePixels(*form.BGPanel), qRgb(0, 0, 0)));
  form.FGPanel->SetColour(QColor(10, 120, 200));
  QCOMPARE(form.FGPanel->Colour(), QColor(10, 120, 200));
  QVERIFY(AllAre(InsidePixels(*form.FGPanel), qRgb(10, 120, 200)));
}

QTEST_MAIN(EditViewTest)
#include "EditViewTest.moc"
