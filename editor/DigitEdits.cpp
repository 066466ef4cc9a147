#include "editor/DigitEdits.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

const QRegularExpression kDigits(QStringLiteral("[0-9]{0,9}"));

// Hands the keys typed into one edit to its key handler; it belongs to the edit.
class TDigitKeyFilter : public QObject {
 public:
  TDigitKeyFilter(QLineEdit& edit, void (*keyPress)(QChar& key))
      : QObject(&edit), FKeyPress(keyPress) {
    edit.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Shortcuts such as Ctrl+C carry control characters; only printable ones are filtered.
    if (text.size() != 1 || !(text[0].isPrint() || text[0] == QChar(u'\b'))) return false;
    QChar key = text[0];
    FKeyPress(key);
    return key.isNull();
  }

 private:
  void (*FKeyPress)(QChar& key);
};

}  // namespace

void AcceptDigitsOnly(QLineEdit& edit, void (*keyPress)(QChar& key)) {
  edit.setValidator(new QRegularExpressionValidator(kDigits, &edit));
  new TDigitKeyFilter(edit, keyPress);
}
