#pragma once

// A text field for a whole number within a range: it takes digits only and never holds a number
// above the range's top (a key that would make one is refused), Up and Down step the number by
// one within the range, and value() answers only for a number within it.
#include <QColor>
#include <QString>
#include <optional>

#include "app/widgets/text_field.h"

namespace mosalint {

class NumberField : public TextField {
 public:
  /// A field for lowest to highest (0 <= lowest <= highest), holding value; theme must outlive
  /// the field.
  NumberField(const Theme& theme, const QString& label, const QColor& background, int lowest,
              int highest, int value, QWidget* parent = nullptr);

  int lowest() const { return m_lowest; }
  int highest() const { return m_highest; }
  /// The number shown, when it is within the range; nothing for an empty field or one below it.
  std::optional<int> value() const;
  /// Shows value brought within the range.
  void setValue(int value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void step(int by);

  int m_lowest;
  int m_highest;
};

}  // namespace mosalint
