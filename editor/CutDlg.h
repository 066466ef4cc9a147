#pragma once
// TCutDialog, "Cut Sprites": shows the grid of cel-sized cells a picture holds and asks for the
// first cell (1-based row and column), how many cells to take and whether the picture's palette
// becomes the editor's. The dialog is 313 x 151 and grows wider only when the font's captions
// need the room. OK is refused, with a message and the dialog left open, while a field is
// not a whole number or the start row or column is below 1.

#include "io/PictureImport.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class TPrompts;

class TCutDialog : public QDialog {
  Q_OBJECT

 public:
  // grid gives the Rows and Columns labels; Use Bitmap Palette is offered for 8-bit sprites only.
  TCutDialog(TPrompts& prompts, const TSheetGrid& grid, std::int32_t depth,
             QWidget* parent = nullptr);

  QFrame* Bevel1;
  QLabel* Label1;
  QLabel* RowLabel;
  QLabel* Label2;
  QLabel* ColLabel;
  QLabel* Label3;
  QLineEdit* RowEdit;
  QLabel* Label4;
  QLineEdit* ColEdit;
  QLabel* Label5;
  QLineEdit* NumEdit;
  QCheckBox* PalCheckBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // The request OK closed the dialog with; the dialog keeps it once accepted.
  const TCutRequest& AcceptedRequest() const { return FAccepted; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Layout();
  // The three fields and the check box as a request. A refusal names the field and why.
  TIoResult Request(TCutRequest& request) const;

  TPrompts& FPrompts;
  TSheetGrid FGrid;
  TCutRequest FAccepted;
};
