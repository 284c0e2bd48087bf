// The composer's help binding.
#include "composer/shell/help_binding.h"

#include <QWidget>

#include "platform/files.h"
#include "platform/ui/help_window.h"

namespace songloom {

using namespace platform;

void Help_Init() {
  // The program's name is part of the path, so the help folder must be renamed along with the
  // program.
  ui::BindHelpFolder(ProgramFolder() + "/help/" + ProgramName(), kHelpContentsTopic);
}

void Help_Close() {
  ui::BindHelpFolder("", kHelpContentsTopic);
}

void SendF1(QWidget* widget) {
  // The ui:: prefix is needed: without it this function would call itself endlessly.
  ui::SendF1(widget);
}

void Help_ShowTopic(int topic) {
  ui::ShowHelpTopic(topic);
}

}  // namespace songloom
