#pragma once
// TColourPanel: a sunken panel filled with one drawing colour (the foreground or background
// colour of the tools). Disabled, it shows the colour only as a hatch over the button face, so it
// does not offer a colour that cannot be used. A left-button click on it, released over it, calls
// OnClick.

#include <QColor>
#include <QFrame>

#include <functional>

class TColourPanel : public QFrame {
 public:
  TColourPanel(const QColor& colour, QWidget* parent = nullptr);

  QColor Colour() const { return FColour; }
  void SetColour(const QColor& colour);

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor FColour;
};
