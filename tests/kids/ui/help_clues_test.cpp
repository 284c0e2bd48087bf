// The clue line under the mouse in the tune chooser, the beat chooser and the About box: each
// control writes its own clue, and the window's background clears it.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "kids/engine/process_values.h"
#include "kids/ui/about_frm.h"
#include "kids/ui/beat_sel_frm.h"
#include "kids/ui/tune_library.h"
#include "kids/ui/tune_sel_frm.h"
#include "platform/folder_path.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// Sends mouse moves to the controls of three windows and compares the clue text each one reports.
// Each test builds and shows one window, then passes ExpectClues a table of control, point and
// expected clue. ExpectClues writes a marker clue, moves the mouse and reads the newest entry in
// the recording view's Calls. The rows run in order on the same open window, so the log keeps
// growing and only its last entry is judged.
struct ClueCase {
  QWidget* control;
  QPoint at;  // where the mouse moves in the control
  const char* clue;
};

class HelpCluesTest : public KidsUiTest {
 protected:
  // The folders are made before a test builds its chooser and calls LoadTuneFiles or
  // LoadBeatFiles. The tune count is shared by the whole process, so it goes back to zero rather
  // than carrying over from an earlier test.
  HelpCluesTest() {
    platform::MakeFolderPath(TunesFolder);
    platform::MakeFolderPath(BeatsFolder);
    TuneLibraryCount = 0;
  }
  // Moves the mouse over each control in turn, a clue of its own standing in the line before;
  // the line then holds the control's clue.
  void ExpectClues(std::initializer_list<ClueCase> cases) {
    for (const ClueCase& c : cases) {
      // The marker matters most for rows that expect an empty clue: a control that writes nothing
      // leaves "HelpClue: (before)" as the last entry and fails, while one that clears the line
      // leaves "HelpClue: ".
      window_view_.ShowHelpClue("(before)");
      MoveMouse(c.control, c.at);
      // Calling back() on an empty list is undefined, so the helper stops here if nothing was
      // recorded. The assertion leaves only this helper, and the test body goes on after it.
      ASSERT_FALSE(window_view_.Calls.empty());
      EXPECT_EQ(window_view_.Calls.back(), std::string("HelpClue: ") + c.clue)
          << c.control->objectName().toStdString();
    }
  }

  RecordingMainWindow window_view_;
};

TEST_F(HelpCluesTest, TuneChooser) {
  TuneSelFrm chooser(nullptr, pictures_);
  chooser.LoadTuneFiles();
  chooser.show();
  // Rows with an empty clue are controls that have no text of their own and must still clear the
  // line. The last row aims at the chooser itself. MoveMouse delivers straight to the named
  // widget, so no child can take the event, whatever lies at that point.
  ExpectClues({
      {.control = chooser.OkBtn, .at = {4, 4}, .clue = "Click Ok after choosing a tune"},
      {.control = chooser.DeleteBtn,
       .at = {4, 4},
       .clue = "This button will delete the selected tune"},
      {.control = chooser.ChoosenPic, .at = {4, 4}, .clue = "That shows the selected tune"},
      {.control = chooser.NmLbl, .at = {4, 4}, .clue = "That shows the name of the selected tune"},
      {.control = chooser.CreatedLbl,
       .at = {0, 0},
       .clue = "That shows who created the selected tune"},
      {.control = chooser.TestPlayBtn,
       .at = {4, 4},
       .clue = "Play button, click on it to play selected tune"},
      {.control = chooser.CancelBtn, .at = {4, 4}, .clue = ""},
      {.control = chooser.HelpBtn, .at = {4, 4}, .clue = ""},
      {.control = chooser.NoteLbl, .at = {4, 4}, .clue = ""},
      {.control = chooser.Label1, .at = {4, 4}, .clue = ""},
      {.control = &chooser, .at = {300, 310}, .clue = ""},
  });
}

TEST_F(HelpCluesTest, BeatChooser) {
  BeatSelFrm chooser(nullptr, pictures_);
  chooser.LoadBeatFiles();
  chooser.show();
  // The texts are compared letter by letter with what the window writes, so a change of wording in
  // the chooser has to be made here too.
  ExpectClues({
      {.control = chooser.AddBtn, .at = {4, 4}, .clue = "Adds more beats with your wav file"},
      {.control = chooser.DeleteBtn,
       .at = {4, 4},
       .clue = "This button will deletes the selected beat"},
      {.control = chooser.RenameBtn, .at = {4, 4}, .clue = "Renames the beat"},
      {.control = chooser.OkBtn, .at = {4, 4}, .clue = "Click Ok after choosing a beat"},
      {.control = chooser.ChoosenPic,
       .at = {4, 4},
       .clue = "That shows the selected beat, click on it to play this beat"},
      {.control = chooser.NmLbl, .at = {4, 4}, .clue = "That shows the name of the selected beat"},
      {.control = chooser.DurLbl,
       .at = {0, 0},
       .clue = "That shows the duration of the selected beat"},
      {.control = chooser.TestPlayBtn,
       .at = {4, 4},
       .clue = "Play button, click on it to play selected beat"},
      {.control = chooser.CancelBtn, .at = {4, 4}, .clue = ""},
      {.control = chooser.HelpBtn, .at = {4, 4}, .clue = ""},
      {.control = chooser.Label1, .at = {4, 4}, .clue = ""},
      {.control = chooser.NoteLbl, .at = {4, 4}, .clue = ""},
      {.control = &chooser, .at = {300, 310}, .clue = ""},
  });
}

TEST_F(HelpCluesTest, AboutBox) {
  About_Frm about(nullptr);
  about.show();
  // A QTextEdit receives mouse events on its viewport, not on its outer frame, so the two text
  // boxes are addressed through viewport(). Their surrounding OwnerFrame is a separate row and
  // clears the line.
  ExpectClues({
      {.control = about.open_lbl, .at = {4, 4}, .clue = "Version"},
      {.control = about.InfoTxt->viewport(), .at = {4, 4}, .clue = "Contact info"},
      {.control = about.ch->viewport(), .at = {4, 4}, .clue = "Ownership"},
      {.control = about.OwnerFrame, .at = {2, 2}, .clue = ""},
      {.control = about.WebSiteLbl[0], .at = {4, 4}, .clue = ""},
      {.control = about.OK, .at = {4, 4}, .clue = ""},
      {.control = about.Cancel_Btn, .at = {4, 4}, .clue = ""},
      {.control = &about, .at = {200, 395}, .clue = ""},
  });
}

}  // namespace
