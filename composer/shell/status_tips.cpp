// Mouse-move tips for the status bar.
#include "composer/shell/status_tips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "composer/shell/shell_routines.h"

namespace songloom {

namespace {

class TipFilter final : public QObject {
 public:
  TipFilter(QWidget* widget, std::string tip) : QObject(widget), tip_(std::move(tip)) {}

 protected:
  // A move that a child passed on to its parent keeps the child's tip.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove &&
        !static_cast<QWidget*>(watched)->childAt(
            static_cast<QMouseEvent*>(event)->position().toPoint())) {
      StatusBar_ShowTip(tip_);
    }
    return false;
  }

 private:
  std::string tip_;
};

}  // namespace

void SetStatusTip(QWidget* widget, const std::string& tip) {
  widget->setMouseTracking(true);
  widget->installEventFilter(new TipFilter(widget, tip));
}

}  // namespace songloom
