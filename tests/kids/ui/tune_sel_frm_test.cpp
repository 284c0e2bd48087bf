// The tune library and its chooser: the order kept in "QvTunes.ini", the picture grid, the
// selection by name, moves, test play, Delete, OK and Cancel.
#include "kids/ui/tune_sel_frm.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>

#include "kids/engine/choosers.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/tune_file.h"
#include "kids/ui/kids_dialogs.h"
#include "kids/ui/tune_library.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "tests/common/recording_busy_pointer.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// Fixture for the library and its chooser. The library is global and counts from 1, so its count
// is set back to 0 for each test. Tests make tune files first and then let a chooser or Reload
// read them.
class TuneSelFrmTest : public KidsUiTest {
 protected:
  TuneSelFrmTest() {
    platform::MakeFolderPath(TunesFolder);
    TuneLibraryCount = 0;
    AllowEditOriginal = false;
    EmbedSongBeats = true;
  }
  // A tune file named `name` whose tune has that name and creator.
  static void MakeTune(const std::string& name, const std::string& creator = "Me") {
    // Goes through LoadedTune, whose former content is lost.
    InitTune(LoadedTune);
    LoadedTune.Name = name;
    LoadedTune.CreatedBy = creator;
    LoadedTune.Steps[1].On = 1;
    TunOpnSavClass files;
    ASSERT_TRUE(files.Save_Tune(TunesFolder + name + ".QvTun").Ok);
  }
  // The names in their present library order, which is also the order of the grid cells.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t k = 1; k <= TuneLibraryCount; ++k) names.push_back(TuneLibrary[k].Name);
    return names;
  }
  // Reads the folder without a chooser window, so the order rules can be tested alone.
  static void Reload() {
    TunOpnSavClass reader;
    ReadTuneLibrary(reader);
  }
};

TEST_F(TuneSelFrmTest, OrderFromTheOrderFile) {
  for (const char* name : {"b", "A", "c"}) MakeTune(name);
  Reload();
  // Without positions the names are sorted regardless of case; by byte order b and c would still
  // follow A, but the cases below build on this order for ties.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "b", "c"}));
  struct Case {
    std::vector<std::pair<const char*, const char*>> positions;
    std::vector<std::string> order;
  };
  // Case 1: A has no position and goes behind those that have one. Case 2: A and b tie at 5 and
  // stay in name order. Case 3: "x" counts as 0, between -3 and 4, and the blank before 4 is
  // skipped. Case 4: cut to whole numbers, b and c would tie at 3 and b would come first, so the
  // fractions must not simply be dropped.
  const Case cases[] = {
      {.positions = {{"b", "1"}, {"c", "2"}}, .order = {"b", "c", "A"}},
      {.positions = {{"A", "5"}, {"b", "5"}, {"c", "1"}}, .order = {"c", "A", "b"}},
      {.positions = {{"A", "x"}, {"b", "-3"}, {"c", " 4"}}, .order = {"b", "A", "c"}},
      {.positions = {{"A", "2.5"}, {"b", "3.5"}, {"c", "3"}}, .order = {"A", "c", "b"}},
  };
  for (const Case& c : cases) {
    WriteIniFile("SortOrder", "", "", TuneOrderPath());
    for (const auto& [name, position] : c.positions) {
      WriteIniFile("SortOrder", name, position, TuneOrderPath());
    }
    Reload();
    EXPECT_EQ(Names(), c.order);
  }
}

TEST_F(TuneSelFrmTest, ReadingTheFolderShowsTheBusyPointerAndPicture) {
  MakeTune("a");
  // Both recorders must exist before the chooser reads the folder. A Depth of 0 afterwards means
  // that the pointer shown was also taken back.
  RecordingBusyPointer busy;
  RecordingMainWindow window;
  TuneSelFrm chooser(nullptr, pictures_);
  chooser.LoadTuneFiles();
  EXPECT_EQ(busy.Shown, 1);
  EXPECT_EQ(busy.Depth, 0);
  EXPECT_EQ(window.Calls,
            (std::vector<std::string>{"BusyPicture: shown", "HelpClue: ", "BusyPicture: hidden"}));
  // Loaded once: the next opening only prepares the window.
  chooser.LoadTuneFiles();
  EXPECT_EQ(busy.Shown, 1);
}

