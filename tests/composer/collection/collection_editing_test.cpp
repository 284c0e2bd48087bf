// Editing the collection in its window: groups, files added and removed, colours, the folder
// chooser, the remove prompt and the collection files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "composer/collection/chos_fldr_frm.h"
#include "composer/collection/remv_prmt_frm.h"
#include "composer/collection/tip_registry.h"
#include "composer/collection/wav_src_frm.h"
#include "composer/engine/song.h"
#include "composer/files/open_save_class.h"
#include "composer/shell/shell_globals.h"
#include "platform/files.h"
#include "platform/progress_view.h"
#include "platform/ui/color_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input_box.h"
#include "tests/composer/collection/collection_test_env.h"

using namespace songloom;
using namespace platform;

namespace {

// Lets a test work the collection window without a user: answerers stand in for the file, input
// and colour dialogs, Show puts the window on a group, and the helpers record what was asked.
// Modal windows of the composer's own are handled by WhenModalOpens, which a test must call before
// the click that opens one.
class CollectionEditing : public CollectionTest {
 protected:
  CollectionEditing() {
    StartSound();
    // File dialogs start in the test's own folder, which the first add checks through InitDir.
    LastWaveDir = dir.Path();
  }
  // The answerers are global, and some capture this fixture or a test's locals, so they must be
  // cleared before those go.
  ~CollectionEditing() override {
    ui::SetInputBoxAnswerer(nullptr);
    ui::SetFileDialogAnswerer(nullptr);
    ui::SetColorDialogAnswerer(nullptr);
  }

  // The window on group g (-1 the recordings, 0 the root).
  void Show(WavSrcFrm& window, int32_t g) {
    // Only a real group becomes the current one. For the root and the recordings CurrentGroup
    // keeps its old value, and only the window's selection changes.
    if (g > 0) Collection.CurrentGroup = g;
    window.State().FileForWhichOne = 1;
    window.State().SelectedGroup = g;
    // Comes last, since the refresh redraws the window from the state set above.
    window.RefreshCollections();
  }
  // The file dialog answers these paths in turn, and counts its uses.
  void AnswerFiles(std::vector<std::string> paths) {
    // The counter n lives in the lambda, so a new AnswerFiles starts again from the first path.
    // Once the paths are used up the answer is nullopt, a cancelled dialog; an empty list
    // therefore cancels at once.
    ui::SetFileDialogAnswerer(
        [this, paths, n = std::size_t{0}](
            const ui::FileDialogRequest& request) mutable -> std::optional<std::string> {
          // Recorded before the answer is chosen, so a cancelled dialog counts as a use as well.
          requests.push_back(request);
          if (n >= paths.size()) return std::nullopt;
          return paths[n++];
        });
  }
  // The input box answers the text, and keeps what it was asked.
  void AnswerInput(std::string answer) {
    // The text is copied into the answerer, which stays in place long after this call returns.
    ui::SetInputBoxAnswerer([this, answer](const ui::InputBoxRequest& request) {
      asked = request;
      return answer;
    });
  }
  static std::vector<std::string> Names(const CollectionGroupType& group) {
    std::vector<std::string> names;
    // Groups and items count from 1, so slot 0 is left out.
    for (int32_t i = 1; i <= group.ItemCount; ++i) names.push_back(group.Items[i].FileName);
    return names;
  }
  // Appends an entry to the song's list of loaded waves, with just its group and item number:
  // enough to see whether removing a group or a file renumbers it. The count is raised first, as
  // it is both the new upper bound and the new entry's index.
  void AddCacheEntry(int32_t group, int32_t item) {
    ++Song.LoadedWaveCount;
    Song.LoadedWaves.RedimPreserve(Song.LoadedWaveCount);
    Song.LoadedWaves[Song.LoadedWaveCount].GroupNo = group;
    Song.LoadedWaves[Song.LoadedWaveCount].ItemNo = item;
  }

