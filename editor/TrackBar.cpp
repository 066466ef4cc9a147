/*
 * Implements a slider that steps one position at a time and shows ticks below the groove. Whenever
 * the range changes, the tick interval is recomputed from the widget's width. Painting draws the
 * normal slider first, then a highlight band over the selected positions. The selection setters
 * only store the new value and ask for a repaint.
 */
#include "editor/TrackBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setPageStep(1);
  setSingleStep(1);
  setTickInterval(1);
  setTickPosition(QSlider::TicksBelow);
}

void TTrackBar::SetSelStart(int position) {
  FSelStart = position;
  update();
}

void TTrackBar::SetSelEnd(int position) {
  FSelEnd = position;
  update();
}

void TTrackBar::sliderChange(SliderChange change) {
  if (change == QAbstractSlider::SliderRangeChange) {
    // At least 3 pixels between ticks.
    const long long positions = static_cast<long long>(maximum()) - minimum() + 1;
    const long long room = std::max(width() / 3, 1);
    // With a width of 300 there is room for 100 ticks, so a range of 0..999 (1000 positions) gets
    // an interval of ceil(1000 / 100) = 10.
    setTickInterval(static_cast<int>(std::max(1LL, (positions + room - 1) / room)));
  }
  QSlider::sliderChange(change);
}

void TTrackBar::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  // The band runs between the handle's centres at the two ends of the range, clipped to the
  // slider's own range; an empty or inverted range shows none.
  const int first = std::max(FSelStart, minimum());
  const int last = std::min(FSelEnd, maximum());
  if (first > last) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option,
                                               QStyle::SC_SliderGroove, this);
  const int handle = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
  // Values are mapped over the groove less one handle length, the same span the style uses for the
  // handle; the span is kept at least 1.
  const int span = std::max(groove.width() - handle, 1);
  const auto centre = [&](int value) {
    return groove.left() + handle / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), value, span);
  };
  QPainter painter(this);
  // The band covers rows 1 to 3 inclusive, three pixels tall.
  painter.fillRect(QRect(QPoint(centre(first), 1), QPoint(centre(last), 3)),
                   palette().color(QPalette::Highlight));
}
