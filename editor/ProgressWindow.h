#pragma once
// The editor's side of long work (cutting a big sheet, writing one, resizing many cels): a
// progress bar with a Cancel button over the main window. It shows itself only when the work
// lasts long enough to be worth watching, and keeps the window answering meanwhile. Keep it for
// the work alone: a message box shown while it lives would let it pop up over the box.

#include "io/Progress.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

class TProgressWindow final : public TProgress {
 public:
  TProgressWindow(QWidget* owner, const QString& label);
  ~TProgressWindow() override;
  TProgressWindow(const TProgressWindow&) = delete;
  TProgressWindow& operator=(const TProgressWindow&) = delete;

  void Step(std::int64_t done, std::int64_t total) override;
  bool Cancelled() override;

  // The bar itself, for tests that press its Cancel button.
  QProgressDialog& Dialog() { return *FDialog; }

 private:
  std::unique_ptr<QProgressDialog> FDialog;
};
