#include "editor/ToolCursors.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kSize = 32;

using TDrawCursor = void (*)(QPainter&);

struct TCursorShape {
  TDrawCursor Draw = nullptr;
  int HotX = 0;
  int HotY = 0;
};

QHash<QString, TCursorShape>& Shapes() {
  static QHash<QString, TCursorShape> shapes;
  return shapes;
}

// Each cursor is drawn once for every device pixel ratio a window asks for.
QHash<std::pair<QString, int>, QCursor>& Drawn() {
  static QHash<std::pair<QString, int>, QCursor> drawn;
  return drawn;
}

// A black outline with a white inside, so the shape shows on dark and light pixels alike.
void Outline(QPainter& painter, const QPainterPath& shape) {
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::white);
  painter.drawPath(shape);
}

// The shapes are laid out on a 32 x 32 grid. At a ratio above 1 they are drawn on the finer grid
// of device pixels, smoothed, instead of having their 32 x 32 picture enlarged. Smoothed drawing
// centres a 1-pixel pen on the coordinates, where plain drawing fills the pixel right of and
// below them: the half-pixel shift keeps every line over the pixels it covers at ratio 1.
QCursor Cursor(const TCursorShape& shape, int ratio) {
  QPixmap image(kSize * ratio, kSize * ratio);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    if (ratio > 1) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(0.5, 0.5);
    }
    shape.Draw(painter);
  }
  return QCursor(image, shape.HotX, shape.HotY);
}

// A tipped paint bucket pouring one drop; the point is the drop's lowest pixel.
void DrawFill(QPainter& painter) {
  QPainterPath bucket;
  bucket.moveTo(12, 4);
  bucket.lineTo(24, 13);
  bucket.lineTo(17, 25);
  bucket.lineTo(5, 16);
  bucket.closeSubpath();
  Outline(painter, bucket);
  painter.drawLine(12, 4, 9, 2);
  painter.drawLine(9, 2, 7, 6);
  QPainterPath paint;
  paint.moveTo(5, 16);
  paint.lineTo(2, 19);
  paint.lineTo(2, 26);
  paint.lineTo(4, 26);
  paint.lineTo(4, 20);
  paint.lineTo(7, 17);
  paint.closeSubpath();
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::black);
  painter.drawPath(paint);
  painter.drawPoint(3, 30);
}

// An eyedropper lying from the top right to its tip at the bottom left.
void DrawDropper(QPainter& painter) {
  QPainterPath bulb;
  bulb.addEllipse(QRectF(21, 2, 8, 8));
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::black);
  painter.drawPath(bulb);
  QPainterPath tube;
  tube.moveTo(20, 8);
  tube.lineTo(23, 11);
  tube.lineTo(6, 28);
  tube.lineTo(2, 30);
  tube.lineTo(1, 30);
  tube.lineTo(1, 29);
  tube.lineTo(3, 25);
  tube.closeSubpath();
  Outline(painter, tube);
  painter.drawLine(17, 7, 24, 14);
}

// Two squares with arrows between them: one colour changed for another.
void DrawExchange(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::black);
  painter.drawRect(1, 1, 11, 11);
  painter.setBrush(Qt::white);
  painter.drawRect(19, 19, 11, 11);
  painter.setBrush(Qt::NoBrush);
  // Arrow from the top square round to the bottom one, and back below.
  painter.drawLine(14, 6, 24, 6);
  painter.drawLine(24, 6, 24, 16);
  painter.drawLine(21, 13, 24, 16);
  painter.drawLine(27, 13, 24, 16);
  painter.drawLine(17, 25, 7, 25);
  painter.drawLine(7, 25, 7, 15);
  painter.drawLine(4, 18, 7, 15);
  painter.drawLine(10, 18, 7, 15);
  painter.drawPoint(6, 6);
}

}  // namespace

void RegisterToolCursors() {
  QHash<QString, TCursorShape>& shapes = Shapes();
  if (!shapes.isEmpty()) return;
  shapes.insert(QStringLiteral("FILL"), {DrawFill, 3, 30});
  shapes.insert(QStringLiteral("DROPPER"), {DrawDropper, 1, 30});
  shapes.insert(QStringLiteral("XCHANGE"), {DrawExchange, 6, 6});
}

QCursor ToolCursor(const QString& name, qreal devicePixelRatio) {
  const auto shape = Shapes().constFind(name);
  if (shape == Shapes().constEnd()) return QCursor(Qt::ArrowCursor);
  const int ratio = std::max(1, static_cast<int>(std::ceil(devicePixelRatio - 0.01)));
  QHash<std::pair<QString, int>, QCursor>& drawn = Drawn();
  const std::pair<QString, int> key(name, ratio);
  auto cursor = drawn.constFind(key);
  if (cursor == drawn.constEnd()) cursor = drawn.insert(key, Cursor(*shape, ratio));
  return *cursor;
}