TEST_F(TuneSelFrmTest, OkWritesTheOrderCancelKeepsIt) {
  for (const char* name : {"a", "b", "c"}) MakeTune(name);
  // A key without a tune file. It must be gone after OK, which writes the section anew from the
  // library.
  WriteIniFile("SortOrder", "stray", "9", TuneOrderPath());
  TuneSelFrm chooser(nullptr, pictures_);
  // Found regardless of case, so c, the third tune, is selected.
  chooser.ChosenName = "C";
  chooser.LoadTuneFiles();
  chooser.LoadTuneFiles();  // the call ChooseTune makes
  EXPECT_EQ(chooser.Grid.SelectedNo, 3);
  chooser.Move(2);  // c left of b
  // Cancel leaves the move in the library in memory but writes nothing, so c still has no key in
  // the file.
  chooser.Cancel();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(ReadIniFile("SortOrder", "c", "", TuneOrderPath()), "");
  chooser.ChosenName = "a";
  chooser.LoadTuneFiles();
  chooser.Ok();
  EXPECT_TRUE(chooser.ChosenOk);
  EXPECT_EQ(chooser.ChosenName, "a");
  EXPECT_EQ(ChosenTune.Name, "a");
  // The whole file is compared, which also proves that "stray" is gone. OK writes the move made
  // before the Cancel too, as the positions follow the order in memory.
  std::string ini;
  platform::ReadWholeFile(TuneOrderPath(), ini);
  EXPECT_EQ(ini, "[SortOrder]\na=1\nc=2\nb=3\n");
}

TEST_F(TuneSelFrmTest, ChooseTuneThroughTheDialogsView) {
  for (const char* name : {"rock", "pop"}) MakeTune(name);
  MainFrm& window = OpenMainWindow();
  window.LoadTuneFiles();  // as the start-up road does
  EXPECT_EQ(TuneLibraryCount, 2);
  KidsDialogs dialogs(&window, pictures_);
  SetDialogsView(&dialogs);
  // OK at once returns the preselected tune.
  WhenModalOpens([](QWidget* modal) { static_cast<TuneSelFrm*>(modal)->OkBtn->click(); });
  std::string name = "ROCK";
  EXPECT_TRUE(ChooseTune(name));
  // The name comes back as the library spells it, not as it was given.
  EXPECT_EQ(name, "rock");
  EXPECT_EQ(ChosenTune.Name, "rock");
  // Cancel: false, the name given, ChosenTune emptied.
  WhenModalOpens([](QWidget* modal) { static_cast<TuneSelFrm*>(modal)->CancelBtn->click(); });
  name = "nothing";
  EXPECT_FALSE(ChooseTune(name));
  EXPECT_EQ(name, "nothing");
  EXPECT_EQ(ChosenTune.Name, "");
  // The view is a local object, so its registration must end before it does.
  SetDialogsView(nullptr);
}

TEST_F(TuneSelFrmTest, GridGeometryScrollAndBlink) {
  // The leading zero makes the name order equal the number order, so tune 13 is "t13".
  for (int i = 1; i <= 30; ++i) MakeTune("t" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  TuneSelFrm chooser(nullptr, pictures_);
  chooser.LoadTuneFiles();
  LibraryGrid& grid = chooser.Grid;
  // A row has 12 cells, 40 pixels apart, starting at 5. Cell 13 is thus the first of row 2, at 5
  // and 5 + 40. A cell takes offsets 0 to 32; from 33 to 39 lies the gap, where the hit is 0.
  EXPECT_EQ(grid.CellX[13], 5);
  EXPECT_EQ(grid.CellY[13], 45);
  EXPECT_EQ(grid.HitTest(5 + 32, 45 + 32), 13);
  EXPECT_EQ(grid.HitTest(5 + 33, 45), 0);
  EXPECT_EQ(grid.HitTest(5 + 39, 45), 0);
  EXPECT_FALSE(grid.VScroll1->isEnabled());
  EXPECT_EQ(grid.VScroll1->maximum(), 1);
  grid.TopRow = 2;
  chooser.RefreshShowAllPic();
  // The bar holds the rows: with one row only, TopRow follows it back to 1.
  EXPECT_EQ(grid.CellY[1], 5);

  // A selection: picture 10 after the redraw, then 0, 1, 0, 1.
  grid.SelectedNo = 14;
  chooser.RefreshShowAllPic();
  EXPECT_EQ(grid.BlinkSelectImg->pos(), QPoint(40 + 5 - 5, 45 - 5));
  EXPECT_EQ(grid.BlinkPhase, -1);
  EXPECT_TRUE(grid.BlinkSelectedTimer.isActive());
  std::vector<int32_t> phases;
  for (int i = 0; i < 4; ++i) {
    // Called directly, so the phases don't depend on the timer's pace.
    grid.Blink();
    phases.push_back(grid.BlinkPhase);
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, 0, 1}));
  chooser.show();
  KidsUiTest::Grab(chooser, "tunes_30");
}