  // Grows over the whole test, through later AnswerFiles calls too, unless the test clears it.
  std::vector<ui::FileDialogRequest> requests;
  // Holds the latest input box request only.
  ui::InputBoxRequest asked;
};

// Follows the groups through adding, renaming and removing. These steps mark the collection as
// modified but leave the song unchanged, even though the song's cache entries are renumbered.
TEST_F(CollectionEditing, GroupsAddedRenamedAndRemoved) {
  SetGroups({{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}});
  WavSrcFrm window;
  Show(window, 2);
  for (const char* answer : {"", "   "}) {
    AnswerInput(answer);
    window.GrpAddBtn_Click();
  }
  // No value means the box was cancelled, which adds nothing, like the blank name above.
  ui::SetInputBoxAnswerer([](const ui::InputBoxRequest&) { return std::nullopt; });
  window.GrpAddBtn_Click();
  EXPECT_EQ(Collection.GroupCount, 4);
  EXPECT_FALSE(window.State().Collection_ModifiedAgain);

  // The blanks at both ends are trimmed from the stored name.
  AnswerInput("  Drums  ");
  window.GrpAddBtn_Click();
  EXPECT_EQ(asked.Prompt, "Enter a name for the new group");
  EXPECT_EQ(asked.Title, "Add Group");
  EXPECT_EQ(asked.Default, "New");
  ASSERT_EQ(Collection.GroupCount, 5);
  EXPECT_EQ(Collection.Groups[5].GroupName, "Drums");
  // Tree children count from 0 and groups from 1, so group 5 is child 4 of the root.
  EXPECT_EQ(window.GroupTreeView->topLevelItem(0)->child(4)->text(0), "Drums");
  // Adding doesn't move the selection, so the rename that follows works on group 2, "B".
  EXPECT_EQ(Collection.CurrentGroup, 2);
  EXPECT_TRUE(window.State().Collection_ModifiedAgain);
  EXPECT_TRUE(window.SaveBtn->isEnabled());

  AnswerInput(" Bass ");
  window.GrpReNamBtn_Click();
  EXPECT_EQ(asked.Prompt, "Enter new name for this group\r\nCurrent name: B");
  EXPECT_EQ(asked.Title, "Rename Group");
  EXPECT_EQ(asked.Default, "B");
  EXPECT_EQ(Collection.Groups[2].GroupName, "Bass");

  // Group 2 of five removed: 3, 4 and 5 move down, and so do their cache entries.
  AddCacheEntry(3, 1);
  AddCacheEntry(4, 2);
  AddCacheEntry(1, 1);
  AddCacheEntry(-1, 1);
  // A refusal comes first, to show that nothing is removed until the question is answered with
  // Yes.
  sink.Answers = {MsgAnswer::No};
  window.GrpRemovBtn_Click();
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "Are sure to remove the group - Bass ?");
  EXPECT_EQ(sink.Messages[0].Title, "Remove group");
  EXPECT_EQ(Collection.GroupCount, 5);
  sink.Answers = {MsgAnswer::Yes};
  window.GrpRemovBtn_Click();
  ASSERT_EQ(Collection.GroupCount, 4);
  EXPECT_EQ(Collection.Groups[2].GroupName, "C");
  EXPECT_EQ(Collection.Groups[3].GroupName, "D");
  // Entries of groups above the removed one go down by one: 3 becomes 2 and 4 becomes 3. Group 1
  // lies below it and keeps its number, and so does -1, the recordings.
  EXPECT_EQ(Song.LoadedWaves[1].GroupNo, 2);
  EXPECT_EQ(Song.LoadedWaves[2].GroupNo, 3);
  EXPECT_EQ(Song.LoadedWaves[3].GroupNo, 1);
  EXPECT_EQ(Song.LoadedWaves[4].GroupNo, -1);
  EXPECT_EQ(window.GroupTreeView->topLevelItem(0)->childCount(), 4);
  EXPECT_FALSE(SongChanged);
}

