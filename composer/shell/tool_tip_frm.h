// The picture buttons' tip window: one label sized to its text, shown on top of every window
// without taking the focus.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <string>

class QLabel;

namespace songloom {

// Where the tip goes: at the cursor, 25 pixels lower, moved back inside the screen's right and
// bottom edges.
QPoint ToolTipPosition(QPoint cursor, QSize tip, QSize screen);

class ToolTipFrm final : public QWidget {
 public:
  ToolTipFrm();

  // The caption (the tip followed by one blank), the window sized to the label, placed for the
  // cursor on a screen of that size. The window is not shown.
  void Prepare(const std::string& tip, QPoint cursor, QSize screen);

  QLabel* ToolTipLbl;
};

}  // namespace songloom
