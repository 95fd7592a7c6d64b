// The alternative for start_bench: a bare Qt Widgets window of the editor's size, started and
// shown the way the editor's main() shows its window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.resize(1280, 720);
  window.show();
  return application.exec();
}