// Two grounds for refusing to remove a group: it is the only one left, or some of its files are in
// use. Both end in a message, with the groups untouched.
TEST_F(CollectionEditing, TheLastGroupAndGroupsInUseStay) {
  SetGroups({{"Only", {"a.wav"}}});
  WavSrcFrm window;
  Show(window, 1);
  window.GrpRemovBtn_Click();
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "Can not remove the last group");
  EXPECT_EQ(sink.Messages[0].Title, "Remove group failed");

  SetGroups({{"A", {"a.wav", "b.wav"}}, {"B", {}}});
  Collection.Groups[1].Items[1].InUse = 1;
  // The groups were replaced behind the window, so it is put on group 1 again before the click.
  Show(window, 1);
  window.GrpRemovBtn_Click();
  EXPECT_EQ(sink.Messages.back().Text,
            "One file is in use\r\nCan not remove used group\r\nFree the file and try again");
  // No refresh is needed here: the click counts the used files afresh from the collection. With
  // two of them the message turns to the plural.
  Collection.Groups[1].Items[2].InUse = 1;
  window.GrpRemovBtn_Click();
  EXPECT_EQ(sink.Messages.back().Text,
            "2 files are in use\r\nCan not remove used group\r\nFree the files and try again");
  EXPECT_EQ(Collection.GroupCount, 2);
}

// A file already in the group is dropped with a message, and the collection then doesn't count as
// modified. Only a file that stays sets the flag and turns up in the list.
TEST_F(CollectionEditing, AddingDropsDuplicatesFromTheLast) {
  MakeWave("A.wav", "0.1");
  MakeWave("a.wav", "0.1");
  MakeWave("B.wav", "0.1");
  MakeWave("C.wav", "0.1");
  SetGroups({{"G", {"A.wav"}}});
  WavSrcFrm window;
  Show(window, 1);

  AnswerFiles({dir.File("A.wav")});
  window.FileAddBtn_Click(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Title, "Select a wave file to add to collection");
  EXPECT_EQ(requests[0].Filter, "Wave files (*.wav)|*.wav|All files (*.*)|*.*");
  EXPECT_EQ(requests[0].InitDir, dir.Path());
  EXPECT_EQ(Names(Collection.Groups[1]), std::vector<std::string>{"A.wav"});
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "1 duplicate file ignored");
  EXPECT_FALSE(window.State().Collection_ModifiedAgain);

  // Names differing in case are two files.
  AnswerFiles({dir.File("a.wav")});
  window.FileAddBtn_Click(1);
  EXPECT_EQ(Names(Collection.Groups[1]), (std::vector<std::string>{"A.wav", "a.wav"}));
  EXPECT_EQ(Collection.Groups[1].Items[2].Colour, 0xFF0000);
  EXPECT_NE(Collection.Groups[1].Items[2].RandomId, 0);
  // The wave is 0.1 seconds long, and 0.1 * 44100 samples a second is 4410.
  EXPECT_EQ(Collection.Groups[1].Items[2].Length, 4410);
  EXPECT_TRUE(window.State().Collection_ModifiedAgain);
  EXPECT_EQ(window.WavListView->topLevelItemCount(), 2);
  EXPECT_FALSE(SongChanged);
}

