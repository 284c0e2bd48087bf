// The skin tests' picture store.
#include "tests/composer/skin/skin_test_store.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "tests/common/suite_variable.h"

// Loads the drawn pictures from the suite's binary folder and opens a host window for the
// controls; mouse events are built by hand so that their positions can be fractional.
std::string TestSkinFolder() {
  return SuiteVariable("SUITE_BIN_DIR") + "/skin";
}

songloom::ImageProcessFrm& LoadTestStore(int32_t bits_per_pixel) {
  return songloom::ImageProcessFrm::Load(bits_per_pixel, TestSkinFolder());
}

void SkinHostTest::SetUp() {
  LoadTestStore();
  host.resize(400, 300);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
}

void SendMouse(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButton button) {
  // A release leaves no button held, while a move reports the held button but none as its cause.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, position, widget->mapToGlobal(position),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
