// The status-bar tips of the composer's controls: a mouse move over a control writes its tip.
#pragma once

#include <string>

class QWidget;

namespace songloom {

// From now on every mouse move over the widget (mouse tracking is switched on) calls
// StatusBar_ShowTip with the tip; an empty tip clears the tip panel.
void SetStatusTip(QWidget* widget, const std::string& tip);

}  // namespace songloom
