// The baseline for the start-up figures: a bare Qt window with one button, started and shown the
// way the game's window is.
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare window");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QPushButton("Close", &window));
  window.show();
  return app.exec();
}
