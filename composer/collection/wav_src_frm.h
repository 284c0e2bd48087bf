// The wave collection window: the song's instrument collection (groups of wave files) and its own
// recordings, browsed and edited, test-played, and chosen from as a block's or step's source.
//
// One instance lives from the main window's load to the program's end; it is only shown modally
// and hidden. Callers set its public variables (State()), call RefreshCollections, show it and
// read the variables back. Everything runs on the program's one thread.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "composer/collection/list_columns.h"
#include "composer/engine/collection.h"
#include "composer/shell/child_windows.h"
#include "wave_core/wave_view.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace songloom {

class OptionBall;
class PictureButton;
class SuperLabel;
class TipRegistry;
class WaveDisplayPic;

class WavSrcFrm final : public QDialog, public CollectionChild {
 public:
  // The load: fixed placements, the saved state and size, splitters and list columns. The window
  // installs itself as the shell's collection window.
  WavSrcFrm();
  // The program's unload: the settings are stored first.
  ~WavSrcFrm() override;

  // CollectionChild.
  CollectionWindowState& State() override { return state_; }
  void RefreshCollections() override;
  void EnableSaveBtn(bool enabled) override;
  bool UseAllTicked() const override;
  void ShowModal() override;
  bool IsVisible() const override { return isVisible(); }
  void SetDisplayColors(BgrColor back, BgrColor pointer) override;
  void ShowLoopState(bool loop_on) override;
  void ShowPlayState(bool playing) override;
  // CollectionWindowView.
  void UpdatePlayPointer() override;

  // Refills the file list for the selected tree node.
  void RefreshCollectionGrp();
  // The group of the selected node: -1 the recordings, 1.. a collection group, 0 the root or none.
  int32_t Group_Selected() const;
  // The group number of a node's key.
  static int32_t Group_OfKey(const std::string& key);
  static std::string Group_NodeKey(int32_t GroupNo);
  // Mode 1 reads the settings, 2 applies layout 4 to the list, 3 reads its widths back, 4 stores
  // them; Layout becomes 4 in every mode.
  void ListColumns_Update(int32_t Mode, int32_t& Layout);
  // The resize rules.
  void Layout_Apply();
  // Reads the current file into the preview wave; a missing or unreadable file leaves it empty.
  void Preview_Load();
  // Draws the preview wave (loaded first when empty) and places the play pointer.
  void Preview_Show();
  // Zoom in (0), out (1), one sample a pixel (4) or the whole wave (5), then the drawing.
  void ViewBtnPic_Click(int16_t Index);
  // Play (0), pause or continue (1, 4), stop (2), loop on or off (3, 5).
  void PlayBtnPic_Click(int16_t Index);
  // Dragging the waveform: X in the display's pixels.
  void WavDisplayPic_MouseDown(float X);
  void WavDisplayPic_MouseMove(float X);
  void WavDisplayPic_MouseUp(float X);
  // Folds or unfolds the hidden panel's first two button boxes after their levers.
  void ButtonBoxes_Arrange();
  // Writes the window's settings (state, size, splitters, list columns).
  void StoreSettings();

  // The back colour FileColorBtn shows.
  BgrColor FileColorBtnColor() const { return file_color_; }

  // The buttons' actions, as their clicks run them.
  void OkBtn_Click();
  void CancelBtn_Click();
  void SaveBtn_Click();
  void GrpAddBtn_Click();
  void GrpReNamBtn_Click();
  void GrpRemovBtn_Click();
  // 1 one file, 2 many files.
  void FileAddBtn_Click(int16_t Index);
  void FileRemovBtn_Click();
  void FileColorBtn_Click();
  void CollOpenBtn_Click();
  void CollSaveBtn_Click();
  void CollSaveDefBtn_Click();
  // Mode 1 one file from the file dialog, any other many from the folder chooser: the new file
  // records in Items from 1, Count of them (0 when nothing was picked).
  void WaveFiles_Pick(int32_t Mode, NumberedArray<CollectionItemType>& Items, int32_t& Count);

