// The collection window as chooser and browser: its tree, its list, its protocol, its layout and
// its tips.
#include "composer/collection/wav_src_frm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "composer/collection/tip_registry.h"
#include "composer/collection/wave_display.h"
#include "composer/engine/song.h"
#include "composer/files/open_save_class.h"
#include "composer/skin/option_ball.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/progress_view.h"
#include "playback/play_state.h"
#include "tests/composer/collection/collection_test_env.h"

using namespace songloom;
using namespace platform;

namespace {

// Checks the window's two-way traffic with its caller and with stored settings. Open plays the
// caller: it fills the window's state and calls RefreshCollections, after which the tests read the
// tree, the list, the state and the global Collection and Song, which the refresh may also
// correct. KeyOf and Cell turn tree items into plain strings, with a null item giving an empty
// key. Settings are read when a window is built and written when it is destroyed, so the tests on
// stored values put windows into inner scopes or loops. Answers to message boxes must be queued in
// the sink before the call that asks.
std::string KeyOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, Qt::UserRole).toString().toStdString() : "";
}

std::string Cell(QTreeWidget* list, int row, int column) {
  return list->topLevelItem(row)->text(column).toStdString();
}

class WavSrcFrmTest : public CollectionTest {
 protected:
  // The caller's side of the protocol: the variables, the refresh.
  void Open(WavSrcFrm& window, int32_t for_which, int32_t selected_group,
            int32_t previous_group = 0, int32_t previous_file = 0) {
    // The state must be complete before the refresh reads it. Both flags are cleared on each call,
    // so one window can be opened several times in a test; a test that wants them set does so
    // after Open. Group -1 means the recordings, 0 the root, and a positive number a group of the
    // collection.
    CollectionWindowState& state = window.State();
    state.FileForWhichOne = for_which;
    state.SelectedGroup = selected_group;
    state.PreviousGroup = previous_group;
    state.PreviousFile = previous_file;
    state.Collection_ModifiedAgain = false;
    state.OkClicked = false;
    window.RefreshCollections();
  }
};

TEST(WavSrcFrmKeys, GroupOfNodeKey) {
  // The prefix must stand at the very start and be followed by a number: InsKey12 gives 12, while
  // InsKey alone and xInsKey5 give 0. The recordings node has a fixed key and gives -1.
  const struct {
    const char* key;
    int32_t group;
  } cases[] = {{.key = "", .group = 0},        {.key = "InstRoot", .group = 0},
               {.key = "InsKey", .group = 0},  {.key = "xInsKey5", .group = 0},
               {.key = "VocKey", .group = -1}, {.key = "InsKey12", .group = 12},
               {.key = "Other", .group = 0}};
  for (const auto& c : cases) EXPECT_EQ(WavSrcFrm::Group_OfKey(c.key), c.group) << c.key;
  EXPECT_EQ(WavSrcFrm::Group_NodeKey(7), "InsKey7");
}

