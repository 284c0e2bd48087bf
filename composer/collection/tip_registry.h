// The status-bar tips of one window's controls: one table from control to tip and one event
// filter that shows a control's tip whenever the mouse moves over it.
#pragma once

#include <QObject>
#include <string>
#include <unordered_map>

class QWidget;

namespace songloom {

class TipRegistry final : public QObject {
 public:
  explicit TipRegistry(QObject* parent = nullptr) : QObject(parent) {}

  // From now on a mouse move over the control shows the tip; an empty tip clears the bar.
  void Set(QWidget* control, std::string tip);
  // The control's tip; nullptr for a control without one.
  const std::string* Tip(const QWidget* control) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unordered_map<const QObject*, std::string> tips_;
};

}  // namespace songloom
