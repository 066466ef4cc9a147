#pragma once
// Helpers for tests that use the drawing tools with real mouse events on the window surface: the
// window point of a cel pixel in either picture, clicks and strokes, and what the surface shows.

#include "EditorTestSupport.h"

#include "editor/WindowSurface.h"

#include <QAbstractButton>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>

#include <vector>

enum class TPicture { Zoom, TrueSize };

// The window point over cel pixel (x, y) in the picture: the middle of its magnified cell, or the
// pixel itself in the true-size picture.
inline QPoint PointOver(const TMainForm& form, TPicture picture, int x, int y) {
  if (picture == TPicture::TrueSize) return {form.FCelRect.Left + x, form.FCelRect.Top + y};
  const TRect& view = form.FZoomPic->FView;
  return {form.FZoomRect.Left + 8 * x + 4 - view.Left, form.FZoomRect.Top + 8 * y + 4 - view.Top};
}

inline void Press(TMainForm& form, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(form.FSurface, button, {}, at);
}
inline void MoveTo(TMainForm& form, QPoint at) { QTest::mouseMove(form.FSurface, at); }
inline void Release(TMainForm& form, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseRelease(form.FSurface, button, {}, at);
}
inline void Click(TMainForm& form, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(form.FSurface, button, {}, at);
}
inline void ClickButton(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// A move with no button down, as the window gets it when a release went elsewhere.
inline void PlainMove(TMainForm& form, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), form.FSurface->mapToGlobal(QPointF(at)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.FSurface, &move);
}

// The colour a colour panel shows.
inline QRgb PanelShows(const TColourPanel* panel) {
  return panel->Colour().rgb();
}

// The native value of pixel (x, y) of the edit buffer.
inline std::int32_t EditPixel(TMainForm& form, int x, int y) {
  form.FCelPic->Open();
  return ras_get_pixel(x, y);
}

// The colour a native value of the open sprite's depth shows on the window.
inline QRgb ColourOf(TMainForm& form, std::int32_t value) {
  std::int32_t r = 0, g = 0, b = 0;
  form.FCelPic->Open();
  if (form.FSprite->FDepth == 8)
    ras_get_rgb(value, &r, &g, &b);
  else
    ras_color_to_rgb(value, &r, &g, &b);
  return qRgb(r, g, b);
}

// A w x h cel written as rows of native values, the top row first (as the picture is seen).
inline TCelBlock CelOf(std::int32_t w, std::int32_t h, std::int32_t depth,
                       const std::vector<std::uint32_t>& rows) {
  TCelBlock cel(static_cast<std::size_t>(w * h * CelBytesPerPixel(depth)));
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x)
      SetCelPixel(cel, w, h, depth, x, y, rows[static_cast<std::size_t>(y * w + x)]);
  return cel;
}

// Opens a one-cel sprite of that picture.
inline void OpenPicture(TEditorHarness& editor, std::int32_t w, std::int32_t h,
                        std::int32_t depth, const std::vector<std::uint32_t>& rows,
                        const QString& name = QStringLiteral("picture.spr")) {
  const QString path = editor.PathOf(name);
  WriteSpriteFile(path, w, h, depth, {CelOf(w, h, depth, rows)});
  editor.Open(path);
  QVERIFY(editor.Form->FSprite != nullptr);
}
