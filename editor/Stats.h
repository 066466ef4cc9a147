#pragma once
// TStatDialog: the open sprite's width, height, colour depth and number of cels, each under a bold
// caption right-aligned against its value. The caption column is as wide as the widest caption
// in the dialog's font, so captions never run into the values whatever font the system has.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;
class TSpriteUnit;

class TStatDialog : public QDialog {
  Q_OBJECT

 public:
  // sprite is only read, when the dialog is shown; it must outlive the dialog.
  explicit TStatDialog(const TSpriteUnit& sprite, QWidget* parent = nullptr);

  QFrame* Bevel1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* WidthLabel;
  QLabel* HeightLabel;
  QLabel* DepthLabel;
  QLabel* NumLabel;
  QPushButton* OKBtn;

  // Fills the four value labels from the sprite and lays the dialog out around them.
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Layout();

  const TSpriteUnit& FSprite;
};
