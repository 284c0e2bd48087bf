// The QApplication of the window tests.
#include "tests/platform/ui/qt_test_app.h"

#include <QTimer>
#include <cstdlib>

QtTestApp::QtTestApp() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  app_ = std::make_unique<QApplication>(argc_, argv_);
}

QtTestApp::~QtTestApp() = default;

void WhenModalOpens(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start();
}
