/*
 * Gives each painted menu entry an accessible interface of its own, although no widget stands
 * behind it. PopupMenuAccessible makes these on demand and keeps their Qt ids in the order of the
 * entries. An entry's interface holds just a guarded pointer and an index and reads label, state
 * and rectangle from the menu when asked. A press goes back through the menu's choose().
 */
#include "app/widgets/popup_menu_accessible.h"

#include <QWindow>

#include "app/widgets/popup_menu.h"

namespace mosalint {

// One entry of the menu, by its index; it has no object of its own.
class PopupMenuAccessible::Entry : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  Entry(PopupMenu* menu, int index) : m_menu(menu), m_index(index) {}

  bool isValid() const override {
    // Assistive technology may hold the interface longer than the menu lives; the guarded pointer
    // is null by then.
    return m_menu && m_index < static_cast<int>(m_menu->entries().size());
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_menu ? m_menu->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return m_menu ? QAccessible::queryAccessibleInterface(m_menu) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text type) const override {
    if (!isValid()) return QString();
    switch (type) {
      case QAccessible::Name:
        return entry().label;
      case QAccessible::Accelerator:
        return entry().shortcut;
      default:
        return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect box = m_menu->entryRect(m_index);
    // entryRect() answers in the menu's coordinates, while accessibility rectangles are in screen
    // coordinates.
    return QRect(m_menu->mapToGlobal(box.topLeft()), box.size());
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid() || !m_menu->isOpen()) {
      // The menu object exists before it opens and for a while after it ends; its entries are
      // reported as invisible then.
      state.invisible = true;
      return state;
    }
    state.focusable = entry().enabled;
    // The menu widget holds the real focus; the entry that is current in it is reported as the
    // focused one.
    state.focused = m_menu->hasFocus() && m_menu->currentIndex() == m_index;
    state.disabled = !entry().enabled;
    // Entries have no separate mark for being checkable, so an unchecked one is reported as a
    // plain item.
    state.checkable = entry().checked;
    state.checked = entry().checked;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the caller takes the void pointer for the action base, which lies at
    // another address than the first base.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override {
    return isValid() && entry().enabled ? QStringList{pressAction()} : QStringList();
  }
  void doAction(const QString& actionName) override {
    // choose() itself ignores a disabled entry or a menu that is not open.
    if (actionName == pressAction() && isValid()) m_menu->choose(m_index);
  }
  QStringList keyBindingsForAction(const QString& actionName) const override {
    if (actionName != pressAction() || !isValid() || entry().shortcut.isEmpty()) return {};
    return {entry().shortcut};
  }

 private:
  const PopupMenu::Entry& entry() const {
    return m_menu->entries()[static_cast<std::size_t>(m_index)];
  }

  QPointer<PopupMenu> m_menu;
  int m_index;
};

PopupMenuAccessible::PopupMenuAccessible(PopupMenu* menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

PopupMenuAccessible::~PopupMenuAccessible() {
  // The entries have no QObject whose end would remove them from Qt's registry, so they are
  // removed here by id.
  for (const QAccessible::Id id : m_entryIds)
    QAccessible::deleteAccessibleInterface(id);
}

PopupMenu* PopupMenuAccessible::menu() const {
  // Holds because the constructor accepts nothing but a PopupMenu.
  return static_cast<PopupMenu*>(widget());
}

int PopupMenuAccessible::childCount() const {
  return static_cast<int>(menu()->entries().size());
}

QAccessibleInterface* PopupMenuAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Fills every gap up to index: asking first for entry 3 makes 0 to 3. An id's position thus
  // equals its entry's index, which indexOfChild() relies on.
  while (static_cast<int>(m_entryIds.size()) <= index) {
    m_entryIds.push_back(QAccessible::registerAccessibleInterface(
        new Entry(menu(), static_cast<int>(m_entryIds.size()))));
  }
  return QAccessible::accessibleInterface(m_entryIds[static_cast<std::size_t>(index)]);
}

int PopupMenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (std::size_t i = 0; i < m_entryIds.size(); ++i) {
    if (QAccessible::accessibleInterface(m_entryIds[i]) == child) return static_cast<int>(i);
  }
  return -1;
}

QAccessibleInterface* PopupMenuAccessible::childAt(int x, int y) const {
  const QPoint inMenu = menu()->mapFromGlobal(QPoint(x, y));
  for (int i = 0; i < childCount(); ++i) {
    if (menu()->entryRect(i).contains(inMenu)) return child(i);
  }
  return nullptr;
}

QAccessibleInterface* PopupMenuAccessible::focusChild() const {
  const int current = menu()->currentIndex();
  // Otherwise the base class answers, as no entry is current.
  if (menu()->hasFocus() && current >= 0) return child(current);
  return QAccessibleWidget::focusChild();
}

}  // namespace mosalint
