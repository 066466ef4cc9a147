/*
 * Makes named labels, bold on request, and measures a label's text in its own font, so that
 * dialogs can size their columns to their captions.
 */
#include "editor/DialogLabels.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

int TextWidth(const QLabel* label) {
  return QFontMetrics(label->font()).horizontalAdvance(label->text());
}