TEST_F(WavSrcFrmTest, TreeSelectsTheClampedCurrentGroupAndShowsThePreviousOneBold) {
  SetGroups({{"A", {}}, {"B", {}}, {"C", {}}});
  // Nine is past the three groups, so the refresh brings it down to 3 and writes 3 back to both
  // the collection and the state. The 1 passed as the selected group does not win over
  // CurrentGroup. The previous group 2 is child 1 of the root, as children count from 0.
  Collection.CurrentGroup = 9;
  WavSrcFrm window;
  Open(window, 1, 1, 2);
  EXPECT_EQ(KeyOf(window.GroupTreeView->currentItem()), "InsKey3");
  EXPECT_EQ(Collection.CurrentGroup, 3);
  EXPECT_EQ(window.State().SelectedGroup, 3);
  QTreeWidgetItem* root = window.GroupTreeView->topLevelItem(0);
  EXPECT_EQ(KeyOf(root), "InstRoot");
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->child(0)->text(0), "A");
  EXPECT_TRUE(root->child(1)->font(0).bold());
  EXPECT_FALSE(root->child(0)->font(0).bold());
  EXPECT_EQ(KeyOf(window.GroupTreeView->topLevelItem(1)), "VocKey");
  EXPECT_EQ(window.GroupTreeView->topLevelItem(1)->text(0), "My Recordings");

  // With the recordings selected no collection group is current, so CurrentGroup drops to 0, and
  // adding a group is off. The bold mark follows the previous group here too.
  Open(window, 1, -1, -1);
  EXPECT_EQ(KeyOf(window.GroupTreeView->currentItem()), "VocKey");
  EXPECT_TRUE(window.GroupTreeView->topLevelItem(1)->font(0).bold());
  EXPECT_EQ(Collection.CurrentGroup, 0);
  EXPECT_FALSE(window.GrpAddBtn->isEnabled());

  // At the root there is nothing to list: the file part gives way to a label. A group can be added
  // there but not removed, as none is selected.
  Open(window, 1, 0);
  EXPECT_EQ(KeyOf(window.GroupTreeView->currentItem()), "InstRoot");
  EXPECT_TRUE(window.NoGroupLbl->isVisibleTo(&window));
  EXPECT_FALSE(window.FileListBotPic->isVisibleTo(&window));
  EXPECT_TRUE(window.GrpAddBtn->isEnabled());
  EXPECT_FALSE(window.GrpRemovBtn->isEnabled());
}

TEST_F(WavSrcFrmTest, WithoutGroupsTheRootIsSelected) {
  WavSrcFrm window;
  // Group 1 is asked for but does not exist, so the selection falls back to the root and the state
  // is corrected to 0.
  Open(window, 1, 1);
  EXPECT_EQ(KeyOf(window.GroupTreeView->currentItem()), "InstRoot");
  EXPECT_EQ(window.State().SelectedGroup, 0);
}

TEST_F(WavSrcFrmTest, RowsShowTheFilesFactsAndMissingFilesInRed) {
  MakeWave("a.wav", "1.5");
  MakeWave("c.wav", "0.5", 22050, 8);
  SetGroups({{"G", {"a.wav", "gone.wav", "c.wav"}}});
  Collection.CurrentGroup = 1;
  // Seven is past the last of three files, so the refresh must bring it down to 3.
  Collection.Groups[1].CurItem = 7;
  // Unlike the colour that Item gives to the other files, so the colour button shows whose colour
  // it has taken: this one for row 3, and 0xFF0000 after the click on row 1.
  Collection.Groups[1].Items[3].Colour = 0x123456;
  WavSrcFrm window;
  Open(window, 1, 1, 1, 2);
  QTreeWidget* list = window.WavListView;
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(Cell(list, 0, 0), "a.wav");
  EXPECT_EQ(Cell(list, 0, 1), "1.500");
  EXPECT_EQ(Cell(list, 0, 2), "44100Hz,16bits");
  EXPECT_EQ(Cell(list, 0, 3), dir.Path());
  EXPECT_EQ(KeyOf(list->topLevelItem(0)), "n1");
  EXPECT_EQ(list->topLevelItem(0)->foreground(0).color(), QColor(Qt::black));
  EXPECT_EQ(Cell(list, 1, 1), "-");
  EXPECT_EQ(Cell(list, 1, 2), "File Not found");
  // The whole row is red, not just the cell with the message. The refresh also notes the loss in
  // the item's Missing field, and the row can still be bold as the caller's previous file.
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(list->topLevelItem(1)->foreground(column).color(), QColor(255, 0, 0));
  }
  EXPECT_TRUE(list->topLevelItem(1)->font(0).bold());
  EXPECT_EQ(Collection.Groups[1].Items[2].Missing, 1);
  EXPECT_EQ(Cell(list, 2, 2), "22050Hz,8bits");
  // The current file clamped to the last row, which is selected and made current.
  EXPECT_EQ(Collection.Groups[1].CurItem, 3);
  EXPECT_EQ(list->currentItem(), list->topLevelItem(2));
  EXPECT_EQ(window.FileColorBtnColor(), 0x123456u);
  EXPECT_TRUE(list->isVisibleTo(&window));
  EXPECT_FALSE(window.NoListPic->isVisibleTo(&window));

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->topLevelItem(0)).center());
  EXPECT_EQ(Collection.Groups[1].CurItem, 1);
  EXPECT_EQ(window.FileColorBtnColor(), 0xFF0000u);
}

