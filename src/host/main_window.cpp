#include "host/main_window.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"
#include "app/widgets/accessible_role.h"

namespace mosalint {

MainWindow::MainWindow(const MainApp& app, QWidget* parent) : QWidget(parent) {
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
}

bool MainWindow::createNative() {
  winId();
  return windowHandle() != nullptr && windowHandle()->handle() != nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_leaving || m_homeScreen->canLeaveDirectly()) {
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
  QTimer::singleShot(0, this, [this] {
    layout()->activate();
    grab();  // the first frame: polish, layout, the first build of the canvas area
    // Work scheduled for after the first frame is queued already and runs before this.
    QTimer::singleShot(0, this, [this] { show(); });
  });
}

}  // namespace mosalint
