// The status-bar tips of the composer's controls: a mouse move over a control writes its tip.
#pragma once

#include <string>

class QLabel;
class QWidget;

namespace songloom {

// From now on every mouse move over the widget (mouse tracking is switched on) calls
// StatusBar_ShowTip with the tip; an empty tip clears the tip panel.
void SetStatusTip(QWidget* widget, const std::string& tip);

// A caption of a dialog, sized to its text at (x, y); it clears the tip panel.
QLabel* Caption(const char* text, QWidget* parent, int x, int y);

}  // namespace songloom