TEST_F(WavSrcFrmTest, RecordingsStartAtTheirFirstFileWithTheCallersFileBold) {
  MakeWave("r1.wav", "0.1");
  MakeWave("r2.wav", "0.1");
  SetGroups({{"G", {}}});
  // The recordings belong to the song and not to the collection, so SetGroups cannot fill them.
  Song.MyRecordings.ItemCount = 2;
  Song.MyRecordings.Items.Redim(2);
  Song.MyRecordings.Items[1] = Item("r1.wav");
  Song.MyRecordings.Items[2] = Item("r2.wav");
  // A stored current file of 2 is not kept for the recordings: opening them goes back to file 1.
  // The previous file 2 that the caller passes sets the bold mark and nothing else.
  Song.MyRecordings.CurItem = 2;
  WavSrcFrm window;
  Open(window, 1, -1, -1, 2);
  EXPECT_EQ(Song.MyRecordings.CurItem, 1);
  EXPECT_EQ(window.WavListView->currentItem(), window.WavListView->topLevelItem(0));
  EXPECT_TRUE(window.WavListView->topLevelItem(1)->font(0).bold());
  EXPECT_FALSE(window.MyRecordingLbl->isVisibleTo(&window));
}

TEST_F(WavSrcFrmTest, EmptyGroupsShowTheirMessage) {
  SetGroups({{"G", {}}});
  Collection.CurrentGroup = 1;
  // With no files there is no valid current file, so the refresh must turn this 3 into 0.
  Collection.Groups[1].CurItem = 3;
  WavSrcFrm window;
  Open(window, 1, 1);
  EXPECT_EQ(Collection.Groups[1].CurItem, 0);
  EXPECT_FALSE(window.WavListView->isVisibleTo(&window));
  EXPECT_TRUE(window.NoFilesLbl->isVisibleTo(&window));
  EXPECT_EQ(window.NoFilesLbl->text().toStdString(),
            "This group does not contain any audio files. Please add some files here or choose "
            "other group.");
  EXPECT_FALSE(window.MyRecordingLbl->isVisibleTo(&window));
  // With no file to play the pointer stays at -2, left of the display.
  EXPECT_EQ(window.PlayPointerShp->x(), -2);

  // The empty recordings group keeps its note under the message.
  Open(window, 1, -1);
  EXPECT_TRUE(window.NoFilesLbl->isVisibleTo(&window));
  EXPECT_TRUE(window.MyRecordingLbl->isVisibleTo(&window));
}

