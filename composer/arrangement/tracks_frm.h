// The composer's arrangement window: a row per track with its play positions on the song's time
// line, the output row, the time ruler, folding, scrolling and zoom, and the operations that the
// main window, the song model and the music-cycle editor call.
//
// One instance lives from the main window's load to the program's unload, shown maximised in the
// main window's frame; a close by the user minimises it. Everything runs on the program's one
// thread.
#pragma once

#include <QCursor>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "composer/arrangement/range_selection.h"
#include "composer/arrangement/row_painter.h"
#include "composer/arrangement/wave_view.h"
#include "composer/shell/child_windows.h"

class QLabel;
class QScrollBar;
class QTimer;

namespace songloom {

class CycleEditorSession;
class OptionBall;
class PictureButton;
class RowPicture;
class Slider;
class SuperLabel;
class TracksShell;
class TransDisplay;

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
  void UpdatePlayPointer() override;
  void UpdatePlayPointerHt() override;
  void Track_GraphRefreshOneTrack(int32_t TrackNo) override;
  void Track_GraphRefresh(int32_t First, int32_t Last) override;
  void Track_FillupCurCyEditBox(int32_t TrackNo) override;
  void Track_FillupOthCyBox(int32_t TrackNo) override;
  void Track_SetVisStatAndHt(int32_t TrackNo) override;
  void Track_Position() override;
  void Track_SetNos(bool ClearRows) override;
  void Track_FillUp(int32_t TrackNo) override;
  void Track_MoveRow(int32_t To, int32_t From) override;
  void ShowTrackName(const std::string& Name) override;

  // ArrangementChild.
  void Draw_Selected_Area() override {}
  void BackPictureChange() override {}
  void Track_ClearAll() override;
  void DisplayTempo() override;
  void ResetScrollBars() override;
  void EditCurrentTrackMusicCycle() override;
  void TrackSelectAllOrNone(int16_t Mode) override;
  void ZoomTrackDisplay(int16_t Direction) override;
  void PlayTrackRange() override;
  void PlayAt_EditRange(int32_t Action) override;
  void PlayAt_Edit(int32_t Action, int32_t Value) override;
  void UpdatePlayPointerEnd() override;
  void SetDisplayColors(BgrColor back, BgrColor mouse_line, BgrColor pointer) override;
  void ShowLoopState(bool loop_on) override;
  void ShowPlayState(bool playing) override;
  void ValidateControls() override;
  void TakeFocus() override { setFocus(); }
  int32_t HelpContextId() const override { return help_context_id_; }
  void SetHelpContextId(int32_t Topic) override { help_context_id_ = Topic; }
  void EnableDrawUpdateTimer() override;

  // The time ruler.
  void RefreshDrawScale();

  // The main window's menus and commands; the program's main window until a test sets another.
  void SetShell(TracksShell* shell) { shell_ = shell; }

  // The mouse on a track's row (element = track) and on the header boxes; Button 1 left,
  // 2 right; X, Y in the control's pixels.
  void TrackGraphPic_MouseDown(int32_t Index, int16_t Button, float X, float Y);
  void TrackGraphPic_MouseMove(int32_t Index, int16_t Button, float X, float Y);
  void TrackGraphPic_MouseUp(int32_t Index, int16_t Button);
  void TrackTextPic_MouseDown(int32_t Index, int16_t Button);
  void TrackTextPic_MouseMove(int32_t Index);
  void BlkDeleteImg_Click();
  // The buttons' and the fold handles' clicks, by element.
  void TrackBtnPic_Click(int16_t Index);
  void PlayBtnPic_Click(int16_t Index);
  void ViewBtnPic_Click(int16_t Index);
  void HelpBtnPic_Click(int16_t Index);
  void BtnFrmFoldImg_Click(int16_t Index);
  // The current track's active ball after it switched.
  void TrackActiveChk_Click();

  // The tick under x pixels of a row or of the output waveform: round(x / zoom + FirstTick).
  int32_t TickAtX(double X) const;
  // Writes the tick into the main window's panels "BeatTick" and "MinSec".
  void ShowTickInPanels(int32_t Tick);

  // The mixed song on screen: one waveform picture per tick of the redraw timer (off until the
  // shell's start-up switches it on), the mixing server's status on the other timer.
  void DrawUpdateTimer_Timer();
  void WorkStatTimer_Timer();
  QTimer* DrawUpdateTimer;
  QTimer* WorkStatTimer;
  // The track whose waveform was drawn last, where the next search starts.
  int32_t NextWaveTrack = 0;
  // Where the last picture request stood in the mixed song.
  WaveViewMapping WaveView;
  // The range drag on the output waveform, and its marker.
  RangeDragState RangeDrag;
  QWidget* AllWavDragImg;

