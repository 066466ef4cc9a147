#include "editor/ToolCursors.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;

QHash<QString, QCursor>& Registry() {
  static QHash<QString, QCursor> cursors;
  return cursors;
}

// A black outline with a white inside, so the shape shows on dark and light pixels alike.
void Outline(QPainter& painter, const QPainterPath& shape) {
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::white);
  painter.drawPath(shape);
}

QCursor Cursor(void (*draw)(QPainter&), int hotX, int hotY) {
  QPixmap image(kSize, kSize);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
  }
  return QCursor(image, hotX, hotY);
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
  QHash<QString, QCursor>& cursors = Registry();
  if (!cursors.isEmpty()) return;
  cursors.insert(QStringLiteral("FILL"), Cursor(DrawFill, 3, 30));
  cursors.insert(QStringLiteral("DROPPER"), Cursor(DrawDropper, 1, 30));
  cursors.insert(QStringLiteral("XCHANGE"), Cursor(DrawExchange, 6, 6));
}

QCursor ToolCursor(const QString& name) {
  return Registry().value(name, QCursor(Qt::ArrowCursor));
}