TEST_F(WavSrcFrmTest, ListColumnsReadClampedOrDefaultAndStoredAtUnload) {
  // The stored text begins with the number of columns, which must be 4 here. Without it, or with a
  // part that is not a number, all the widths fall back to 50, 50, 50 and 200. Valid numbers are
  // kept within 5 and 1000 one by one: 2000 becomes 1000, while 2.5 and 3 become 5.
  const struct {
    const char* stored;
    std::vector<int> widths;
  } cases[] = {{.stored = "4,10,20,30,2000", .widths = {10, 20, 30, 1000}},
               {.stored = "10,20,30,40", .widths = {50, 50, 50, 200}},
               {.stored = "4,a,20,30,40", .widths = {50, 50, 50, 200}},
               {.stored = "4,2.5,3,30,40", .widths = {5, 5, 30, 40}}};
  for (const auto& c : cases) {
    WriteAppIni("Wave Window", "List Column Width 4", c.stored);
    WavSrcFrm window;
    std::vector<int> widths;
    for (int j = 0; j < 4; ++j) widths.push_back(window.WavListView->columnWidth(j));
    EXPECT_EQ(widths, c.widths) << c.stored;
  }
  // The windows of the loop have stored their widths when they were destroyed. Removing the file
  // lets the next window start from the defaults, which the checks after its scope then find
  // written out.
  std::remove(AppIniPath().c_str());
  {
    WavSrcFrm window;
    EXPECT_EQ(window.WavListView->headerItem()->text(3), "Original Location");
    EXPECT_EQ(window.WavListView->headerItem()->text(0), "Name");
  }
  // Four widths are stored, and each text begins with its own column count. Numbers 1 and 4 have
  // four columns, 2 and 3 have six; the last column is 200 wide in all of them.
  EXPECT_EQ(ReadAppIni("Wave Window", "List Column Width 1", ""), "4,50,50,50,200");
  EXPECT_EQ(ReadAppIni("Wave Window", "List Column Width 2", ""), "6,50,50,50,50,50,200");
  EXPECT_EQ(ReadAppIni("Wave Window", "List Column Width 3", ""), "6,50,50,50,50,50,200");
  EXPECT_EQ(ReadAppIni("Wave Window", "List Column Width 4", ""), "4,50,50,50,200");
}

TEST_F(WavSrcFrmTest, StandAloneHidesOkAndAChooserUseShowsItAgain) {
  SetGroups({{"G", {}}});
  WavSrcFrm window;
  // A use of -1 opens the window as a browser, with nothing to choose: no OK button, and Close
  // instead of Cancel. The next Open on the same window must undo all of this.
  Open(window, -1, 0);
  EXPECT_FALSE(window.OkBtn->isVisibleTo(&window));
  EXPECT_EQ(window.CancelBtn->text(), "Close");
  EXPECT_FALSE(window.UseAllChk->isVisibleTo(&window));
  Open(window, 1, 0);
  EXPECT_TRUE(window.OkBtn->isVisibleTo(&window));
  EXPECT_EQ(window.CancelBtn->text(), "Cancel");
  EXPECT_TRUE(window.UseAllChk->isVisibleTo(&window));
  EXPECT_EQ(window.UseAllChk->text(), "Use this file for all Blocks");
  // Ticked here to show that neither the change of label nor the hiding below clears the tick. A
  // caller that opens with 0 therefore finds the box hidden but still checked.
  window.UseAllChk->setChecked(true);
  Open(window, 2, 0);
  EXPECT_EQ(window.UseAllChk->text(), "Use this file for all Steps");
  Open(window, 0, 0);
  EXPECT_FALSE(window.UseAllChk->isVisibleTo(&window));
  EXPECT_TRUE(window.UseAllChk->isChecked());
  EXPECT_EQ(window.windowTitle(), " Select Instrument Sound");
}

TEST_F(WavSrcFrmTest, OkNeedsAGroupAndAFile) {
  MakeWave("a.wav", "0.1");
  SetGroups({{"Empty", {}}, {"Full", {"a.wav"}}});
  Song.MyRecordings.ItemCount = 1;
  Song.MyRecordings.Items.Redim(1);
  Song.MyRecordings.Items[1] = Item("a.wav");
  StartSound();
  WavSrcFrm window;
  // The window is shown so that isVisible can tell whether OK has closed it. A refused OK leaves
  // it open.
  window.show();
  Open(window, 1, 0);
  window.OkBtn_Click();
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "Group not selected");
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.State().OkClicked);

  // The refresh goes by CurrentGroup when a positive group is asked for, so the empty group must
  // be made current as well.
  Collection.CurrentGroup = 1;
  Open(window, 1, 1);
  window.OkBtn_Click();
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_EQ(sink.Messages[1].Text, "File not selected");
  EXPECT_TRUE(window.isVisible());

  // Opening the recordings selects their first file, so this OK has both a group and a file. No
  // third message appears, the window closes, and the choice is handed back as group -1, file 1.
  Open(window, 1, -1);
  window.OkBtn_Click();
  EXPECT_EQ(sink.Messages.size(), 2u);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.State().OkClicked);
  EXPECT_EQ(window.State().SelectedGroup, -1);
  EXPECT_EQ(window.State().SelectedFile, 1);
}