  // Controls.
  SuperLabel* GroupTreeLbl;
  QTreeWidget* GroupTreeView;
  QWidget* GroupTreeBotPic;
  QPushButton* GrpAddBtn;
  QPushButton* GrpRemovBtn;
  QPushButton* GrpReNamBtn;
  SuperLabel* FileListLbl;
  QTreeWidget* WavListView;
  QWidget* NoListPic;
  QLabel* NoFilesLbl;
  QLabel* LoadingNowLbl;
  QLabel* NoGroupLbl;
  QLabel* MyRecordingLbl;
  QWidget* FileListBotPic;
  std::array<QPushButton*, 3> FileAddBtn{};  // 1 under the list, 2 in the hidden panel
  QPushButton* FileRemovBtn;
  QPushButton* FileColorBtn;
  std::array<QWidget*, 2> BtnFramePic{};  // 0 the play pictures, 1 the zoom pictures
  WaveDisplayPic* WavDisplayPic;
  QFrame* PlayPointerShp;
  QLabel* WavDisplayImg;  // the display's picture while it is dragged
  std::array<PictureButton*, 6> PlayBtnPic{};
  std::array<PictureButton*, 6> ViewBtnPic{};  // 0, 1, 4 and 5
  QWidget* RightBtnFramePic;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QCheckBox* UseAllChk;
  QPushButton* SaveBtn;
  QPushButton* HelpBtn;
  QWidget* FramPic;
  std::array<QGroupBox*, 4> BtnFrame{};  // 1 "Collection:", 2 "Group:", 3 "Wave file:"
  QPushButton* CollOpenBtn;
  QPushButton* CollSaveBtn;
  QPushButton* CollSaveDefBtn;
  std::array<OptionBall*, 3> FoldLeverOpn{};  // 1 and 2
  QPushButton* FileMovBtn;
  QPushButton* FileChgBtn;
  QPushButton* FileAddLocBtn;
  QPushButton* FileUpdateBtn;
  QLabel* DragHImg;
  QLabel* DragVImg;
  QLabel* DragPic;

  TipRegistry* Tips;

  // Height of the bars under the tree and the list.
  static constexpr int kBarHeight = 32;

  // Window-level state.
  wavecore::WaveViewType WaveView;
  bool ResizeSuspended = false;
  bool Panning = false;
  int32_t PanStartX = 0;
  bool SplitterDragging = false;
  int32_t SplitterDragStart = 0;
  ListLayoutSet ListLayouts = DefaultListLayouts();
  int32_t LastAddGroup = 0;
  std::string LastAddFolder;
  int32_t SingleAddCount = 0;
  int32_t LastRemoveGroup = 0;
  bool DontAskRemove = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // The play and zoom pictures in their boxes, registered with the main window.
  void BuildPictureButtons();
  void PlaceFixedParts();
  void RegisterTips();
  void RestoreWindow();
  void ApplyFileForWhichOne();
  void BuildTree();
  void FileList_Fill(CollectionGroupType& Group, bool ShowBold);
  void FileList_ItemClick(QTreeWidgetItem* Item);
  // The message area with only the given label shown (nullptr: none), the list hidden.
  void ShowListMessage(QLabel* message);
  // The waveform display cleared and the play pointer out of sight.
  void ClearDisplay();
  // Closes the modal showing: OkClicked as given.
  void HideWith(bool ok_clicked);
  void SaveDefaultList();
  // A group or a collection group's files were edited: the default list has unsaved changes.
  void MarkCollectionEdited();
  // A splitter's mouse handling; true when the event was the splitter's.
  bool SplitterMouse(QLabel* splitter, QEvent* event);
  // A click on a row, or the keyboard moving to one, runs the handler; rows the window selects
  // itself do not.
  void ConnectClicks(QTreeWidget* view, std::function<void(QTreeWidgetItem*)> handler);
  void SetFileColorBtnColor(BgrColor color);

  CollectionWindowState state_;
  bool filling_ = false;  // the window selects rows or nodes itself
  BgrColor file_color_ = 0;
  bool preview_read_ = false;  // the current file was read since the list was last filled
};

}  // namespace songloom
