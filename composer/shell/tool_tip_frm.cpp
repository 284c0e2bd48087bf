// The picture buttons' tip window.
#include "composer/shell/tool_tip_frm.h"

#include <QLabel>
#include <algorithm>

namespace songloom {

namespace {

// Sizes a one-label tip window to its text and places it near the cursor. Prepare must size the
// window before moving it, because the position depends on that size; showing it is left to the
// caller.
constexpr int kBelowCursor = 25;

}  // namespace

QPoint ToolTipPosition(QPoint cursor, QSize tip, QSize screen) {
  int left = cursor.x();
  // On a screen 1920 wide, a tip 100 wide with the cursor at 1900 would end at 2000, so left
  // becomes 1820.
  if (left + tip.width() > screen.width()) left = screen.width() - tip.width();
  int top = cursor.y() + kBelowCursor;
  if (top + tip.height() > screen.height()) top = screen.height() - tip.height();
  return {left, top};
}

ToolTipFrm::ToolTipFrm()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
  setObjectName("ToolTipFrm");
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Closing the window only hides it, so the same object can be prepared again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  ToolTipLbl = new QLabel("Tip", this);
  ToolTipLbl->setObjectName("ToolTipLbl");
  ToolTipLbl->setStyleSheet(
      "QLabel { background: #ffffe1; color: black; border: 1px solid #767676; padding: 1px 3px; }");
  ToolTipLbl->adjustSize();
  resize(ToolTipLbl->size());
}

void ToolTipFrm::Prepare(const std::string& tip, QPoint cursor, QSize screen) {
  ToolTipLbl->setText(QString::fromStdString(tip + " "));
  ToolTipLbl->adjustSize();
  resize(ToolTipLbl->size());
  move(ToolTipPosition(cursor, size(), screen));
}

}  // namespace songloom