TEST_F(WavSrcFrmTest, OkAfterAnEditAsksToSaveTheDefaultList) {
  MakeWave("a.wav", "0.1");
  SetGroups({{"Full", {"a.wav"}}});
  Collection.CurrentGroup = 1;
  const std::string default_list = ProgramFolder() + "/Default.QvCol";
  // The list lies in the program folder and not in the test's own, so a leftover from an earlier
  // run would spoil the check that No writes nothing.
  std::remove(default_list.c_str());
  StartSound();
  WavSrcFrm window;

  Open(window, 1, 1);
  // Set after Open, which clears it. OK asks about saving when this flag is on.
  window.State().Collection_ModifiedAgain = true;
  window.State().DefaultListChanged = false;
  sink.Answers = {MsgAnswer::No};
  window.OkBtn_Click();
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text,
            "You have made some changes to the Instrument List\r\nDo you want to save that "
            "now?\r\n\r\nThis will save the Default/Common Instrument List\r\nthat will be used "
            "with all composer files.");
  EXPECT_EQ(sink.Messages[0].Buttons, MsgButtons::YesNo);
  // After No the edit lives on in memory alone, and DefaultListChanged tells the caller so. After
  // Yes in the second round both flags are off and the save button is disabled.
  EXPECT_TRUE(window.State().DefaultListChanged);
  EXPECT_TRUE(window.State().OkClicked);
  EXPECT_FALSE(IsRegularFile(default_list));

  Open(window, 1, 1);
  window.State().Collection_ModifiedAgain = true;
  window.EnableSaveBtn(true);
  sink.Answers = {MsgAnswer::Yes};
  window.OkBtn_Click();
  EXPECT_FALSE(window.State().DefaultListChanged);
  EXPECT_FALSE(window.State().Collection_ModifiedAgain);
  EXPECT_FALSE(window.SaveBtn->isEnabled());
  // The collection is copied and then emptied before the load, so what the checks find can have
  // come only from the file. The copy supplies the folder to compare with.
  const CollectionType saved = Collection;
  Collection = CollectionType{};
  StderrProgressView progress;
  ASSERT_TRUE(OpenSaveClass(progress).Load_Collection(default_list).Ok);
  ASSERT_EQ(Collection.GroupCount, 1);
  EXPECT_EQ(Collection.Groups[1].GroupName, "Full");
  EXPECT_EQ(Collection.Groups[1].Items[1].FileName, "a.wav");
  EXPECT_EQ(Collection.Groups[1].Items[1].Folder, saved.Groups[1].Items[1].Folder);
  std::remove(default_list.c_str());
}

TEST_F(WavSrcFrmTest, AFailedDefaultSaveKeepsTheMarks) {
  SetGroups({{"G", {}}});
  const std::string default_list = ProgramFolder() + "/Default.QvCol";
  std::remove(default_list.c_str());
  // A directory in the place of the file makes the save fail, whatever rights the user running the
  // test has.
  ASSERT_EQ(::mkdir(default_list.c_str(), 0700), 0);
  WavSrcFrm window;
  Open(window, -1, 0);
  window.State().Collection_ModifiedAgain = true;
  window.State().DefaultListChanged = true;
  window.EnableSaveBtn(true);
  // This Yes answers the question about overwriting. The second message is then the error, and
  // both flags and the save button must stay as they were, so that the user can try again.
  sink.Answers = {MsgAnswer::Yes};
  window.SaveBtn_Click();
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_EQ(sink.Messages[0].Text,
            "This will save the Default/Common Instrument List\r\nthat will be used with all "
            "composer files.\r\nAre you sure to overwrite it?");
  EXPECT_EQ(sink.Messages[1].Title, "Error saving default collection");
  EXPECT_TRUE(window.State().Collection_ModifiedAgain);
  EXPECT_TRUE(window.State().DefaultListChanged);
  EXPECT_TRUE(window.SaveBtn->isEnabled());
  ::rmdir(default_list.c_str());
}

