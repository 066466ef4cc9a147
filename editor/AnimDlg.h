#pragma once
// TAnimDialog: "Set Animation Delay", the delay between two cels of the animation preview and
// whether it plays once. The settings live for the program's run, shared with the main window.

#include "editor/OKCANCL1.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QScrollBar;

// Milliseconds between two cels of the preview (5..300), and whether it stops after the last cel.
extern std::int32_t AnimDelay;
extern bool AnimOnce;

class TAnimDialog : public TOKBottomDlg {
  Q_OBJECT

 public:
  explicit TAnimDialog(QWidget* parent = nullptr);

  QLabel* TimeLabel;
  QScrollBar* AnimScrollBar;
  QCheckBox* AnimCheckBox;
  QPushButton* HelpBtn;

  // The context number of the dialog's help page.
  static constexpr std::int32_t kHelpContext = 150;

  void FormShow();
  void AnimScrollBarChange();
  void OKBtnClick();
  void HelpBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
};