  // Window state.
  int32_t PixelsPerTick = 1;
  int32_t FirstTick = 0;
  int32_t FirstVisibleTrack = 0;
  int32_t LastVisibleTrack = 0;
  int32_t TracksTop = 0;
  bool TracksReady = false;
  bool EditorOpen = false;
  std::vector<TrackRowType> TrackRows = std::vector<TrackRowType>(1);
  // Play-position editing: the tick last shown in the panels, the block and tick of the last
  // right click, drag or icon hover, and the drag in progress.
  int32_t MouseTick = 0;
  int32_t ContextTrack = 0;
  int32_t ContextBlock = 0;
  int32_t ContextTick = 0;
  bool DragActive = false;
  bool DragMoved = false;
  int32_t DragGrabOffset = 0;
  // The last move's distance and fill's step; 0 while there was none.
  int32_t LastTranslateTicks = 0;
  int32_t LastFillStep = 0;
  // True while the window itself sets the tempo slider.
  bool TempoUpdating = false;
  // The button frames' widths as loaded.
  std::array<int32_t, 5> FrameWidths{};

  // The controls the tests look at.
  QScrollBar* VScroll1;
  QScrollBar* HScroll1;
  RowPicture* AllWavPic;
  RowPicture* ScalePic;
  QWidget* AllWavMouShp;
  QWidget* PlayPointerPic;
  RowPicture* TrackEditPic;
  QWidget* BotLeftFramePic;
  QWidget* BlkPropPopPic;
  QLabel* BlkDeleteImg;
  QLabel* HandMLbl;
  QLabel* HandPLbl;
  // The current-track edit box's controls and the read-out.
  SuperLabel* TrackSNoLbl;
  TransDisplay* TrackNameTxt;
  OptionBall* TrackActiveChk;
  Slider* CyPanSlider;
  Slider* CyVolumeSlider;
  Slider* CyHeightSlider;
  QLabel* DisplayLbl;
  // Frame 0 holds the track buttons, 1 the play buttons, 2 the view buttons, 3 the tempo, 4 help.
  std::array<QWidget*, 5> BtnFramePic{};
  std::array<QLabel*, 5> BtnFrmFoldImg{};
  std::array<PictureButton*, 8> TrackBtnPic{};
  std::array<PictureButton*, 8> PlayBtnPic{};
  std::array<PictureButton*, 6> ViewBtnPic{};
  std::array<PictureButton*, 1> HelpBtnPic{};
  Slider* TempoSlider;
  QLabel* TempoLbl;
  QLabel* TempoValueLbl;
  QLabel* TempoBackImg;
  // The play time of a mixed play, "" while none plays.
  QLabel* PlayingPosLbl;
  // The header column's title labels over the top band and beside the ruler.
  std::array<QLabel*, 2> TrackTitleLbl;
  // The passive titles: "Tracks:" on the track-button band, "Output Track:" and "(All tracks
  // mixed)" on the output row's header.
  std::array<QLabel*, 3> TitleLbl;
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
  // The header boxes' backgrounds, unfolded (90 high) and folded (28 high).
  QImage TrackBackOpenImg;
  QImage TrackBackCloseImg;
  // The header box's background keys, 28 and 90 high.
  std::string BoxBackKey28;
  std::string BoxBackKey90;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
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
  // The edit box, the block panel and the cursors; the buttons, their frames and the tempo.
  void MakeEditBox();
  void MakeButtonFrames();
  void MakeBlockPanel();
  void SetPassiveHints();
  // The mouse of row Index and of its header box reach their handlers.
  void WatchRowMouse(int32_t Index);
  void ArrangeButtonFrames();
  void EditSlider_Change(Slider* Control);
  void EditSlider_ShowValue(Slider* Control, bool Changed);
  void TrackNameTxt_KeyPress(int16_t& KeyAscii);
  // The edit box above every header box, and the current track's fold lever above the box.
  void RaiseEditBox();
  void PopTrackMenu();
  void TempoSlider_Change();
  void ShowBlockInPanel(const PlayPosType& Block);
  // Sizes the main window's position panels for the longest texts they can show for the song.
  void FitPositionPanels();
  void PlayAt_EditOne(int32_t Action, int32_t Value);
  void PlayAt_EditMove(int32_t Action);
  void PlayAt_EditFill(int32_t Action);
  void PlayAt_EditPaste();
  void PlayAt_EditDefault(int32_t Action);
  // The mixed song's pictures, timers and output-waveform mouse, made at load.
  void WireMixedSong();
  // The output waveform's mouse events; true when one was handled.
  bool AllWavPic_Event(QEvent* event);
  void AllWavPic_MouseDown(int32_t Button, int32_t X);
  void AllWavPic_MouseMove(int32_t X);
  void AllWavPic_MouseUp(int32_t X);
  // One picture from the mixing server; false when it failed.
  bool DrawTrackWaveform(int32_t TrackNo);
  bool DrawOutputWaveform();
  void DrawNextWaveform();

  std::string picture_folder_;
  CycleEditorSession* editor_session_ = nullptr;
  TracksShell* shell_;
  bool renaming_ = false;
  // True while the edit box is filled: its sliders' changes are no edits then.
  bool filling_ = false;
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