// Adds a whole folder through the chooser, with one of its files already in the group.
TEST_F(CollectionEditing, ManyFilesComeFromTheFolderChooser) {
  std::filesystem::create_directory(dir.File("many"));
  for (const char* name : {"A.wav", "B.wav", "C.wav"}) {
    MakeWave(std::string("many/") + name, "0.05");
  }
  SetGroups({{"G", {}}});
  Collection.Groups[1].ItemCount = 1;
  Collection.Groups[1].Items.Redim(1);
  // Filled in by hand, so that the entry's folder is the very one the chooser will offer. A.wav is
  // then the duplicate.
  Collection.Groups[1].Items[1] = {.FileName = "A.wav", .Folder = dir.File("many")};
  LastWaveDir = dir.File("many");
  WavSrcFrm window;
  Show(window, 1);
  std::string caption;
  // Has to be set before the click: the chooser is modal, so FileAddBtn_Click doesn't return until
  // something closes it.
  WhenModalOpens([&caption](QWidget* modal) {
    auto* chooser = static_cast<ChosFldrFrm*>(modal);
    caption = chooser->windowTitle().toStdString();
    chooser->OkBtn->click();
  });
  window.FileAddBtn_Click(2);
  EXPECT_EQ(caption, " Choose a folder that contains wave files (*.wav)");
  // C stands before B because a dropped duplicate's place is taken by the last entry: A, A, B, C
  // becomes A, C, B. Code that needs the folder's order can't rely on it after an add.
  EXPECT_EQ(Names(Collection.Groups[1]), (std::vector<std::string>{"A.wav", "C.wav", "B.wav"}));
  EXPECT_EQ(sink.Messages.back().Text, "1 duplicate file ignored");
  EXPECT_EQ(LastWaveDir, dir.File("many"));

  // Cancelled: nothing.
  WhenModalOpens([](QWidget* modal) { static_cast<ChosFldrFrm*>(modal)->CancelBtn->click(); });
  window.FileAddBtn_Click(2);
  EXPECT_EQ(Collection.Groups[1].ItemCount, 3);
}

// After two single adds from the same folder, the third asks whether to add many at once.
TEST_F(CollectionEditing, TheThirdSingleAddFromOneFolderOffersMany) {
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) MakeWave(name, "0.05");
  SetGroups({{"G", {}}});
  WavSrcFrm window;
  Show(window, 1);
  // Two paths are enough: with Yes the third add goes to the chooser and never reaches the file
  // dialog, so the requests stay at two.
  AnswerFiles({dir.File("a.wav"), dir.File("b.wav")});
  window.FileAddBtn_Click(1);
  window.FileAddBtn_Click(1);
  EXPECT_TRUE(sink.Messages.empty());
  sink.Answers = {MsgAnswer::Yes};
  bool chooser_shown = false;
  WhenModalOpens([&chooser_shown](QWidget* modal) {
    // The cast tells whether the window that opened really is the folder chooser. It is then
    // rejected, so no file is added.
    chooser_shown = dynamic_cast<ChosFldrFrm*>(modal) != nullptr;
    static_cast<QDialog*>(modal)->reject();
  });
  window.FileAddBtn_Click(1);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text,
            "Do you want to add many files in one go?\r\n(Yes = Many, No = Single)");
  EXPECT_TRUE(chooser_shown);
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(CollectionEditing, AddingToTheRootAddsNothingAndToRecordingsChangesTheSong) {
  MakeWave("a.wav", "0.05");
  SetGroups({{"G", {}}});
  WavSrcFrm window;
  // With the root selected, the add stops before the file dialog opens. Both paths are still
  // unused when the recordings are tried next.
  Show(window, 0);
  AnswerFiles({dir.File("a.wav"), dir.File("a.wav")});
  window.FileAddBtn_Click(1);
  EXPECT_TRUE(requests.empty());

  Show(window, -1);
  window.FileAddBtn_Click(1);
  EXPECT_EQ(Names(Song.MyRecordings), std::vector<std::string>{"a.wav"});
  // Recordings are part of the song, so adding one marks the song as changed and not the
  // collection.
  EXPECT_TRUE(SongChanged);
  EXPECT_FALSE(window.State().Collection_ModifiedAgain);
}

