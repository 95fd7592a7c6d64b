/*
 * Builds the bar once, in the constructor, from the command groups it is given; setInput
 * afterwards switches the buttons on or off and keeps the records from which the More menu is
 * filled when it opens. A click on a command's button and a choice in the menu end in the same
 * onPressed callback. Everything is matched by index, so the records of an input must follow the
 * order of the constructor's groups.
 */
#include "app/panels/top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/scroll_strip.h"

namespace mosalint {
namespace {

constexpr int kTitleInset = 16;
constexpr int kEndInset = 4;
constexpr int kGroupGap = 8;

}  // namespace

TopBar::TopBar(const Theme& theme, const TopBarGroups& groups, const TopBarGroups& more,
               TopBarActions actions, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_actions(std::move(actions)) {
  // Flattens the groups into two parallel lists: {A, B} and {C} become the commands A, B, C with
  // the group starts true, false, true. An empty group leaves no trace.
  for (const std::vector<CommandId>& group : more) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      m_moreCommands.push_back(group[i]);
      m_moreGroupStarts.push_back(i == 0);
    }
  }
  setObjectName("topBar");
  setFixedHeight(kHeight);
  auto* layout = new QHBoxLayout(this);
  // The bottom line stays clear of the row.
  layout->setContentsMargins(0, 0, 0, 1);
  layout->setSpacing(0);
  m_row = new ScrollStrip(Qt::Horizontal, theme.surface(), this);
  layout->addWidget(m_row);

  QBoxLayout* row = m_row->row();
  row->setContentsMargins(kTitleInset, 0, kEndInset, 0);
  auto* title = new QLabel(QStringLiteral("Mosalint"), m_row->contents());
  title->setObjectName("topBar.title");
  title->setTextFormat(Qt::PlainText);
  title->setFont(theme.font(Theme::kTitleMedium, QFont::Medium));
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, theme.onSurface());
  title->setPalette(palette);
  row->addWidget(title, 0, Qt::AlignVCenter);
  row->addSpacing(24);
  // Takes up the spare width, which keeps the buttons at the right end while the title stays at
  // the left.
  row->addStretch(1);

  for (std::size_t group = 0; group < groups.size(); ++group) {
    if (group > 0) row->addSpacing(kGroupGap);
    for (const CommandId command : groups[group]) {
      const CommandInfo& info = commandInfo(command);
      IconButton* button = addButton(info.icon, info.label, info.name);
      connect(button, &QAbstractButton::clicked, this, [this, command] {
        if (m_actions.onPressed) m_actions.onPressed(command);
      });
      m_commands.push_back(command);
      m_buttons.push_back(button);
    }
  }
  if (!m_moreCommands.empty()) {
    row->addSpacing(kGroupGap);
    m_moreButton =
        addButton(QStringLiteral("more_vert"), QStringLiteral("More"), QStringLiteral("More"));
    connect(m_moreButton, &QAbstractButton::clicked, this, [this] { openMoreMenu(); });
  }
}

// Appends to the end of the row, so the order of calls, and of the spacings added between them, is
// the order on screen.
IconButton* TopBar::addButton(const QString& icon, const QString& label, const QString& name) {
  auto* button = new IconButton(m_theme, icon.toStdString(), kIconSize, label, m_row->contents());
  button->setObjectName(QStringLiteral("topBar.") + name);
  // A click leaves the keyboard with the editor, whose shortcuts need it; Tab still reaches it.
  button->setFocusPolicy(Qt::TabFocus);
  m_row->row()->addWidget(button, 0, Qt::AlignVCenter);
  return button;
}

void TopBar::openMoreMenu() {
  // m_menu is a QPointer and turns null by itself when the menu is destroyed; as long as the menu
  // object exists, another click makes no second one.
  if (m_menu) return;
  std::vector<PopupMenu::Entry> entries;
  entries.reserve(m_moreCommands.size());
  for (std::size_t i = 0; i < m_moreCommands.size(); ++i) {
    // Until the first input, every command shows as it is in the table, enabled.
    const CommandRecord record = i < m_input.more.size()
                                     ? m_input.more[i]
                                     : CommandRecord{&commandInfo(m_moreCommands[i]), true, false};
    PopupMenu::Entry entry = menuEntry(record);
    entry.startsGroup = m_moreGroupStarts[i];
    entries.push_back(std::move(entry));
  }
  m_menu = new PopupMenu(m_theme, m_moreButton, std::move(entries));
  // The loop above adds one entry per command and skips none, so the index of the chosen entry is
  // also its index in m_moreCommands.
  m_menu->setOnChosen([this](int index) {
    if (m_actions.onPressed) m_actions.onPressed(m_moreCommands[static_cast<std::size_t>(index)]);
  });
  // Opened from the keyboard (the button has the focus only by Tab), the keyboard goes on in the
  // menu from its first entry.
  m_menu->open(m_moreButton->hasFocus());
}

PopupMenu::Entry TopBar::menuEntry(const CommandRecord& record) {
  return PopupMenu::Entry{record.info->label, record.shortcutText(),
                          record.info->icon.toStdString(), record.enabled, record.checked};
}

PopupMenu* TopBar::openMenu() const {
  return m_menu && m_menu->isOpen() ? m_menu.data() : nullptr;
}

// Buttons beyond the end of the input's list keep their state, and surplus records are ignored.
// The menu's entries are built when it opens, so a new input does not reach a menu that is already
// open.
void TopBar::setInput(const TopBarInput& input) {
  if (input == m_input) return;
  m_input = input;
  for (std::size_t i = 0; i < m_buttons.size() && i < input.buttons.size(); ++i)
    m_buttons[i]->setEnabled(input.buttons[i].enabled);
}

// For a command placed in the bar twice, this finds the first of its buttons.
IconButton* TopBar::button(CommandId command) const {
  for (std::size_t i = 0; i < m_commands.size(); ++i)
    if (m_commands[i] == command) return m_buttons[i];
  return nullptr;
}

void TopBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_theme.surface());
  painter.fillRect(QRect(0, height() - 1, width(), 1), m_theme.outlineVariant());
}

}  // namespace mosalint
