#include "host/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"
#include "app/settings/interface_scale.h"
#include "app/settings/setting_keys.h"
#include "app/settings/settings_store.h"
#include "app/widgets/accessible_role.h"

namespace mosalint {

MainWindow::MainWindow(const MainApp& app, QWidget* parent)
    : QWidget(parent), m_settings(app.settings()) {
  // A top-level QWidget is a nameless "client" to screen readers; this one is the window.
  setAccessibleRole(this, QAccessible::Window);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_homeScreen = app.build(this);
  layout->addWidget(m_homeScreen);
  setWindowTitle(m_homeScreen->windowTitle());
  connect(m_homeScreen, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
  move(kX, kY);
  resize(kWidth, kHeight);
  restorePlacement();
}

bool MainWindow::isReachable(const QRect& geometry, const QList<QRect>& screens) {
  constexpr int kTitleStrip = 20;
  constexpr int kReachableWidth = 100;
  const QRect top(geometry.x(), geometry.y(), geometry.width(), kTitleStrip);
  for (const QRect& screen : screens) {
    const QRect shown = top.intersected(screen);
    if (shown.width() >= kReachableWidth && shown.height() >= kTitleStrip) return true;
  }
  return false;
}

void MainWindow::restorePlacement() {
  const QRect remembered = m_settings.value(settings::windowGeometry);
  if (remembered.isEmpty()) return;
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens())
    screens.push_back(screen->availableGeometry());
  // A screen that has gone since (a laptop off its monitor) leaves the first place.
  if (!isReachable(remembered, screens)) return;
  setGeometry(remembered);
  m_maximized = m_settings.value(settings::windowMaximized);
  m_placed = true;
}

void MainWindow::rememberPlacement() {
  const bool maximized = isMaximized() || isFullScreen();
  const QRect normal = maximized ? normalGeometry() : geometry();
  if (normal.isValid()) m_settings.setValue(settings::windowGeometry, normal);
  m_settings.setValue(settings::windowMaximized, isMaximized());
}

WindowFrame MainWindow::startFrame() const {
  if (!m_placed) return {kX, kY, kWidth, kHeight};
  // Device-independent units times the interface's own factor are the system's 96-DPI units.
  const double factor = InterfaceScale::factorFor(100, qgetenv("QT_SCALE_FACTOR"));
  const QRect outer = frameGeometry();
  const auto scaled = [factor](int value) { return static_cast<int>(std::lround(value * factor)); };
  return {scaled(outer.x()), scaled(outer.y()), scaled(outer.width()), scaled(outer.height())};
}

bool MainWindow::createNative() {
  winId();
  return windowHandle() != nullptr && windowHandle()->handle() != nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_leaving || m_homeScreen->canLeaveDirectly()) {
    rememberPlacement();
    event->accept();
    return;
  }
  event->ignore();
  m_homeScreen->requestLeave([window = QPointer<MainWindow>(this)] {
    if (!window) return;
    window->m_leaving = true;
    window->close();
  });
}

void MainWindow::showWhenFirstFrameReady() {
  // Laid out at its size before the editor screen's first rebuild runs, so that the panels are
  // built once, in the arrangement they show: grabbing one pixel sends every widget its pending
  // resize and paints almost nothing.
  layout()->activate();
  grab(QRect(0, 0, 1, 1));
  // Work scheduled for after the first frame is queued already and runs before this; showing
  // polishes and lays out what it built before the window is mapped.
  QTimer::singleShot(0, this, [this] {
    if (m_maximized) {
      showMaximized();
    } else {
      show();
    }
  });
}

}  // namespace mosalint