// Removes file 2 of group 3 and checks that the cache entries follow the files that move down.
TEST_F(CollectionEditing, RemovingRenumbersTheCacheOfThatGroup) {
  for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav"}) MakeWave(name, "0.05");
  SetGroups({{"A", {}},
             {"B", {}},
             {"C", {"1.wav", "2.wav", "3.wav", "4.wav"}},
             {"D", {}},
             {"E", {"1.wav", "2.wav", "3.wav", "4.wav"}}});
  AddCacheEntry(3, 4);
  AddCacheEntry(3, 2);
  AddCacheEntry(5, 4);
  // The current item decides which file the prompt names and the click removes.
  Collection.Groups[3].CurItem = 2;
  WavSrcFrm window;
  Show(window, 3);
  // A local string that hides the fixture's member of the same name, which holds input box
  // requests.
  std::string asked;
  WhenModalOpens([&asked](QWidget* modal) {
    auto* prompt = static_cast<RemvPrmtFrm*>(modal);
    asked = prompt->FileNameTxt->text().toStdString();
    prompt->YesBtn->click();
  });
  window.FileRemovBtn_Click();
  EXPECT_EQ(asked, "2.wav");
  EXPECT_EQ(Names(Collection.Groups[3]), (std::vector<std::string>{"1.wav", "3.wav", "4.wav"}));
  // The current item stays at 2, which is now "3.wav", the file that moved into the gap.
  EXPECT_EQ(Collection.Groups[3].CurItem, 2);
  // "4.wav" has moved from place 4 to place 3, and its cache entry with it.
  EXPECT_EQ(Song.LoadedWaves[1].ItemNo, 3);
  EXPECT_EQ(Song.LoadedWaves[2].ItemNo, 2);
  // The same item number in group 5 is left alone: renumbering looks at the group as well as the
  // item.
  EXPECT_EQ(Song.LoadedWaves[3].ItemNo, 4);
  EXPECT_TRUE(SongChanged);
  EXPECT_TRUE(window.State().Collection_ModifiedAgain);
  EXPECT_EQ(window.WavListView->topLevelItemCount(), 3);
}

// Ticking "don't ask" silences the prompt for further removals in the same group, and moving to
// another group brings it back.
TEST_F(CollectionEditing, DontAskHoldsInOneGroupOnly) {
  for (const char* name : {"1.wav", "2.wav", "3.wav"}) MakeWave(name, "0.05");
  SetGroups({{"A", {"1.wav", "2.wav", "3.wav"}}, {"B", {"1.wav", "2.wav"}}});
  WavSrcFrm window;
  Show(window, 1);
  int prompts = 0;
  const auto answer_yes_dont_ask = [&prompts](QWidget* modal) {
    ++prompts;
    auto* prompt = static_cast<RemvPrmtFrm*>(modal);
    // Ticked before Yes, because the click on Yes closes the prompt.
    prompt->DontAskChk->setChecked(true);
    prompt->YesBtn->click();
  };
  WhenModalOpens(answer_yes_dont_ask);
  window.FileRemovBtn_Click();
  // No prompt opens for this one, so the count stays at 1 while the group goes from three files to
  // one.
  window.FileRemovBtn_Click();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(Collection.Groups[1].ItemCount, 1);
  window.FileRemovBtn_Click();
  EXPECT_EQ(Collection.Groups[1].ItemCount, 0);
  // Zero means no current item, as items count from 1.
  EXPECT_EQ(Collection.Groups[1].CurItem, 0);
  // The window itself is never shown in this test, so isVisible would be false. isVisibleTo tells
  // whether the label would appear if the window were.
  EXPECT_TRUE(window.NoFilesLbl->isVisibleTo(&window));
  window.FileRemovBtn_Click();
  EXPECT_EQ(sink.Messages.back().Text, "No file is left to remove\r\nTry add file");

  // Another group asks again; the close box keeps the file.
  Show(window, 2);
  WhenModalOpens([&prompts](QWidget* modal) {
    ++prompts;
    modal->close();
  });
  window.FileRemovBtn_Click();
  EXPECT_EQ(prompts, 2);
  EXPECT_EQ(Collection.Groups[2].ItemCount, 2);
}

