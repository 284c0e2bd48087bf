// The progress window on the offscreen platform.
#include "shared_windows/status_frm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "tests/platform/ui/qt_test_app.h"

using namespace shared_windows;

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the widget. Returning true would swallow the paint that is
    // being counted.
    return false;
  }
};

TEST(Status_Frm, OneHiddenWindowWithItsDesignTexts) {
  QtTestApp app;
  Status_Frm& window = Status_Frm::Instance();
  // Repeated calls must give the same window, which is why the tests hold it by reference and do
  // not create or delete one.
  EXPECT_EQ(&window, &Status_Frm::Instance());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.Info_Lbl->text(), "Processing Music");
  EXPECT_EQ(window.Status_Txt->text(), "Status");
}

TEST(Status_Frm, ShowsHeadlineAndTakesTheFocus) {
  QtTestApp app;
  Status_Frm& window = Status_Frm::Instance();
  window.Show();
  EXPECT_TRUE(window.isVisible());
  // The focus goes to FocusPic and not to Status_Txt, a line edit that could otherwise take it.
  EXPECT_EQ(QApplication::focusWidget(), window.FocusPic);
  window.SetInfo("Decantor is extracting audio wave files");
  EXPECT_EQ(window.Info_Lbl->text(), "Decantor is extracting audio wave files");
  window.Hide();
  EXPECT_FALSE(window.isVisible());
}

TEST(Status_Frm, EveryStepIsPaintedBeforeTheCallerGoesOn) {
  QtTestApp app;
  Status_Frm& window = Status_Frm::Instance();
  window.Show();
  PaintCounter counter;
  window.Status_Txt->installEventFilter(&counter);
  for (int step = 1; step <= 20; ++step) {
    // Read anew for each step, so every step has to bring a paint of its own. A repaint that was
    // merely queued would not be delivered here, and the count would stay the same.
    const int before = counter.paints;
    const std::string text = " Step " + std::to_string(step);
    // No event loop runs between the steps.
    window.SetStatus(text);
    EXPECT_EQ(window.Status_Txt->text().toStdString(), text);
    // More than one paint per step is accepted; none is not.
    EXPECT_GT(counter.paints, before) << text;
  }
  window.Status_Txt->removeEventFilter(&counter);
}

TEST(Status_Frm, MouseMovesGiveTips) {
  QtTestApp app;
  Status_Frm& window = Status_Frm::Instance();
  std::vector<QString> tips;
  // The handler keeps a reference to the local list, so it is taken off at the end of the test,
  // before the list goes out of scope.
  window.SetTipHandler([&](const QString& tip) { tips.push_back(tip); });
  // The casts give the three pointers one common type, which the braced list needs. The window
  // itself comes last and must give an empty tip, clearing the previous one.
  for (QWidget* target :
       {static_cast<QWidget*>(window.Info_Lbl), static_cast<QWidget*>(window.Status_Txt),
        static_cast<QWidget*>(&window)}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the tips are complete after the loop without running an event
    // loop or moving a real pointer.
    QApplication::sendEvent(target, &move);
  }
  EXPECT_EQ(tips,
            (std::vector<QString>{"Current Process", "Current Status of current process", ""}));
  window.SetTipHandler(nullptr);
}

// The window opens centred over the window that is loading, never at the screen's corner over
// that window's menu; with no such window, centred on the screen.
TEST(Status_Frm, OpensCentredOverTheLoadingWindowOrTheScreen) {
  QtTestApp app;
  Status_Frm& window = Status_Frm::Instance();
  // The available area leaves out space reserved by the desktop, such as panels, so this centre
  // may differ from that of the full screen.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  window.Show();
  EXPECT_EQ(window.frameGeometry().center(), screen.center());
  window.Hide();

  QWidget loading;
  // Placed near the top left corner so that its centre can be told from the screen's.
  loading.setGeometry(screen.left() + 40, screen.top() + 60, 600, 400);
  loading.show();
  loading.activateWindow();
  // Activation is asynchronous. Showing the progress window earlier could find no active window
  // and centre it on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&loading));
  window.Show();
  EXPECT_EQ(window.frameGeometry().center(), loading.frameGeometry().center());
  // Leaves a picture in the temporary directory to look at; no expectation depends on it.
  window.grab().save(QDir::temp().filePath("status_frm.png"));
  window.Hide();
}

}  // namespace
