#pragma once

// What assistive technology sees of a PopupMenu, whose entries are painted rather than widgets: a
// popup menu named as its anchor, holding one menu item per entry (its label, the keys that also
// run it, disabled or checked as shown, focused while the keyboard is on it) whose press chooses
// it as a click does.
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

namespace mosalint {

class PopupMenu;

class PopupMenuAccessible : public QAccessibleWidget {
 public:
  explicit PopupMenuAccessible(PopupMenu* menu);
  ~PopupMenuAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  class Entry;

  PopupMenu* menu() const;

  // The entries' interfaces, made when first asked for and registered with Qt; ids by index.
  mutable std::vector<QAccessible::Id> m_entryIds;
};

}  // namespace mosalint
