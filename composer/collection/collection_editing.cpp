// The collection window's editing buttons: groups added, renamed and removed; files added (one
// from the file dialog, many from the folder chooser), removed and recoloured.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "composer/collection/chos_fldr_frm.h"
#include "composer/collection/remv_prmt_frm.h"
#include "composer/collection/wav_src_frm.h"
#include "composer/engine/collection_item.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/random_id.h"
#include "composer/engine/song.h"
#include "composer/shell/shell_globals.h"
#include "platform/app_error.h"
#include "platform/busy_pointer.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "platform/ui/color_dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input_box.h"

namespace songloom {

using namespace platform;

namespace {

// Changes the collection's groups and their files from the window's buttons. Each button handler
// does its work inside Trapped, checks the selection before it indexes a list, edits the numbered
// list, marks what has to be saved and then refreshes the window. Group number -1 stands for the
// song's own recordings, and 1 to GroupCount for the collection's groups. Adding files goes
// through WaveFiles_Pick, which fills a separate list first, so that duplicates can be dropped
// before the group is touched. Lists and their counts change together through Append and RemoveAt.
constexpr int32_t kNewFileColour = 0xFF0000;

// Runs one editing action; a failure is shown with its description under the action's title.
void Trapped(const char* title, const std::function<void()>& action) {
  // Only an AppError ends here as a message; any other exception passes on to the caller. Steps
  // the action finished before the failure are not undone.
  try {
    action();
  } catch (const AppError& error) {
    ShowMessage(error.Description, title);
  }
}

// Folder and name have to be set before the file information is refreshed, since the item is all
// that call is given. Each item also gets a RandomId of its own, as the items of a newly opened
// collection do.
CollectionItemType NewItem(const std::string& folder, const std::string& name) {
  CollectionItemType item{.FileName = name, .Folder = folder};
  CollectionItem_RefreshFileInfo(item);
  item.RandomId = Get_RandomId();
  return item;
}

// Appends an element after the count used of a list numbered from 1.
template <typename T>
void Append(NumberedArray<T>& list, int32_t& count, T element) {
  // The count goes up last, so if growing the list raises an error the count still matches the
  // elements in use.
  list.RedimPreserve(count + 1);
  list[count + 1] = std::move(element);
  ++count;
}

// Removes element `at` of a list numbered from 1: the later ones move down a place.
template <typename T>
void RemoveAt(NumberedArray<T>& list, int32_t& count, int32_t at) {
  // `at` must lie in 1 to count, which both callers check first. With count 4 and at 2, element 3
  // moves to 2 and 4 to 3, then the count becomes 3 and the spare last place is cut off.
  for (int32_t n = at; n < count; ++n) list[n] = std::move(list[n + 1]);
  --count;
  list.RedimPreserve(count);
}

}  // namespace

// The flag and the button go together: SaveDefaultList clears the one and disables the other after
// a successful save. Changes to the song's recordings are marked with SongChanged instead.
void WavSrcFrm::MarkCollectionEdited() {
  state_.Collection_ModifiedAgain = true;
  SaveBtn->setEnabled(true);
}

void WavSrcFrm::GrpAddBtn_Click() {
  Trapped("Error adding group to collection", [this] {
    const std::string name = Trim(ui::InputBox(
        {.Prompt = "Enter a name for the new group", .Title = "Add Group", .Default = "New"},
        this));
    // A name of nothing but blanks is trimmed to empty and ends the action just as an empty one
    // does, so no group gets a blank name here.
    if (name.empty()) return;
    Append(Collection.Groups, Collection.GroupCount, CollectionGroupType{.GroupName = name});
    MarkCollectionEdited();
    RefreshCollections();
  });
}

void WavSrcFrm::GrpReNamBtn_Click() {
  Trapped("Error renaming group", [this] {
    const int32_t g = Collection.CurrentGroup;
    if (g < 1 || g > Collection.GroupCount) return;
    CollectionGroupType& group = Collection.Groups[g];
    const std::string name = Trim(
        ui::InputBox({.Prompt = "Enter new name for this group\r\nCurrent name: " + group.GroupName,
                      .Title = "Rename Group",
                      .Default = group.GroupName},
                     this));
    if (name.empty()) return;
    group.GroupName = name;
    RefreshCollections();
    MarkCollectionEdited();
  });
}

void WavSrcFrm::GrpRemovBtn_Click() {
  Trapped("Error removing group from collection", [this] {
    if (Collection.GroupCount == 1) {
      ShowMessage("Can not remove the last group", "Remove group failed");
      return;
    }
    SourceList_Changed();
    const int32_t g = Collection.CurrentGroup;
    if (g < 1 || g > Collection.GroupCount) return;
    const CollectionGroupType& group = Collection.Groups[g];
    int32_t in_use = 0;
    // Counts files, not uses: items with InUse 3, 0 and 1 give 2. One such file is enough to keep
    // the group, and the number only chooses the wording of the message.
    for (int32_t i = 1; i <= group.ItemCount; ++i) in_use += group.Items[i].InUse != 0 ? 1 : 0;
    if (in_use == 1) {
      ShowMessage("One file is in use\r\nCan not remove used group\r\nFree the file and try again",
                  "");
      return;
    }
    if (in_use > 1) {
      ShowMessage(std::to_string(in_use) +
                      " files are in use\r\nCan not remove used group\r\nFree the files and try "
                      "again",
                  "");
      return;
    }
    if (ShowMessage("Are sure to remove the group - " + group.GroupName + " ?", "Remove group",
                    MsgButtons::YesNo) != MsgAnswer::Yes) {
      return;
    }
    // From here on `group` must not be used: its place now holds the next group, or has been cut
    // off if it was the last.
    RemoveAt(Collection.Groups, Collection.GroupCount, g);
    // The cache keeps naming the groups it took its waves from: the later ones move down a
    // place, and the removed group's own entries no longer name any group.
    for (int32_t w = 1; w <= Song.LoadedWaveCount; ++w) {
      LoadedWaveType& entry = Song.LoadedWaves[w];
      // With group 2 removed, entries of group 2 get 0, those of 3 become 2 and those of 5 become
      // 4. Entries of group 1 and of the recordings, at -1, lie below and stay as they are.
      if (entry.GroupNo == g) {
        entry.GroupNo = 0;
      } else if (entry.GroupNo > g) {
        --entry.GroupNo;
      }
    }
    RefreshCollections();
    MarkCollectionEdited();
  });
}

void WavSrcFrm::FileAddBtn_Click(int16_t Index) {
  Trapped("Error adding wave file to collection", [this, Index] {
    state_.SelectedGroup = Group_Selected();
    const int32_t g = state_.SelectedGroup;
    // Mode 1 picks one file in the file dialog, mode 2 many in the folder chooser. Button index 1
    // starts in mode 1 and may be switched to 2 by the question below; any other index goes
    // straight to 2.
    int32_t mode = Index == 1 ? 1 : 2;
    if (Index == 1) {
      if (LastAddGroup != g) SingleAddCount = 0;
      if (SingleAddCount > 0) {
        if (ShowMessage("Do you want to add many files in one go?\r\n(Yes = Many, No = Single)", "",
                        MsgButtons::YesNo) == MsgAnswer::Yes) {
          mode = 2;
        } else {
          SingleAddCount = 0;
        }
      }
    } else {
      SingleAddCount = 0;
    }
    // A selection that is neither the recordings nor an existing group gives no target, and
    // nothing is picked or added.
    CollectionGroupType* target = g == -1                                ? &Song.MyRecordings
                                  : g >= 1 && g <= Collection.GroupCount ? &Collection.Groups[g]
                                                                         : nullptr;
    if (target) {
      NumberedArray<CollectionItemType> items(0);
      int32_t count = 0;
      WaveFiles_Pick(mode, items, count);
      if (mode == 1 && count > 0) {
        const std::string& folder = items[1].Folder;
        // Counts repeated single adds to one group from one folder. The first add from a new
        // folder gives 0, the second gives 1, and so the third click brings the question about
        // adding many. Answering No sets 0 again, and the add that follows makes it 1, so the next
        // click asks once more.
        SingleAddCount = LastAddGroup == g && LastAddFolder == folder ? SingleAddCount + 1 : 0;
        LastAddGroup = g;
        LastAddFolder = folder;
      } else if (mode != 1) {
        SingleAddCount = 0;
      }
      int32_t dropped = 0;
      // Goes from the end down so that the last item, which fills the gap of a duplicate, has
      // already been checked. With 3 items and a duplicate at 1, item 3 moves to 1 and the count
      // becomes 2. The order of the picked files can change by this. Each is compared with the
      // group's files, not with the other picked ones, and name and folder must match exactly.
      for (int32_t k = count; k >= 1; --k) {
        for (int32_t i = 1; i <= target->ItemCount; ++i) {
          const CollectionItemType& present = target->Items[i];
          if (present.FileName == items[k].FileName && present.Folder == items[k].Folder) {
            items[k] = items[count];
            --count;
            ++dropped;
            break;
          }
        }
      }
      if (count > 0) {
        for (int32_t k = 1; k <= count; ++k) {
          items[k].Colour = kNewFileColour;
          Append(target->Items, target->ItemCount, items[k]);
        }
        // Recordings belong to the song and the other groups to the collection, so each marks its
        // own owner as changed.
        if (g == -1) {
          SongChanged = true;
        } else {
          MarkCollectionEdited();
        }
        RefreshCollectionGrp();
      }
      if (dropped > 0) {
        ShowMessage(
            std::to_string(dropped) + " duplicate file" + (dropped >= 2 ? "s" : "") + " ignored",
            "");
      }
    }
    LastAddGroup = g;
  });
}

void WavSrcFrm::WaveFiles_Pick(int32_t Mode, NumberedArray<CollectionItemType>& Items,
                               int32_t& Count) {
  // The caller relies on Count alone: a cancelled dialog leaves it at 0 with an empty list, and
  // LastWaveDir keeps its value.
  Count = 0;
  Items.Redim(0);
  if (Mode == 1) {
    const std::optional<ui::FileDialogChoice> choice =
        ui::ChooseFile({.Kind = ui::FileDialogKind::Open,
                        .Title = "Select a wave file to add to collection",
                        .InitDir = LastWaveDir,
                        .Filter = "Wave files (*.wav)|*.wav|All files (*.*)|*.*"},
                       this);
    if (!choice) return;
    const std::size_t slash = choice->Path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : choice->Path.substr(0, slash);
    LastWaveDir = folder;
    Items.Redim(1);
    // The path is cut at its last slash: "/waves/kick.wav" gives the folder "/waves" and the name
    // "kick.wav". Without a slash the whole path is the name and the folder is empty.
    Items[1] = NewItem(folder, choice->Path.substr(slash == std::string::npos ? 0 : slash + 1));
    Count = 1;
    return;
  }
  ChosFldrFrm chooser(this);
  chooser.setWindowTitle(" Choose a folder that contains wave files (*.wav)");
  chooser.LastDrive = chooser.Drive();
  if (IsFolder(LastWaveDir)) {
    chooser.SetDrive(LastWaveDir);
    // Only a new path refills the chooser's lists, so going by way of "/" makes the next call
    // count as a change even if the chooser already stands in LastWaveDir.
    chooser.SetFolderPath("/");
    chooser.SetFolderPath(LastWaveDir);
  }
  chooser.exec();
  if (!chooser.OkClicked) return;
  LastWaveDir = chooser.FolderPath();
  const std::vector<std::string> names = chooser.SelectedFiles();
  // Begins after the chooser has closed, so the busy pointer covers only the reading of the files'
  // information.
  BusyPointerScope busy;
  Items.Redim(static_cast<int64_t>(names.size()));
  for (const std::string& name : names) Items[++Count] = NewItem(LastWaveDir, name);
}

void WavSrcFrm::FileRemovBtn_Click() {
  Trapped("Error removing wave file from collection", [this] {
    SourceList_Changed();
    const int32_t g = Group_Selected();
    if (g != -1 && (g < 1 || g > Collection.GroupCount)) return;
    CollectionGroupType& group = g == -1 ? Song.MyRecordings : Collection.Groups[g];
    if (group.ItemCount < 1) {
      ShowMessage("No file is left to remove\r\nTry add file", "");
      return;
    }
    const int32_t removed = group.CurItem;
    if (removed < 1 || removed > group.ItemCount) return;
    // The "don't ask" choice holds for one group: after it was ticked in group 2, a removal in
    // group 3 asks again. LastRemoveGroup moves on only once a removal goes ahead.
    if (LastRemoveGroup != g) DontAskRemove = false;
    if (!DontAskRemove) {
      RemvPrmtFrm prompt(this);
      prompt.FileNameTxt->setText(QString::fromStdString(group.Items[removed].FileName));
      prompt.exec();
      if (!prompt.YesClicked) return;
      if (prompt.DontAskChk->isChecked()) DontAskRemove = true;
    }
    LastRemoveGroup = g;
    RemoveAt(group.Items, group.ItemCount, removed);
    for (int32_t w = 1; w <= Song.LoadedWaveCount; ++w) {
      LoadedWaveType& entry = Song.LoadedWaves[w];
      if (entry.GroupNo == g && entry.ItemNo > removed) --entry.ItemNo;
    }
    if (g != -1) MarkCollectionEdited();
    // Set for a collection group too, not just for the recordings, because item numbers that the
    // song's loaded waves refer to have moved.
    SongChanged = true;
    RefreshCollectionGrp();
  });
}

void WavSrcFrm::FileColorBtn_Click() {
  Trapped("Error changing color", [this] {
    const int32_t g = Collection.CurrentGroup;
    // Leaves the recordings (-1) and an empty selection out, so colours are changed in the
    // collection's own groups only.
    if (Group_Selected() < 1 || g < 1 || g > Collection.GroupCount) return;
    CollectionGroupType& group = Collection.Groups[g];
    if (group.CurItem < 1 || group.CurItem > group.ItemCount) {
      ShowMessage("No file selected", "");
      return;
    }
    CollectionItemType& item = group.Items[group.CurItem];
    const std::optional<BgrColor> colour =
        ui::ChooseColor(static_cast<BgrColor>(item.Colour), this);
    if (!colour) return;
    item.Colour = static_cast<int32_t>(*colour);
    SetFileColorBtnColor(*colour);
    SongChanged = true;
    // No song file keeps the collection's colours: only the collection's own file does.
    MarkCollectionEdited();
  });
}

}  // namespace songloom
