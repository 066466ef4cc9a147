#pragma once
// TTrackBar: a horizontal slider with a tick per position that also shows a selected range of
// positions as a band along its top edge, as the movie dialog's frame range. Over a long range
// the ticks thin out to one every few positions, so that they stay apart and painting stays cheap.

#include <QSlider>

class TTrackBar : public QSlider {
  Q_OBJECT

 public:
  explicit TTrackBar(QWidget* parent = nullptr);

  int SelStart() const { return FSelStart; }
  int SelEnd() const { return FSelEnd; }
  void SetSelStart(int position);
  void SetSelEnd(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void sliderChange(SliderChange change) override;

 private:
  int FSelStart = 0;
  int FSelEnd = 0;
};
