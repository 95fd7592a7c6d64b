#pragma once

// What assistive technology sees of a kit button (MaterialButton): a push button named by its
// text (or its accessible name) whose action is a press; or, when it is checkable (a tool chip, a
// choice chip, a segment: one choice among several), a radio button, checked while chosen.
// Qt's own button interface would offer such a button "Toggle", which flips the checked flag
// behind the owner's back; these buttons leave the choice to their owner, so a press here is a
// click, as a user's. The interface asks the button each time, so it is right however early it
// was made (Qt makes one as soon as a button's text is set).
#include <QAccessibleWidget>

class QAbstractButton;

namespace mosalint {

class MaterialButtonAccessible : public QAccessibleWidget {
 public:
  explicit MaterialButtonAccessible(QAbstractButton* button);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text type) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QAbstractButton* button() const;
};

}  // namespace mosalint
