#pragma once
// TPicChoiceDlg, "Choose Export Format": the picture format a sheet export writes, PCX (item 0,
// preselected) or BMP (item 1), in the order of the export formats' table.

#include "editor/OKCANCL1.h"

#include <cstdint>

class QButtonGroup;
class QGroupBox;

class TPicChoiceDlg : public TOKBottomDlg {
  Q_OBJECT

 public:
  explicit TPicChoiceDlg(QWidget* parent = nullptr);

  QGroupBox* BMPGroup;
  QPushButton* HelpBtn;

  // The selected item of BMPGroup: 0 PCX, 1 BMP.
  std::int32_t Choice() const;
  void SelectChoice(std::int32_t item);

  // Opens the help at the dialog's help context, which is 0: none of its own.
  void HelpBtnClick();

  static constexpr std::int32_t kHelpContext = 0;

 private:
  QButtonGroup* FItems;
};
