// The main window's Help menu: help topics, web pages, the readme file and the About box.
#include <QAction>
#include <QMenu>

#include "composer/shell/about_frm.h"
#include "composer/shell/help_binding.h"
#include "composer/shell/mother_frm.h"
#include "platform/files.h"
#include "platform/program_start.h"

namespace songloom {

using namespace platform;

// Index is the number the menu table gives each "Help_Mnu" row, so a new row there needs a case
// here. Numbers without a case do nothing.
void Mother_Frm::Help_Mnu_Click(int16_t Index) {
  switch (Index) {
    case 1:
      Help_ShowTopic(1020);
      break;
    case 2:
      Help_ShowTopic(kHelpContentsTopic);
      break;
    case 3:
      Help_ShowTopic(310);
      break;
    case 4:
      Help_ShowTopic(870);
      break;
    case 21:
      Help_ShowTopic(1010);
      break;
    case 12:
      OpenWithShell(SONGLOOM_WHATS_NEW_PAGE);
      break;
    case 13:
      OpenWithShell(SONGLOOM_HOME_PAGE);
      break;
    case 22:
      OpenWithShell(ProgramFolder() + "/readme.txt");
      break;
    case 24: {
      // The box lives on the stack, which works because exec returns only once it is closed.
      About_Frm about(this);
      about.exec();
      break;
    }
    default:
      break;
  }
}

void Mother_Frm::WireHelpMenu() {
  // The menu pointer is used unchecked, so the menu tree must be built before this runs.
  for (QAction* item : Menus.Menu("Help_Mother_Mnu")->actions()) {
    // Build stored the row's index as the action's data; it is read once here and captured by
    // value.
    const int16_t index = static_cast<int16_t>(item->data().toInt());
    connect(item, &QAction::triggered, this, [this, index] { Help_Mnu_Click(index); });
  }
}

}  // namespace songloom
