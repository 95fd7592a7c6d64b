/*
 * Builds the widgets that dialogs have in common and turns typed canvas sizes into numbers. The
 * widgets are made without a parent argument, so the caller has to put them into a layout or
 * dialog that takes them over. Nothing here keeps state between calls.
 */
#include "app/dialogs/dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/theme/theme.h"
#include "app/widgets/number_field.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/text_field.h"
#include "core/project/project.h"
#include "interchange/animation_export.h"

namespace mosalint {

// Zero margins replace the style's defaults, so gaps come only from spacing and from what the
// caller adds. The layout belongs to content and goes with it.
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
  // Only the preferred width is replaced; the height still follows from the layout. As this is a
  // hint and not a fixed width, a parent layout may make the box narrower.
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

NumberField* exportScaleField(const Theme& theme) {
  auto* field = new NumberField(theme, QStringLiteral("Scale"), theme.surfaceContainerHigh(), 1,
                                AnimationExportOptions::kMaxScale, 1);
  field->setSuffix(QStringLiteral("\u00D7"));
  return field;
}

QLabel* exportSizeLine(const Theme& theme) {
  QLabel* line =
      dialogLine(QString(), theme.monospaceFont(Theme::kBodySmall, QFont::Bold), theme.primary());
  line->setObjectName("exportSize");
  return line;
}

// Without a size an en dash stands in for the numbers, so the line does not go blank.
void showExportSize(QLabel* line, std::optional<QSize> size) {
  line->setText(size ? QStringLiteral("Output: ") + sizeText(size->width(), size->height())
                     : QStringLiteral("Output: \u2013"));
}

void focusField(TextField* field) {
  field->edit()->setFocus(Qt::OtherFocusReason);
  field->edit()->selectAll();
}

CanvasSizeFields addCanvasSizeFields(const Theme& theme, QVBoxLayout* column) {
  constexpr int kTimesSize = 18;
  constexpr int kHintSize = 11;
  auto* fields = new QHBoxLayout;
  fields->setSpacing(8);
  const QColor around = theme.surfaceContainerHigh();
  const CanvasSizeFields made{new TextField(theme, QStringLiteral("Width"), around),
                              new TextField(theme, QStringLiteral("Height"), around)};
  // Equal stretch on the two fields, and none on the sign between them, shares the free width
  // evenly.
  fields->addWidget(made.width, 1);
  fields->addWidget(dialogLine(QStringLiteral("\u00D7"), theme.font(kTimesSize), theme.onSurface()),
                    0, Qt::AlignVCenter);
  fields->addWidget(made.height, 1);
  column->addLayout(fields);
  column->addSpacing(8);
  column->addWidget(dialogLine(QStringLiteral("Max: 2048\u00D72048"), theme.font(kHintSize),
                               theme.onSurfaceVariant()));
  return made;
}

// toInt() clears ok for empty text, stray characters and overflow, and the range check does the
// rest: 64 with blanks around it gives 64, while 0, 12.5 and an empty field give nothing.
std::optional<int> parseCanvasSide(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok || value < 1 || value > Project::kMaxSize) return std::nullopt;
  return value;
}

}  // namespace mosalint
