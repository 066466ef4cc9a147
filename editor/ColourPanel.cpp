#include "editor/ColourPanel.h"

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
