#include "app/panels/top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/scroll_strip.h"

namespace mosalint {
namespace {

struct ButtonSpec {
  const char* name;  // of the TopBarButton, for the objectName
  const char* toolTip;
  const char* icon;
};

constexpr std::array<ButtonSpec, kTopBarButtonCount> kButtons = {{
    {"NewCanvas", "New Canvas", "add_photo_alternate"},
    {"SaveProject", "Save Project", "save"},
    {"LoadProject", "Load Project", "folder_open"},
    {"ImportImage", "Import Image", "image"},
    {"ExportPng", "Export PNG", "download"},
    {"CheckerboardSettings", "Checkerboard Settings", "grid_on"},
    {"About", "About", "info_outline"},
}};

constexpr int kTitleInset = 16;
constexpr int kEndInset = 4;
// The file commands and the two about-the-editor buttons are set apart a little.
constexpr int kGroupGap = 8;

}  // namespace

QString TopBar::toolTipOf(TopBarButton which) {
  return QString::fromLatin1(kButtons[static_cast<size_t>(which)].toolTip);
}

const char* TopBar::iconOf(TopBarButton which) {
  return kButtons[static_cast<size_t>(which)].icon;
}

TopBar::TopBar(const Theme& theme, TopBarActions actions, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_actions(std::move(actions)) {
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
  row->addStretch(1);

  for (int i = 0; i < kTopBarButtonCount; ++i) {
    const auto which = static_cast<TopBarButton>(i);
    if (which == TopBarButton::CheckerboardSettings) row->addSpacing(kGroupGap);
    auto* button =
        new IconButton(theme, kButtons[i].icon, kIconSize, toolTipOf(which), m_row->contents());
    button->setObjectName(QStringLiteral("topBar.") + QString::fromLatin1(kButtons[i].name));
    // A click leaves the keyboard with the editor, whose shortcuts need it; Tab still reaches it.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QAbstractButton::clicked, this, [this, which] {
      if (m_actions.onPressed) m_actions.onPressed(which);
    });
    row->addWidget(button, 0, Qt::AlignVCenter);
    m_buttons[i] = button;
  }
}

void TopBar::setInput(const TopBarInput& input) {
  for (int i = 0; i < kTopBarButtonCount; ++i)
    m_buttons[i]->setEnabled(input.enabled[i]);
}

IconButton* TopBar::button(TopBarButton which) const {
  return m_buttons[static_cast<size_t>(which)];
}

void TopBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_theme.surface());
  painter.fillRect(QRect(0, height() - 1, width(), 1), m_theme.outlineVariant());
}

}  // namespace mosalint
