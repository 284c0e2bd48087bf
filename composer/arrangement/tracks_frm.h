// The composer's arrangement window: a row per track with its play positions on the song's time
// line, the output row, the time ruler, folding, scrolling and zoom, and the operations that the
// main window, the song model and the music-cycle editor call.
//
// One instance lives from the main window's load to the program's unload, shown maximised in the
// main window's frame; a close by the user minimises it. Everything runs on the program's one
// thread.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "composer/arrangement/row_painter.h"
#include "composer/shell/child_windows.h"

class QLabel;
class QScrollBar;

namespace songloom {

class CycleEditorSession;
class OptionBall;
class RowPicture;

// The row record of one track: index = track number, element 0 belongs to no track.
struct TrackRowType {
  bool Shown = false;  // the track's three row controls are visible
  int32_t RowTop = 0;  // y of the row's top edge in the window
  bool Folded = false;
};

class TracksFrm final : public QWidget, public ArrangementChild {
 public:
  // The window's load: its pieces stacked, the sprites prepared, the panels emptied. The
  // design pictures (the block icon and the knobs) come from picture_folder. The window
  // installs itself as the shell's arrangement window.
  explicit TracksFrm(std::string picture_folder);
  ~TracksFrm() override;

  // The music-cycle editor's flags and modal showing; until set, editing the current track's
  // music cycle does nothing.
  void SetCycleEditorSession(CycleEditorSession* session) { editor_session_ = session; }

  // ArrangementView.
  void UpdatePlayPointer() override {}
  void UpdatePlayPointerHt() override {}
  void Track_GraphRefreshOneTrack(int32_t TrackNo) override;
  void Track_GraphRefresh(int32_t First, int32_t Last) override;
  void Track_FillupCurCyEditBox(int32_t) override {}
  void Track_FillupOthCyBox(int32_t TrackNo) override;
  void Track_SetVisStatAndHt(int32_t TrackNo) override;
  void Track_Position() override;
  void Track_SetNos(bool ClearRows) override;
  void Track_FillUp(int32_t TrackNo) override;
  void Track_MoveRow(int32_t To, int32_t From) override;
  void ShowTrackName(const std::string&) override {}

  // ArrangementChild.
  void Draw_Selected_Area() override {}
  void BackPictureChange() override {}
  void Track_ClearAll() override;
  void DisplayTempo() override {}
  void ResetScrollBars() override;
  void EditCurrentTrackMusicCycle() override;
  void TrackSelectAllOrNone(int16_t Mode) override;
  void ZoomTrackDisplay(int16_t Direction) override;
  void PlayTrackRange() override;
  void PlayAt_EditRange(int32_t) override {}
  void PlayAt_Edit(int32_t, int32_t) override {}
  void UpdatePlayPointerEnd() override;
  void SetDisplayColors(BgrColor back, BgrColor mouse_line, BgrColor pointer) override;
  void ShowLoopState(bool) override {}
  void ShowPlayState(bool) override {}
  void ValidateControls() override {}
  void TakeFocus() override { setFocus(); }
  int32_t HelpContextId() const override { return help_context_id_; }
  void SetHelpContextId(int32_t Topic) override { help_context_id_ = Topic; }
  void EnableDrawUpdateTimer() override {}

  // The time ruler.
  void RefreshDrawScale();

  // Window state.
  int32_t PixelsPerTick = 1;
  int32_t FirstTick = 0;
  int32_t FirstVisibleTrack = 0;
  int32_t LastVisibleTrack = 0;
  int32_t TracksTop = 0;
  bool TracksReady = false;
  bool EditorOpen = false;
  std::vector<TrackRowType> TrackRows = std::vector<TrackRowType>(1);
  // The current track as it was when the music-cycle editor opened.
  TrackType BackupTrack;

  // The controls the tests look at.
  QScrollBar* VScroll1;
  QScrollBar* HScroll1;
  RowPicture* AllWavPic;
  RowPicture* ScalePic;
  QWidget* AllWavMouShp;
  QWidget* PlayPointerPic;
  QWidget* TrackEditPic;
  QWidget* BotLeftFramePic;
  QWidget* BlkPropPopPic;
  // Element 0 of each array is the hidden design template; element i is track i's.
  std::vector<RowPicture*> TrackGraphPic;
  std::vector<QLabel*> TrackTextPic;
  std::vector<OptionBall*> TrackLeverOpn;

  // The header sprites by slot and their masks, the knobs and the block icon (with masks).
  std::array<QImage, 23> SourcePic;
  std::array<QImage, 23> MaskPic;
  std::array<QImage, 8> KnobSourcePic;
  std::array<QImage, 8> KnobMaskPic;
  RowIcon PopIcon;
  // The header box's background keys, 28 and 90 high.
  std::string BoxBackKey28;
  std::string BoxBackKey90;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUp();
  void PrepareSprites();
  void VScroll1_Change();
  void HScroll1_Change();
  void TrackLeverOpn_Click(int32_t Index);
  void MakeRow(int32_t Index);
  void HideRow(int32_t Index);
  int32_t RowHeight(int32_t Index) const;
  RowView View(int32_t TrackNo) const;
  void PaintRow(int32_t TrackNo);
  // Every track's picture and the total's picture are out of date.
  void ClearDrawnFlags();

  std::string picture_folder_;
  CycleEditorSession* editor_session_ = nullptr;
  int32_t help_context_id_ = 310;
  bool scroll_busy_ = false;
  BgrColor back_color_ = 0xD6BEBF;
  QWidget* TopLeftFramePic;
  QWidget* TopFramePic;
  QWidget* OutTrackLeftPic;
  QWidget* TrackBtnLeftFramePic;
  QWidget* TrackBtnFramePic;
};

}  // namespace songloom
