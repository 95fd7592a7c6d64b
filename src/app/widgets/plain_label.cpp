/*
 * Builds labels that show their text literally, and words sizes and frame counts for display.
 */
#include "app/widgets/plain_label.h"

#include <QLabel>

namespace mosalint {

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // QLabel's default format guesses from the text, so a name with tags in it could be rendered as
  // markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

QString sizeText(int width, int height) {
  return QStringLiteral("%1\u00D7%2").arg(width).arg(height);
}

QString frameCountText(int count) {
  return count == 1 ? QStringLiteral("1 frame") : QStringLiteral("%1 frames").arg(count);
}

}  // namespace mosalint
