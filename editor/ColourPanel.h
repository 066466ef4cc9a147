#pragma once
// TColourPanel: a sunken panel filled with one drawing colour (the foreground or background
// colour of the tools). Disabled, it shows the colour only as a hatch over the button face, so it
// does not offer a colour that cannot be used.

#include <QColor>
#include <QFrame>

class TColourPanel : public QFrame {
 public:
  TColourPanel(const QColor& colour, QWidget* parent = nullptr);

  QColor Colour() const { return FColour; }
  void SetColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FColour;
};
