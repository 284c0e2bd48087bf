// The collection window's group tree and file list: the tree built from the collection, the list
// filled for the selected group, a file made current, and the list's columns.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "composer/collection/wav_src_frm.h"
#include "composer/collection/wave_display.h"
#include "composer/engine/collection_item.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/song.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui/painter_canvas.h"

namespace songloom {

using namespace platform;

namespace {

// Turns the collection into a group tree and a file list, and turns clicks on them back into
// numbers. BuildTree stores a key on each node; Group_Selected reads the current node's key back
// as 0 for the root, -1 for the recordings or the group's number. RefreshCollectionGrp fills the
// list for that number through FileList_Fill, which ends in FileList_ItemClick, where the file is
// loaded, drawn and played. Groups and files count from 1. While filling_ is true, selection
// changes made by the code do not reach the handlers.
constexpr char kTreeSection[] = "Wave Window";
constexpr char kRootKey[] = "InstRoot";
constexpr char kGroupKey[] = "InsKey";
constexpr char kRecordingsKey[] = "VocKey";
constexpr BgrColor kMissingColour = 0xFF;

// No item gives an empty key, which Group_OfKey reads as 0, the same as the root.
std::string KeyOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

QTreeWidgetItem* Node(const std::string& key, const std::string& text) {
  auto* node = new QTreeWidgetItem(QStringList(QString::fromStdString(text)));
  node->setData(0, Qt::UserRole, QString::fromStdString(key));
  return node;
}

// Copies the font of column 0 to the item's other columns, so a row is bold across its whole
// width.
void SetBold(QTreeWidgetItem* item, bool bold) {
  QFont font = item->font(0);
  font.setBold(bold);
  for (int column = 0; column < item->columnCount(); ++column) item->setFont(column, font);
}

QTreeWidgetItem* FindNode(QTreeWidget* tree, const std::string& key) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    if (KeyOf(*it) == key) return *it;
  }
  return nullptr;
}

}  // namespace

std::string WavSrcFrm::Group_NodeKey(int32_t GroupNo) {
  return kGroupKey + std::to_string(GroupNo);
}

// Reverses Group_NodeKey: "InsKey12" is longer than the six-letter prefix, so the text from
// position 6, "12", gives 12. A bare prefix or an unknown key gives 0.
int32_t WavSrcFrm::Group_OfKey(const std::string& key) {
  if (key.empty() || key == kRootKey) return 0;
  if (key == kRecordingsKey) return -1;
  const std::string group_key = kGroupKey;
  if (key.size() > group_key.size() && key.find(group_key) != std::string::npos) {
    return CLng(Val(key.substr(group_key.size())));
  }
  return 0;
}

int32_t WavSrcFrm::Group_Selected() const {
  return Group_OfKey(KeyOf(GroupTreeView->currentItem()));
}

// The handler is captured by value because the connections outlive this call. A click on the row
// that is already current still runs it, so a file can be played again.
void WavSrcFrm::ConnectClicks(QTreeWidget* view, std::function<void(QTreeWidgetItem*)> handler) {
  connect(view, &QTreeWidget::itemClicked, this,
          [handler](QTreeWidgetItem* item) { handler(item); });
  // A mouse press selects before its click arrives; only the keyboard moves need the handler.
  connect(view, &QTreeWidget::currentItemChanged, this, [this, handler](QTreeWidgetItem* item) {
    // A null item means the view has lost its current row, as can happen when it is emptied; the
    // handlers expect a real one.
    if (!filling_ && item && QApplication::mouseButtons() == Qt::NoButton) handler(item);
  });
}

// Rebuilds the nodes and selects one without running the click handler, so the caller must call
// RefreshCollectionGrp afterwards to bring the list into step.
void WavSrcFrm::BuildTree() {
  filling_ = true;
  GroupTreeView->clear();
  QTreeWidgetItem* root = Node(kRootKey, "Instrument Groups");
  GroupTreeView->addTopLevelItem(root);
  for (int32_t n = 1; n <= Collection.GroupCount; ++n) {
    QTreeWidgetItem* node = Node(Group_NodeKey(n), Collection.Groups[n].GroupName);
    root->addChild(node);
    SetBold(node, n == state_.PreviousGroup);
  }
  root->setExpanded(true);
  QTreeWidgetItem* recordings = Node(kRecordingsKey, "My Recordings");
  GroupTreeView->addTopLevelItem(recordings);
  SetBold(recordings, state_.PreviousGroup == -1);

  QTreeWidgetItem* selected = root;
  if (state_.SelectedGroup == -1) {
    selected = recordings;
  } else if (state_.SelectedGroup > 0) {
    // A reference, so the clamp also corrects the collection itself: with 3 groups, a current
    // group of 5 becomes 3 and one of 0 becomes 1.
    int32_t& current = Collection.CurrentGroup;
    if (current > Collection.GroupCount) current = Collection.GroupCount;
    if (current < 1) current = 1;
    // Without groups the clamped number names no node: the root stays selected.
    if (QTreeWidgetItem* node = FindNode(GroupTreeView, Group_NodeKey(current))) selected = node;
  }
  GroupTreeView->setCurrentItem(selected);
  filling_ = false;
}

