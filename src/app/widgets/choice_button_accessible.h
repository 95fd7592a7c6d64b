#pragma once

// What assistive technology sees of a kit button that is one choice among several (a tool chip, a
// choice chip, a segment): a radio button, checked while chosen, whose one action is a press.
// Qt's own button interface would offer "Toggle", which flips the checked flag behind the owner's
// back; these buttons leave the choice to their owner, so a press here is a click, as a user's.
#include <QAccessibleWidget>

class QAbstractButton;

namespace mosalint {

class ChoiceButtonAccessible : public QAccessibleWidget {
 public:
  explicit ChoiceButtonAccessible(QAbstractButton* button);

  /// Makes every checkable kit button (MaterialButton) answer with this interface; once is
  /// enough, later calls do nothing.
  static void install();

  QString text(QAccessible::Text type) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QAbstractButton* button() const;
};

}  // namespace mosalint
