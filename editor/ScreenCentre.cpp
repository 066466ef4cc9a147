/*
 * Centres a window's frame on the usable area of its own screen; a window with no screen stays
 * where it is.
 */
#include "editor/ScreenCentre.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window) {
  const QScreen* display = window.screen();
  if (display == nullptr) return;
  QRect frame(QPoint(0, 0), window.frameGeometry().size());
  frame.moveCenter(display->availableGeometry().center());
  window.move(frame.topLeft());
}
