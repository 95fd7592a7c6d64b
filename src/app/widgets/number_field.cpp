/*
 * Keeps what is typed to digits that can still become a number in a range, and turns that text
 * back into a number. The validator's verdict decides both which edits a field refuses and whether
 * value() has an answer. Numbers set by code or by the arrow keys go through setValue(), which
 * clamps them before they become text.
 */
#include "app/widgets/number_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace mosalint {
namespace {

// ASCII digits whose number is at most highest; a number below lowest (or none yet) is still
// being typed.
class RangeDigits : public QValidator {
 public:
  RangeDigits(int lowest, int highest, QObject* parent)
      : QValidator(parent),
        m_lowest(lowest),
        m_highest(highest),
        m_digits(static_cast<int>(QString::number(highest).size())) {}

  State validate(QString& input, int&) const override {
    if (input.isEmpty()) return Intermediate;
    // Length counts leading zeros too: with highest 255 three digits fit, so "0255" is refused
    // although its number is in range.
    if (input.size() > m_digits) return Invalid;
    for (const QChar c : input)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
    const int number = input.toInt();
    if (number > m_highest) return Invalid;
    // For 16 to 512, "5" stays as unfinished, "51" is acceptable and "513" was already refused
    // above.
    return number < m_lowest ? Intermediate : Acceptable;
  }

 private:
  int m_lowest;
  int m_highest;
  int m_digits;
};

}  // namespace

NumberField::NumberField(const Theme& theme, const QString& label, const QColor& background,
                         int lowest, int highest, int value, QWidget* parent)
    : TextField(theme, label, background, parent), m_lowest(lowest), m_highest(highest) {
  edit()->setValidator(new RangeDigits(lowest, highest, edit()));
  edit()->setAccessibleDescription(QStringLiteral("%1 to %2").arg(lowest).arg(highest));
  setValue(value);
}

std::optional<int> NumberField::value() const {
  if (!edit()->hasAcceptableInput()) return std::nullopt;
  return text().toInt();
}

void NumberField::setValue(int value) {
  setText(QString::number(std::clamp(value, m_lowest, m_highest)));
}

void NumberField::step(int by) {
  // An empty field, or one below the range, steps from the range's bottom.
  const int from = value().value_or(m_lowest - (by > 0 ? by : 0));
  // In an empty field for 16 to 512, Up starts at 15 and shows 16; Down starts at 16 and is
  // clamped back to 16.
  setValue(from + by);
  edit()->selectAll();
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrows on the numeric keypad carry KeypadModifier; arrows with Shift, Ctrl or Alt go on to
    // the base class.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Up) {
        step(1);
        return true;
      }
      if (key->key() == Qt::Key_Down) {
        step(-1);
        return true;
      }
    }
  }
  return TextField::eventFilter(watched, event);
}

}  // namespace mosalint
