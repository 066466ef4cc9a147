/*
 * Paints the panel's colour inside its sunken frame, and turns a left-button release over the
 * panel into a call of OnClick. SetColour repaints only when the colour really changes.
 */
#include "editor/ColourPanel.h"

#include <QMouseEvent>
#include <QPainter>

TColourPanel::TColourPanel(const QColor& colour, QWidget* parent)
    : QFrame(parent), FColour(colour) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void TColourPanel::SetColour(const QColor& colour) {
  if (colour == FColour) return;
  FColour = colour;
  update();
}

// The inner block ends this painter before QFrame::paintEvent opens its own painter on the same
// widget to draw the border over the fill.
void TColourPanel::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    const QRect inside = contentsRect();
    if (isEnabled()) {
      painter.fillRect(inside, FColour);
    } else {
      painter.fillRect(inside, palette().color(QPalette::Disabled, QPalette::Button));
      painter.fillRect(inside, QBrush(FColour, Qt::BDiagPattern));
    }
  }
  QFrame::paintEvent(event);
}

void TColourPanel::mouseReleaseEvent(QMouseEvent* event) {
  // As a button's click: a press on the panel clicks only when it is released over the panel.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
    OnClick();
  QFrame::mouseReleaseEvent(event);
}
