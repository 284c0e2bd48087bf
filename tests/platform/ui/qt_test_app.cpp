// The QApplication of the window tests.
#include "tests/platform/ui/qt_test_app.h"

#include <QTextBrowser>
#include <QTimer>
#include <cstdlib>

#include "platform/ui/help_window.h"

QtTestApp::QtTestApp() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  app_ = std::make_unique<QApplication>(argc_, argv_);
}

// The help window lives as long as its application, and no longer: the next test's
// application opens its own.
QtTestApp::~QtTestApp() {
  delete platform::ui::HelpWindow();
}

void WhenModalOpens(std::function<void(QWidget*)> answer) {
  // The application owns the timer: one whose modal never opened, or whose deletion is still
  // pending when the test ends, goes with it instead of outliving it.
  auto* timer = new QTimer(qApp);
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
