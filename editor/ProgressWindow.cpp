#include "editor/ProgressWindow.h"

#include <QProgressDialog>

namespace {

// The bar counts in thousandths, so totals beyond the int range still move it smoothly.
constexpr int kSteps = 1000;
// Work done within this time never shows the bar.
constexpr int kShowAfterMs = 400;

}  // namespace

TProgressWindow::TProgressWindow(QWidget* owner, const QString& label)
    : FDialog(std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, kSteps, owner)) {
  FDialog->setObjectName(QStringLiteral("ProgressWindow"));
  FDialog->setWindowTitle(QStringLiteral("Celwright"));
  FDialog->setWindowModality(Qt::WindowModal);
  FDialog->setMinimumDuration(kShowAfterMs);
  FDialog->setAutoClose(false);
  FDialog->setAutoReset(false);
  FDialog->setValue(0);
}

TProgressWindow::~TProgressWindow() = default;

void TProgressWindow::Step(std::int64_t done, std::int64_t total) {
  const std::int64_t value = total > 0 ? done * kSteps / total : 0;
  // Once shown, the window-modal bar handles the pending events (its Cancel button among them)
  // as it moves; the main window takes no input meanwhile.
  FDialog->setValue(static_cast<int>(value));
}

bool TProgressWindow::Cancelled() { return FDialog->wasCanceled(); }