// A cancelled colour dialog changes nothing and shows no message. A chosen colour goes to the file
// and to the button, and marks both the song and the collection as changed.
TEST_F(CollectionEditing, ColourChosenForTheCurrentFile) {
  MakeWave("a.wav", "0.05");
  SetGroups({{"G", {"a.wav"}}});
  Collection.Groups[1].Items[1].Colour = 0x00FF00;
  WavSrcFrm window;
  Show(window, 1);
  BgrColor offered = 0;
  ui::SetColorDialogAnswerer([&offered](BgrColor initial) -> std::optional<BgrColor> {
    // Keeps the colour the dialog was opened with, to check that it starts from the file's present
    // one.
    offered = initial;
    return std::nullopt;
  });
  window.FileColorBtn_Click();
  EXPECT_EQ(offered, 0x00FF00u);
  EXPECT_EQ(Collection.Groups[1].Items[1].Colour, 0x00FF00);
  EXPECT_FALSE(SongChanged);
  EXPECT_TRUE(sink.Messages.empty());

  ui::SetColorDialogAnswerer([](BgrColor) { return std::optional<BgrColor>(0x123456); });
  window.FileColorBtn_Click();
  EXPECT_EQ(Collection.Groups[1].Items[1].Colour, 0x123456);
  EXPECT_EQ(window.FileColorBtnColor(), 0x123456u);
  EXPECT_TRUE(SongChanged);
  EXPECT_TRUE(window.SaveBtn->isEnabled());
  EXPECT_TRUE(window.State().Collection_ModifiedAgain);

  // The recordings have no colour to change.
  Show(window, -1);
  offered = 0;
  window.FileColorBtn_Click();
  EXPECT_TRUE(sink.Messages.empty());
}

// Adds nothing of its own. It gives the tests of collection files a suite name while they use the
// same helpers.
class CollectionFiles : public CollectionEditing {};

// Saves a collection, puts another in its place and loads the first one back, then tries files
// that are refused or damaged. Each open first asks for confirmation, so an answer has to be
// queued before each click.
TEST_F(CollectionFiles, OpenAndSaveCollectionFiles) {
  SetGroups({{"G", {"a.wav"}}, {"H", {}}});
  WavSrcFrm window;
  Show(window, 1);
  AnswerFiles({});
  window.CollSaveBtn_Click();  // cancelled
  EXPECT_TRUE(sink.Messages.empty());
  // The name is given with a shortened extension, and the save completes it: the file on disk is
  // mine.qvcol.
  AnswerFiles({dir.File("mine.qvc")});
  window.CollSaveBtn_Click();
  ASSERT_TRUE(IsRegularFile(dir.File("mine.qvcol")));
  const CollectionType saved = Collection;

  sink.Answers = {MsgAnswer::No};
  // Drops the requests left by the saves, so that an empty list proves the No stopped the open
  // before its file dialog.
  requests.clear();
  window.CollOpenBtn_Click();
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(sink.Messages.back().Title, "Load Collection");

  // Another collection takes the saved one's place, so a load that did nothing would show.
  Collection = CollectionType{};
  SetGroups({{"Other", {}}});
  Show(window, 1);
  for (const char* refused : {"list.txt"}) {
    sink.Answers = {MsgAnswer::Yes};
    // The file doesn't exist, yet the message is about its extension: that is checked first.
    AnswerFiles({dir.File(refused)});
    window.CollOpenBtn_Click();
    EXPECT_EQ(sink.Messages.back().Text, "File name extension is different");
    EXPECT_EQ(Collection.Groups[1].GroupName, "Other");
  }
  sink.Answers = {MsgAnswer::Yes};
  // The shortened extension is completed on opening too, and leads to the file saved above.
  AnswerFiles({dir.File("mine.qvc")});
  window.CollOpenBtn_Click();
  EXPECT_EQ(requests.back().Title, "Select a wave collection file to open");
  EXPECT_EQ(requests.back().Filter, "Quillavant Wave Collection File (*.QvCol)|*.QvCol");
  ASSERT_EQ(Collection.GroupCount, 2);
  EXPECT_EQ(Collection.Groups[1].GroupName, "G");
  EXPECT_EQ(Collection.Groups[1].Items[1].FileName, "a.wav");
  EXPECT_EQ(window.GroupTreeView->topLevelItem(0)->child(1)->text(0), "H");
  EXPECT_TRUE(SongChanged);

  // Upper case is taken; a damaged file keeps the collection and the window shows it.
  std::filesystem::copy_file(dir.File("mine.qvcol"), dir.File("LIST.QVCOL"));
  sink.Answers = {MsgAnswer::Yes};
  AnswerFiles({dir.File("LIST.QVCOL")});
  window.CollOpenBtn_Click();
  EXPECT_EQ(Collection.GroupCount, 2);
  WriteTextFile(dir.File("bad.QvCol"), "not a collection");
  sink.Answers = {MsgAnswer::Yes};
  const std::size_t before = sink.Messages.size();
  AnswerFiles({dir.File("bad.QvCol")});
  window.CollOpenBtn_Click();
  // One of the new messages is the question answered with Yes. More than one means that the failed
  // load was reported as well.
  EXPECT_GT(sink.Messages.size(), before + 1);
  EXPECT_EQ(Collection.Groups[1].GroupName, "G");
  EXPECT_EQ(window.GroupTreeView->topLevelItem(0)->childCount(), Collection.GroupCount);
}