// Shows one of three states: the recordings, no group, or a numbered group. The group buttons
// follow it: all off, only Add on, or all on.
void WavSrcFrm::RefreshCollectionGrp() {
  state_.SelectedGroup = Group_Selected();
  // Drops the previous preview first; for an empty or missing group no file is loaded afterwards
  // to replace it.
  PreviewWave.Length = 0;
  preview_read_ = false;
  WavListView->clear();
  const int32_t g = state_.SelectedGroup;
  if (g == -1) {
    WavListView->show();
    NoListPic->hide();
    FileListBotPic->show();
    for (QPushButton* button : {GrpAddBtn, GrpRemovBtn, GrpReNamBtn}) button->setEnabled(false);
    // FileList_Fill raises -1 to 1, so the recordings open at their first file, or sets 0 when
    // there are none.
    Song.MyRecordings.CurItem = -1;
    Collection.CurrentGroup = 0;
    // This label lies on NoListPic, so it is seen only when the recordings are empty; the loading
    // message of a filled list hides it again.
    MyRecordingLbl->show();
    FileList_Fill(Song.MyRecordings, state_.PreviousGroup == -1);
  } else if (g < 1 || g > Collection.GroupCount) {
    ShowListMessage(NoGroupLbl);
    FileListBotPic->hide();
    GrpAddBtn->setEnabled(true);
    GrpRemovBtn->setEnabled(false);
    GrpReNamBtn->setEnabled(false);
    ClearDisplay();
  } else {
    WavListView->show();
    NoListPic->hide();
    FileListBotPic->show();
    for (QPushButton* button : {GrpAddBtn, GrpRemovBtn, GrpReNamBtn}) button->setEnabled(true);
    // Must be set before the list is filled: FileList_Fill ends in FileList_ItemClick, which finds
    // the group through CurrentGroup.
    Collection.CurrentGroup = g;
    Song.MyRecordings.CurItem = 0;
    MyRecordingLbl->hide();
    // The group keeps its own CurItem, so coming back to it selects the file that was current
    // before.
    FileList_Fill(Collection.Groups[g], g == state_.PreviousGroup);
  }
}

// Puts the message panel in place of the list, with exactly one of the four labels visible.
void WavSrcFrm::ShowListMessage(QLabel* message) {
  WavListView->hide();
  for (QLabel* label : {NoFilesLbl, LoadingNowLbl, NoGroupLbl, MyRecordingLbl}) {
    label->setVisible(label == message);
  }
  NoListPic->show();
}

void WavSrcFrm::ClearDisplay() {
  WavDisplayPic->Clear();
  // At x = -2 the one-pixel pointer lies left of the display's edge and is not seen.
  PlayPointerShp->move(-2, PlayPointerShp->y());
}

// Requires Items 1 to ItemCount to be valid. Afterwards CurItem is 0 for an empty group and
// otherwise lies within 1 to ItemCount.
void WavSrcFrm::FileList_Fill(CollectionGroupType& Group, bool ShowBold) {
  if (Group.ItemCount < 1) {
    // ShowListMessage is not used here because it would hide MyRecordingLbl, which the empty
    // recordings show along with this message.
    WavListView->hide();
    NoListPic->show();
    NoFilesLbl->show();
    LoadingNowLbl->hide();
    NoGroupLbl->hide();
    Group.CurItem = 0;
    ClearDisplay();
    return;
  }
  ShowListMessage(LoadingNowLbl);
  // Paints at once, because the loop below keeps the event loop from painting until the rows are
  // made.
  NoListPic->repaint();
  filling_ = true;
  QList<QTreeWidgetItem*> rows;
  for (int32_t i = 1; i <= Group.ItemCount; ++i) {
    CollectionItemType& item = Group.Items[i];
    // Comes before the fields are read, so that the row shows what this call leaves in the item.
    CollectionItem_RefreshFileInfo(item);
    const bool missing = item.Missing == 1;
    std::string duration = "-";
    std::string format = "File Not found";
    if (!missing) {
      // Guards the division; a rate of 0 keeps "-". The cast keeps the fraction: 66150 samples at
      // 44100 Hz last 1.5 seconds, not 1.
      if (item.SampleRate != 0) {
        duration = FormatNumber(static_cast<double>(item.Length) / item.SampleRate, "0.000");
      }
      format = std::to_string(item.SampleRate) + "Hz," + std::to_string(item.Bits) + "bits";
    }
    auto* row = new QTreeWidgetItem(
        QStringList{QString::fromStdString(item.FileName), QString::fromStdString(duration),
                    QString::fromStdString(format), QString::fromStdString(item.Folder)});
    row->setData(0, Qt::UserRole, QString::fromStdString("n" + std::to_string(i)));
    SetBold(row, ShowBold && i == state_.PreviousFile);
    const QColor colour = ui::ToQColor(missing ? kMissingColour : 0);
    for (int column = 0; column < row->columnCount(); ++column) row->setForeground(column, colour);
    rows.append(row);
  }
  WavListView->addTopLevelItems(rows);
  // Brings a stale position back into the list: with 4 files, -1 becomes 1 and 9 becomes 4.
  if (Group.CurItem < 1) Group.CurItem = 1;
  if (Group.CurItem > Group.ItemCount) Group.CurItem = Group.ItemCount;
  QTreeWidgetItem* current = WavListView->topLevelItem(Group.CurItem - 1);
  WavListView->setCurrentItem(current);
  filling_ = false;
  // Called directly because filling_ silenced the selection above. Filling a list therefore also
  // loads and plays its current file.
  if (WavListView->topLevelItemCount() > 0) FileList_ItemClick(current);
  NoListPic->hide();
  WavListView->show();
}

