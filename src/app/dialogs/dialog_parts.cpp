#include "app/dialogs/dialog_parts.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/theme/theme.h"
#include "app/widgets/plain_label.h"
#include "core/project/project.h"

namespace mosalint {

DialogColumn dialogColumn(int spacing) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return {content, column};
}

QLabel* dialogLine(const QString& text, const QFont& font, const QColor& color) {
  return plainLabel(text, font, color);
}

QLabel* dialogCaption(const Theme& theme, const QString& text, int pixelSize) {
  return dialogLine(text, theme.font(pixelSize, QFont::Bold), theme.onSurface());
}

namespace {

class PreferredWidth : public QWidget {
 public:
  explicit PreferredWidth(int width) : m_width(width) {}
  QSize sizeHint() const override { return QSize(m_width, QWidget::sizeHint().height()); }

 private:
  int m_width;
};

}  // namespace

QWidget* withPreferredWidth(QWidget* content, int width) {
  auto* box = new PreferredWidth(width);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content);
  return box;
}

std::optional<int> parseCanvasSide(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok || value < 1 || value > Project::kMaxSize) return std::nullopt;
  return value;
}

}  // namespace mosalint
