// Mouse-move tips for the status bar.
#include "composer/shell/status_tips.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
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
  // A scrolled box (a multi-line text box, a list) takes the mouse on its viewport: the viewport
  // gives the box's tip.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) SetStatusTip(area->viewport(), tip);
}

QLabel* Caption(const char* text, QWidget* parent, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  label->adjustSize();
  SetStatusTip(label, "");
  return label;
}

}  // namespace songloom