TEST_F(TuneSelFrmTest, EightyFourTunesScrollTwoRows) {
  // 84 tunes fill 7 rows. Six fit, so the bar has two positions; the 30 tunes above fill only 3
  // rows and leave it disabled.
  for (int i = 1; i <= 84; ++i) MakeTune("t" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  TuneSelFrm chooser(nullptr, pictures_);
  chooser.LoadTuneFiles();
  LibraryGrid& grid = chooser.Grid;
  EXPECT_TRUE(grid.VScroll1->isEnabled());
  EXPECT_EQ(grid.VScroll1->maximum(), 2);
  grid.SelectedNo = 3;
  chooser.RefreshShowAllPic();
  grid.VScroll1->setValue(2);
  EXPECT_EQ(grid.TopRow, 2);
  // Scrolling one row moves all cells up by 40, so cell 1 goes from 5 to -35.
  EXPECT_EQ(grid.CellY[1], -35);
  EXPECT_EQ(grid.HitTest(5, -35 + 10), 1);  // its cell, though it is not drawn
  // The selection scrolled away keeps the panel; the frame parked, the timer stopped.
  EXPECT_EQ(chooser.NmLbl->text(), "t03");
  EXPECT_FALSE(grid.BlinkSelectedTimer.isActive());
  EXPECT_LT(grid.BlinkSelectImg->x(), 0);
  // Scrolling back brings row 1 and the selected tune 3 into view, and the blinking starts afresh
  // at -1.
  grid.VScroll1->setValue(1);
  EXPECT_TRUE(grid.BlinkSelectedTimer.isActive());
  EXPECT_EQ(grid.BlinkPhase, -1);
  chooser.show();
  KidsUiTest::Grab(chooser, "tunes_84");
}

// 0 moves up a row, 2 left and 3 right. A move swaps two tunes and the selection goes with the
// moved one; where there is no neighbour, nothing happens.
TEST_F(TuneSelFrmTest, Moves) {
  for (int i = 1; i <= 14; ++i) MakeTune("t" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  TuneSelFrm chooser(nullptr, pictures_);
  chooser.LoadTuneFiles();
  chooser.Grid.SelectedNo = 12;
  chooser.Move(0);
  EXPECT_EQ(chooser.Grid.SelectedNo, 12);
  // From 12 to 13 the move crosses the end of the first row, as left and right follow the numbers.
  chooser.Move(3);
  EXPECT_EQ(chooser.Grid.SelectedNo, 13);
  EXPECT_EQ(TuneLibrary[13].Name, "t12");
  // Up from 13 is 13 - 12 = 1. t12 and t01 change places, and the tunes between them stay where
  // they are.
  chooser.Move(0);
  EXPECT_EQ(chooser.Grid.SelectedNo, 1);
  EXPECT_EQ(TuneLibrary[1].Name, "t12");
  EXPECT_EQ(TuneLibrary[13].Name, "t01");
  chooser.Grid.SelectedNo = 1;
  chooser.Move(2);
  EXPECT_EQ(chooser.Grid.SelectedNo, 1);
}

TEST_F(TuneSelFrmTest, DeleteOriginalsAndTheLastTune) {
  MakeTune("star", "Quillavant tunes");
  RecordingDialogs dialogs;
  // Yes is the answer to any question, so the first deletion fails only because the tune is an
  // original.
  dialogs.YesNoAnswer = 1;
  TuneSelFrm chooser(nullptr, pictures_);
  chooser.LoadTuneFiles();
  chooser.Grid.SelectedNo = 1;
  chooser.DeleteTune();
  EXPECT_TRUE(platform::IsRegularFile(TunesFolder + "star.QvTun"));
  ASSERT_FALSE(dialogs.Calls.empty());
  EXPECT_EQ(dialogs.Calls.back(),
            "ShowMessage: This is an original Tune from Quillavant. | This tune can not be "
            "deleted. | Totloom");
  AllowEditOriginal = true;
  chooser.DeleteTune();
  EXPECT_FALSE(platform::IsRegularFile(TunesFolder + "star.QvTun"));
  EXPECT_EQ(TuneLibraryCount, 0);
  EXPECT_EQ(chooser.NoteLbl->text(), "No tune file found");
  chooser.show();
  KidsUiTest::Grab(chooser, "tunes_empty");
}

TEST_F(TuneSelFrmTest, UnreadableTuneIsNeverWritten) {
  MakeTune("good");
  const std::string path = TunesFolder + "odd.QvTun";
  WriteTextFile(path, "QvTun\r\nFile Version=3\r\nData=");
  TuneSelFrm chooser(nullptr, pictures_);
  chooser.LoadTuneFiles();
  ASSERT_EQ(TuneLibraryCount, 2);
  // The entry keeps its file path although the tune could not be read, so the file still has its
  // place in the library.
  EXPECT_EQ(TuneLibraryEntries[2].File, path);
  chooser.Grid.SelectedNo = 2;
  // Setting SelectedNo directly does not fill WorkTune, so the test does what a selection needs
  // before the test play.
  chooser.WorkTune = TuneLibrary[2];
  chooser.TestPlayTune();
  std::string bytes;
  platform::ReadWholeFile(path, bytes);
  EXPECT_EQ(bytes, "QvTun\r\nFile Version=3\r\nData=");
  // A file with this bare ending would be the result of saving the tune under its empty name.
  EXPECT_FALSE(platform::IsRegularFile(TunesFolder + ".QvTun"));
  // Its empty name writes no key, and the others keep theirs.
  WriteTuneOrder();
  EXPECT_EQ(ReadIniFile("SortOrder", "good", "", TuneOrderPath()), "1");
}

}  // namespace