TEST_F(WavSrcFrmTest, CancelAsksNothingAndTheCloseBoxLeavesThePlay) {
  SetGroups({{"G", {}}});
  WavSrcFrm window;
  window.show();
  Open(window, 1, 0);
  window.State().Collection_ModifiedAgain = true;
  window.CancelBtn_Click();
  EXPECT_TRUE(sink.Messages.empty());
  // Cancel turns the pending edit into DefaultListChanged without asking, so the caller still
  // learns that the list in memory differs from the stored one.
  EXPECT_TRUE(window.State().DefaultListChanged);
  EXPECT_FALSE(window.isVisible());

  window.show();
  // Set beforehand so that the close has something to clear. The close box drops OkClicked, leaves
  // DefaultListChanged off, and does not stop a play that is running.
  window.State().OkClicked = true;
  window.State().DefaultListChanged = false;
  playback::PlayState = playback::kPlayPlaying;
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.State().OkClicked);
  EXPECT_FALSE(window.State().DefaultListChanged);
  EXPECT_EQ(playback::PlayState, playback::kPlayPlaying);
  playback::PlayState = playback::kPlayStopped;
}

TEST_F(WavSrcFrmTest, LayoutWithoutSettingsAndStoredSplitters) {
  {
    WavSrcFrm window;
    EXPECT_EQ(window.size(), QSize(900, 720));
    EXPECT_EQ(window.DragHImg->x(), 200);
    EXPECT_EQ(window.DragVImg->y(), 540);
    EXPECT_EQ(window.GroupTreeView->width(), 200);
    // The splitters stand at 200 and 540 of a 900 by 720 window. The tree part ends where the
    // horizontal splitter begins, and the wave display starts one pixel below that splitter and
    // reaches the bottom edge.
    EXPECT_EQ(window.GroupTreeBotPic->y() + window.GroupTreeBotPic->height(), 540);
    EXPECT_EQ(window.RightBtnFramePic->x() + window.RightBtnFramePic->width(), 900);
    EXPECT_EQ(window.WavDisplayPic->y(), 540 + window.DragVImg->height() + 1);
    EXPECT_EQ(window.WavDisplayPic->y() + window.WavDisplayPic->height(), 720);
  }
  // Height comes first, in units of 15 to the pixel: 720 * 15 is 10800 and 900 * 15 is 13500. The
  // splitter positions are stored in plain pixels. All three appear once the window's scope has
  // ended.
  EXPECT_EQ(ReadAppIni("Wave Window", "Window Size", ""), "10800,13500");
  EXPECT_EQ(ReadAppIni("Wave Window", "Window BoxPos", ""), "200,540");
  EXPECT_EQ(ReadAppIni("Wave Window", "Window State", ""), "0");

  // Values that are too small are raised, 50 to 100 across and 100 to 150 down. A negative value,
  // one too far to the right such as 730, or text that is no number gives the default of 200 or
  // 540 instead.
  const struct {
    const char* box_pos;
    int tree_width;
    int tree_height;
  } cases[] = {{.box_pos = "50,-1", .tree_width = 100, .tree_height = 540},
               {.box_pos = "730,100", .tree_width = 200, .tree_height = 150},
               {.box_pos = "300,600", .tree_width = 300, .tree_height = 600},
               {.box_pos = "x", .tree_width = 200, .tree_height = 540}};
  for (const auto& c : cases) {
    // Written anew for each case, because the window of the case before has stored its own
    // position on its way out.
    WriteAppIni("Wave Window", "Window BoxPos", c.box_pos);
    WavSrcFrm window;
    EXPECT_EQ(window.DragHImg->x(), c.tree_width) << c.box_pos;
    EXPECT_EQ(window.DragVImg->y(), c.tree_height) << c.box_pos;
  }
}

