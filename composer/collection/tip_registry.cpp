// Status-bar tips of one window.
#include "composer/collection/tip_registry.h"

#include <QEvent>
#include <QWidget>

#include "composer/shell/shell_routines.h"

namespace songloom {

// Keeps one tip per control and watches the controls' mouse moves, dropping an entry when its
// control is destroyed.
void TipRegistry::Set(QWidget* control, std::string tip) {
  // True only for a new control; setting a tip again replaces the text without connecting a second
  // time.
  if (tips_.insert_or_assign(control, std::move(tip)).second) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this, control] { tips_.erase(control); });
  }
}

const std::string* TipRegistry::Tip(const QWidget* control) const {
  const auto found = tips_.find(control);
  return found == tips_.end() ? nullptr : &found->second;
}

bool TipRegistry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    const auto found = tips_.find(watched);
    if (found != tips_.end()) StatusBar_ShowTip(found->second);
  }
  // Lets the event go on to the control, which still needs its mouse moves.
  return false;
}

}  // namespace songloom
