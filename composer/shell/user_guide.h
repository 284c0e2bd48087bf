// User-guide notes: small modal notes the composer shows at chosen moments, each of which the
// user can dismiss for good; dismissed notes are kept in "UserGuide.ini" in the program folder.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace songloom {

// The note dialog: caption " Note", the text in a fixed-pitch label, the never-again box, OK.
class UserGuideFrm final : public QDialog {
 public:
  explicit UserGuideFrm(QWidget* parent = nullptr);

  QLabel* GuideLbl;
  QCheckBox* IKnowChk;
  QPushButton* OkBtn;
};

// The file of dismissed notes: the program folder + "/UserGuide.ini".
std::string UserGuideIniPath();

// Shows the note unless the guide option is off or the note was dismissed (Force shows it
// anyway, its box ticked and disabled). An empty Id becomes, in the caller's variable, the first
// 50 characters of the text. A tick when the note is closed with OK dismisses it and counts; five
// counted in a row bring the suggestion to switch the notes off; any other close resets the count.
void UserGuide_Show(const std::string& Text, std::string& Id, bool Force);

// The notes ticked one after another in this run.
int UserGuideDismissalCount();

}  // namespace songloom