// Finds the file by the row's position, so the rows must stay in the order of Items. A row that is
// not in the list gives -1 + 1 = 0, which fails the range test.
void WavSrcFrm::FileList_ItemClick(QTreeWidgetItem* Item) {
  SetFileColorBtnColor(0);
  state_.SelectedGroup = Group_Selected();
  const int32_t index = WavListView->indexOfTopLevelItem(Item) + 1;
  CollectionGroupType* group = nullptr;
  if (state_.SelectedGroup == -1) {
    group = &Song.MyRecordings;
  } else if (state_.SelectedGroup > 0 && Collection.CurrentGroup >= 1 &&
             Collection.CurrentGroup <= Collection.GroupCount) {
    group = &Collection.Groups[Collection.CurrentGroup];
  }
  if (group) {
    if (index >= 1 && index <= group->ItemCount) {
      group->CurItem = index;
      SetFileColorBtnColor(static_cast<BgrColor>(group->Items[index].Colour));
    } else {
      // OkBtn_Click takes 0 as no file selected.
      group->CurItem = 0;
    }
  }
  Preview_Load();
  Preview_Show();
  Play_Dispatch(PlayAction_Play, PlayKind_Preview, 0);
}

void WavSrcFrm::SetFileColorBtnColor(BgrColor color) {
  file_color_ = color;
  QPalette palette = FileColorBtn->palette();
  palette.setColor(QPalette::Button, ui::ToQColor(color));
  FileColorBtn->setPalette(palette);
}

// Mode 1 reads the stored widths, 2 applies the shown layout to the list, 3 takes the widths back
// from the list and 4 stores them. Layout is output only: whatever was passed in is replaced by
// kShownLayout.
void WavSrcFrm::ListColumns_Update(int32_t Mode, int32_t& Layout) {
  Layout = kShownLayout;
  ColumnLayoutType& shown = ListLayouts[kShownLayout - 1];
  switch (Mode) {
    case 1:
      for (int32_t l = 1; l <= 4; ++l) {
        // The fallback "0" splits into a single part, too few for a layout, so ListColumns_Read
        // falls back to the default widths.
        ListColumns_Read(ListLayouts[l - 1], ReadAppIni(kTreeSection, ListColumns_Key(l), "0"));
      }
      break;
    case 2: {
      // The same 5 pixels as the lower limit in ListColumns_Read, so the narrowest stored width is
      // one the header accepts.
      WavListView->header()->setMinimumSectionSize(5);
      WavListView->setColumnCount(shown.ColCount);
      QStringList titles;
      for (const std::string& title : shown.ColTitles) titles << QString::fromStdString(title);
      WavListView->setHeaderLabels(titles);
      for (int32_t j = 0; j < shown.ColCount; ++j) {
        WavListView->setColumnWidth(j, shown.ColWidths[j]);
      }
      break;
    }
    case 3:
      for (int32_t j = 0; j < shown.ColCount; ++j) {
        shown.ColWidths[j] = WavListView->columnWidth(j);
      }
      break;
    case 4:
      // Takes the widths from the screen first; without this step, columns the user has resized
      // would be stored at their old widths.
      ListColumns_Update(3, Layout);
      for (int32_t l = 1; l <= 4; ++l) {
        WriteAppIni(kTreeSection, ListColumns_Key(l), ListColumns_Text(ListLayouts[l - 1]));
      }
      break;
    default:
      break;
  }
}

}  // namespace songloom