// Saving over the default collection through the ordinary save asks first, while the button made
// for the default saves without asking.
TEST_F(CollectionFiles, SavingTheDefaultPath) {
  SetGroups({{"G", {}}});
  const std::string default_list = ProgramFolder() + "/Default.QvCol";
  // The file lies in the program folder, not in the test's own, so it is removed before the test
  // and again after it. A leftover would spoil the check that No writes nothing.
  std::remove(default_list.c_str());
  WavSrcFrm window;
  Show(window, 1);
  sink.Answers = {MsgAnswer::No};
  AnswerFiles({default_list});
  window.CollSaveBtn_Click();
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "This file " + default_list +
                                       " is the default collection\r\nthat will be used with "
                                       "every new file\r\nAre you sure to overwrite it?");
  EXPECT_FALSE(IsRegularFile(default_list));

  // The save button is switched on to show that saving the default leaves it on.
  window.EnableSaveBtn(true);
  window.CollSaveDefBtn_Click();
  EXPECT_EQ(sink.Messages.size(), 1u);
  EXPECT_TRUE(IsRegularFile(default_list));
  EXPECT_TRUE(window.SaveBtn->isEnabled());
  std::remove(default_list.c_str());
}

class ChosFldrFrmTest : public CollectionTest {};

// Setting a folder lists its wave files, already selected, and its subfolders. The clicks then
// clear the selection and open the subfolder.
TEST_F(ChosFldrFrmTest, FilesOfAFolderAreAllSelected) {
  std::filesystem::create_directory(dir.File("sub"));
  for (const char* name : {"a.wav", "b.wav", "c.wav", "D.WAV", "notes.txt"}) {
    WriteTextFile(dir.File(name), "x");
  }
  ChosFldrFrm chooser;
  EXPECT_EQ(chooser.FilesLbl->text(), "(0 files selected)");
  EXPECT_EQ(chooser.DriveLst->itemText(0), "/");
  ASSERT_TRUE(chooser.SetFolderPath(dir.Path()));
  // The extension is matched without regard to case, so D.WAV counts and notes.txt doesn't: four
  // of the five files.
  EXPECT_EQ(chooser.FileLst->count(), 4);
  EXPECT_EQ(chooser.FilesLbl->text(), "4 files selected");
  EXPECT_EQ(chooser.SelTxt->text().toStdString(), dir.Path());
  EXPECT_EQ(chooser.FolderLst->item(0)->text(), "..");
  EXPECT_EQ(chooser.FolderLst->item(1)->text(), "sub");

  // The mouse clicks below aim at the places of the items, which need a window that is laid out.
  chooser.show();
  QListWidget* files = chooser.FileLst;
  // A click with Ctrl held toggles one item and leaves the rest, so a click on each of the
  // selected files clears them one by one.
  for (int i = 0; i < files->count(); ++i) {
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      files->visualItemRect(files->item(i)).center());
  }
  // Retries until the text fits or the time is up, so the label may change a little after the last
  // click.
  QTRY_COMPARE(chooser.FilesLbl->text(), QString("No files selected"));

  // One click opens a folder.
  QTest::mouseClick(chooser.FolderLst->viewport(), Qt::LeftButton, {},
                    chooser.FolderLst->visualItemRect(chooser.FolderLst->item(1)).center());
  EXPECT_EQ(chooser.FolderPath(), dir.File("sub"));
  EXPECT_EQ(chooser.FilesLbl->text(), "No files selected");
}