TEST_F(WavSrcFrmTest, StoredSizeAndState) {
  // Height first again: 6000 / 15 is 400 and 9000 / 15 is 600. The stored state of 1 still gives a
  // normal window.
  WriteAppIni("Wave Window", "Window Size", "6000,9000");
  WriteAppIni("Wave Window", "Window State", "1");
  {
    WavSrcFrm window;
    EXPECT_EQ(window.size(), QSize(600, 400));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
  }
  // A size out of range is not clamped: the window goes back to the full default of 900 by 720,
  // for both directions at once.
  WriteAppIni("Wave Window", "Window Size", "100,99999");
  WavSrcFrm window;
  EXPECT_EQ(window.size(), QSize(900, 720));
}

TEST_F(WavSrcFrmTest, SplitterDragsAreClampedByTheLayout) {
  WavSrcFrm window;
  window.show();
  // W is the room left of the button column, the part that the vertical splitter divides.
  const int W = window.width() - window.RightBtnFramePic->width();
  QTest::mousePress(window.DragHImg, Qt::LeftButton, {}, QPoint(1, 10));
  // Built by hand so that the move carries the held left button. It goes 50 pixels past W, and the
  // layout must hold the splitter at 0.9 of W.
  QMouseEvent move(QEvent::MouseMove, QPointF(W + 50, 10),
                   window.DragHImg->mapToGlobal(QPointF(W + 50, 10)), Qt::NoButton, Qt::LeftButton,
                   {});
  QApplication::sendEvent(window.DragHImg, &move);
  EXPECT_TRUE(window.DragPic->isVisible());
  // The release comes at the point of the press, so the final place can come only from the move
  // before it. The drag bar is on view between press and release and gone afterwards.
  QTest::mouseRelease(window.DragHImg, Qt::LeftButton, {}, QPoint(1, 10));
  EXPECT_FALSE(window.DragPic->isVisible());
  EXPECT_EQ(window.DragHImg->x(), CLng(0.9 * W));
  EXPECT_EQ(window.GroupTreeView->width(), CLng(0.9 * W));

  // The horizontal splitter moves by the mouse's pixels.
  const int top = window.DragVImg->y();
  QTest::mousePress(window.DragVImg, Qt::LeftButton, {}, QPoint(10, 1));
  // From 1 at the press to -39 here is 40 pixels upwards, which no limit cuts short, so the
  // splitter ends exactly 40 higher.
  QMouseEvent down(QEvent::MouseMove, QPointF(10, -39),
                   window.DragVImg->mapToGlobal(QPointF(10, -39)), Qt::NoButton, Qt::LeftButton,
                   {});
  QApplication::sendEvent(window.DragVImg, &down);
  QTest::mouseRelease(window.DragVImg, Qt::LeftButton, {}, QPoint(10, 1));
  EXPECT_EQ(window.DragVImg->y(), top - 40);
}

TEST_F(WavSrcFrmTest, ANarrowWindowKeepsItsLeftPart) {
  WavSrcFrm window;
  // This leaves 100 pixels beside the button column, fewer than the 300 that the left part keeps.
  // The splitter, the display and the file part must all use 300 and not the real remainder.
  window.resize(window.RightBtnFramePic->width() + 100, 500);
  window.Layout_Apply();
  EXPECT_EQ(window.DragVImg->width(), 300);
  EXPECT_EQ(window.WavDisplayPic->width(), 300);
  EXPECT_EQ(window.FileListBotPic->x() + window.FileListBotPic->width(), 300);
}

TEST_F(WavSrcFrmTest, FoldingTheFirstBoxMovesTheOthersUp) {
  WavSrcFrm window;
  const int second = window.BtnFrame[2]->y();
  const int third = window.BtnFrame[3]->y();
  // Setting the lever is followed by ButtonBoxes_Arrange, which places the boxes by the lever
  // values. A folded box is 16 high, and the boxes under it move up by the same 27 pixels, so the
  // gaps between them stay. Unfolding must bring back the exact old places.
  window.FoldLeverOpn[1]->SetValue(0);
  window.ButtonBoxes_Arrange();
  EXPECT_EQ(window.BtnFrame[1]->height(), 16);
  EXPECT_EQ(window.BtnFrame[2]->y(), second - 27);
  EXPECT_EQ(window.BtnFrame[3]->y(), third - 27);
  window.FoldLeverOpn[1]->SetValue(1);
  window.ButtonBoxes_Arrange();
  EXPECT_EQ(window.BtnFrame[2]->y(), second);
  EXPECT_FALSE(window.FramPic->isVisibleTo(&window));
}

