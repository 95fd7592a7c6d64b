#include "host/main_window.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "app/screens/home_screen.h"
#include "app/screens/main_app.h"

namespace mosalint {

MainWindow::MainWindow(const MainApp& app, QWidget* parent) : QWidget(parent) {
  setWindowTitle(QString::fromLatin1(kTitle));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_homeScreen = app.build(this);
  layout->addWidget(m_homeScreen);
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
    // The first frame laid out, polished and fitted, yet painted only once it shows: grabbing
    // one pixel sends every widget its pending resize and polish, and paints almost nothing
    // (a whole frame painted off-screen cost more than the rest of the start).
    grab(QRect(0, 0, 1, 1));
    // Work scheduled for after the first frame is queued already and runs before this.
    QTimer::singleShot(0, this, [this] { show(); });
  });
}

}  // namespace mosalint