// Choosing a drive that can't be opened puts back the last good one, with its folder.
TEST_F(ChosFldrFrmTest, AVanishedDriveGoesBackAndTheCloseBoxCancels) {
  std::filesystem::create_directory(dir.File("drive"));
  ChosFldrFrm chooser;
  ASSERT_TRUE(chooser.SetFolderPath(dir.Path()));
  // The drive to fall back to, taken while the chooser stands on a folder that exists.
  chooser.LastDrive = chooser.Drive();
  const std::string last = chooser.LastDrive;
  chooser.DriveLst->addItem(QString::fromStdString(dir.File("drive")));
  // Removed after its entry was added, so the list offers a place that is no longer there.
  // Selecting that entry is what sets off the fallback.
  std::filesystem::remove(dir.File("drive"));
  chooser.DriveLst->setCurrentIndex(chooser.DriveLst->count() - 1);
  EXPECT_EQ(chooser.Drive(), last);
  EXPECT_EQ(chooser.FolderPath(), dir.Path());

  // Set beforehand, so that the check below fails unless closing really clears it.
  chooser.OkClicked = true;
  chooser.show();
  chooser.close();
  EXPECT_FALSE(chooser.OkClicked);
  EXPECT_EQ(*chooser.Tips->Tip(chooser.SelTxt),
            "Current folder chosen under which the files are selected");
}

class RemvPrmtFrmTest : public CollectionTest {};

// Checks the prompt's design texts and its two answers. The same prompt serves both, so No has to
// clear the Yes left from the first round.
TEST_F(RemvPrmtFrmTest, TextsAndAnswers) {
  RemvPrmtFrm prompt;
  EXPECT_EQ(prompt.windowTitle(), " Confirm Remove");
  EXPECT_EQ(prompt.Label1->text(), "Are you sure to remove this file?");
  // The text the label holds until a file's name is put in its place.
  EXPECT_EQ(prompt.FileNameTxt->text(), "File name");
  EXPECT_EQ(prompt.DontAskChk->text(), "Don't ask me repeatedly");
  EXPECT_EQ(prompt.DontAskChk->toolTip(), "Do not prompt to confirm while removing file");
  EXPECT_EQ(*prompt.Tips->Tip(prompt.DontAskChk),
            "Check this ON to avoide seeing this for repeated removing");
  EXPECT_EQ(*prompt.Tips->Tip(prompt.FileNameTxt), "File being removed");
  prompt.show();
  prompt.YesBtn->click();
  EXPECT_TRUE(prompt.YesClicked);
  EXPECT_FALSE(prompt.isVisible());
  prompt.show();
  prompt.NoBtn->click();
  EXPECT_FALSE(prompt.YesClicked);
}

}  // namespace