TEST_F(WavSrcFrmTest, TipsOfTheControls) {
  WavSrcFrm window;
  const struct {
    QWidget* control;
    const char* tip;
  } cases[] = {
      {.control = window.GroupTreeView,
       .tip = "Instrument groups - choose one to choose file from that group."},
      {.control = window.WavListView,
       .tip = "File list. Click on one to choose that (or test play)."},
      {.control = window.GrpAddBtn, .tip = "Adds a new group to this collection"},
      {.control = window.GrpRemovBtn, .tip = "Removes the current group from this collection"},
      {.control = window.GrpReNamBtn, .tip = "Renames the current group"},
      {.control = window.FileAddBtn[1], .tip = "Adds a file to the current group"},
      {.control = window.FileAddBtn[2],
       .tip = "Adds many files or a whole directory to the current group"},
      {.control = window.FileRemovBtn, .tip = "Removes the current file from the current group"},
      {.control = window.FileColorBtn,
       .tip = "Shows the color set for the current file, click to change"},
      {.control = window.FileMovBtn, .tip = "Moves the current file up or down"},
      {.control = window.FileChgBtn, .tip = "Change/replace the current file with a new file"},
      {.control = window.FileAddLocBtn,
       .tip = "Copies the current file from the current group to local group"},
      {.control = window.FileUpdateBtn,
       .tip = "Updates the current file / Replace it with the one in the disk at the original "
              "location"},
      {.control = window.FoldLeverOpn[2],
       .tip = "Fold lever, Click to fold/unfold this button box"},
      {.control = window.DragHImg, .tip = "Drag this line to size the tree box."},
      {.control = window.DragVImg, .tip = "Drag this line to size the tree box and wave view."},
      {.control = window.DragPic, .tip = "Drag this line to size the tree box and wave view."},
      {.control = window.WavDisplayPic, .tip = "Wave file display"},
      {.control = window.UseAllChk,
       .tip = "Check this ON if you want to use the same file for all blocks/steps in this "
              "patterns."},
      {.control = window.HelpBtn, .tip = "Display help related to this window."},
      {.control = window.SaveBtn,
       .tip = "Use this button to save the default instrument list, that can be used for all "
              "files."},
      {.control = window.CollOpenBtn,
       .tip = "Opens a wave file collection file in to this composer file"},
      {.control = window.CollSaveBtn,
       .tip = "Saves the current wave file collection (of this composer file) to a file"},
      {.control = window.CollSaveDefBtn,
       .tip = "Saves the current wave file collection (of this composer file) to the default, "
              "that will be used for every new file"},
      {.control = &window, .tip = ""},
      {.control = window.OkBtn, .tip = ""},
      {.control = window.RightBtnFramePic, .tip = ""},
      {.control = window.BtnFrame[2], .tip = ""},
  };
  for (const auto& c : cases) {
    // Tip gives a null pointer for a control that is not registered, so the assertion must come
    // before the text is read through it.
    const std::string* tip = window.Tips->Tip(c.control);
    ASSERT_NE(tip, nullptr) << c.tip;
    EXPECT_EQ(*tip, c.tip);
  }
  // The registry holds the texts; this step checks their way to the user. The pointer moving onto
  // a button of the shown window must reach ShowTip of the installed main window, which keeps the
  // last text.
  window.show();
  QTest::mouseMove(window.GrpRemovBtn, QPoint(3, 3));
  EXPECT_EQ(mother.Tip, "Removes the current group from this collection");
}

}  // namespace
