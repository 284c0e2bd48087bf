// Help pages: one HTML page per topic number in a help folder, shown in the help window, and
// the F1 key of every window opening the topic of the window it was pressed in.
#pragma once

#include <QString>
#include <string>

class QTextBrowser;
class QWidget;

namespace platform::ui {

// The property that holds a window's help topic (a number); a window without it, and without
// an ancestor that has it, gets the default topic.
inline constexpr char kHelpTopicProperty[] = "HelpContextID";

// Binds the help folder ("<folder>/<topic>.html") and the default topic of windows without one;
// the first binding installs the F1 handling for the whole application. An empty folder unbinds
// it: F1 then opens nothing.
void BindHelpFolder(const std::string& folder, int default_topic);

// Shows the topic's page in the help window, or a page saying that the topic is not available.
// Nothing while no folder is bound.
void ShowHelpTopic(int topic);

// A Help button: the F1 key pressed in the widget's window, which opens that window's topic.
void SendF1(QWidget* widget);

// The help window, made on first use (tests read what it shows); nullptr before.
QTextBrowser* HelpWindow();

}  // namespace platform::ui
