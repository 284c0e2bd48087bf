// The music-cycle editor `TrackSrcFrm`: the modal window in which the user edits what the
// current track plays, a single file, a bar cycle or a step cycle.
//
// Every edit changes the song at once and sets Cycle_Modified; the caller keeps a copy of the
// track and puts it back when the window is left without OK. The window keeps no copy of the
// track: each routine reads the current track from the song when it runs.
//
//   Heading2Lbl                                  output heading
//   TunLeftFramPic | TunDisplayPic               output buttons | the rendered music cycle
//   HeadingLbl     | PosTimeLbl                  grid heading   | pointer position
//   TunPropPic     | TunFramPic                  pattern rows   | pattern grid (scroll bars)
//   CycTypePic            ButtonFramPic          kind choice    | Ok, Cancel, Help
//   pop-up boxes: PopSliderPic(1) the property box, SrcFramPic the source box with WavDisplayPic
//   and the zoom box ZoomFlotFramPic(1)
//
// Positions are in pixels; the settings keep the window's size and the zoom box's place in
// twips, 15 to a pixel.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "composer/cycle_editor/design_pictures.h"
#include "composer/cycle_editor/effect_set_choice.h"
#include "composer/cycle_editor/grid_geometry.h"
#include "composer/cycle_editor/pop_up_frame.h"
#include "composer/engine/song.h"
#include "wave_core/wave_view.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace platform::ui {
class PictureBox;
}  // namespace platform::ui

namespace songloom {

using platform::ui::PictureBox;

class PictureButton;
class PictureLabel;
class Slider;
class SuperLabel;
class TransDisplay;

class TrackSrcFrm final : public QDialog {
  Q_OBJECT

 public:
  // Loads the window (its load steps); the design pictures come from picture_folder.
  explicit TrackSrcFrm(const std::string& picture_folder = DesignPictureFolder(),
                       QWidget* parent = nullptr);
  ~TrackSrcFrm() override;

  // Public variables.
  bool Cycle_Modified = false;  // the editor changed the track since the caller cleared it
  bool OkClicked = false;       // the window was left with OK

  // The public interface.
  void FillUpForm();
  void UpdateMyCaption();
  // The play pointers and the play time: each reads the play state, moves one shape or label.
  void UpdateTunPlayPointerEnd();
  void UpdateWavPlayPointer();
  void UpdateTunPlayPointer();
  void UpdatePatternPlayPointer();

  // The window's routines, reached by its events and by its tests.
  void Form_Resize();
  void Panels_Arrange();
  void ScrollBars_Adjust();
  void TunFramHScroll_Change();
  void TunFramVScroll_Change();
  void MorePatPropChk_Click();
  // Switches the current track to kind k.
  void CycTypeOpn_Click(int32_t k);
  // A click on the kind's picture or text selects its option as a click on it would.
  void CycTypeSelect(int32_t k);
  void OkBtn_Click();
  void CancelBtn_Click();
  void HelpBtn_Click();
  void PopUps_HideAll();
  void SourceLabels_FillUp();

  // The pattern grid's painters.
  void Tune_DrawAll();
  void Tune_DrawBarRow(int32_t TuneNo);
  void Tune_DrawStepRow(int32_t TuneNo);
  void Tune_DrawSingleFile();
  // Pattern TuneNo's row as the track's kind draws it (a single file's one row for any TuneNo).
  void Tune_DrawRow(int32_t TuneNo);
  // The mini keyboard of a block or step at (X + 1, Y) of the grid.
  void Note_DrawPitchKeys(int32_t TuneNo, int32_t NoteNo, int32_t X, int32_t Y);
  void Note_ShowEffectButton();
  void PianoKeys_LoadTables();
  // The grid's mouse: presses, the block drag and the pointer moving over it.
  void TunFramPic_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void TunFramPic_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void TunFramPic_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  // The block dropped at (X, Y) of the grid.
  void TunFramPic_DragDrop(float X, float Y);
  // The property strip under the current row.
  void Strip_MouseDown(float X, float Y);
  void Strip_MouseMove(float X, float Y);
  // The pattern property rows beside the grid; the current pattern's detail panel filled.
  void TuneProp_Refresh(int32_t TuneNo);
  // The pattern sliders: Change stores the value, Scroll shows it only.
  void TnVolumeSlider_Change(int32_t Value);
  void TnHeightSlider_Change(int32_t Value);
  void TnPanSlider_Change(int32_t Value);
  // Adds a pattern at the end: 0 blank, 1 steps filled at random, 2 a clone of the current
  // pattern, 3 blocks filled at random.
  void TuneAdd(int32_t Mode);
  // The pattern settings fields, each applied by Enter (also when its box loses the focus).
  enum class PatternField { StepsPerCycle, DelaySteps, DelayTicks, Duration, Repeats, StepCount };
  void PatternField_KeyPress(PatternField Field, TransDisplay* Box, int16_t& KeyAscii);
  void PatternField_Apply(PatternField Field, TransDisplay* Box);
  // Applies a field still being typed in.
  void ValidateControls();
  // The pattern buttons: 0, 1 add blank; 2, 3 add filled; 4 copy; 5 paste.
  void PatternBtnPic_Click(int32_t Index);
  // Shows pop-up box Index with its top-left corner (Mode 0) or its centre (Mode 1) at (X, Y)
  // of the window, or where it was (any other Mode), inside the window and in front.
  void ShowPopUpAt(int32_t X, int32_t Y, int16_t Index, int32_t Mode);
  // The drag of a pop-up box, shared by the property box and the source box: the press inside
  // the box, each move (the tip cleared; while dragging the box follows the pointer, kept inside
  // the window) and the release.
  void PopBox_DragStart(float X, float Y);
  void PopBox_DragMove(QWidget& Box, float X, float Y);
  void PopBox_DragEnd();
  void PopSliderPic_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
  void PopSliderPic_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
  void PopSliderPic_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
  // "View Waveform": the source box at the window's bottom-right corner, shown while ticked.
  void TunBlkViewChk_Click();
  // The pattern panel's mouse: a press chooses the current pattern (the pattern menu on the
  // right button); a move shows the row buttons over their own columns of the row under it.
  void TunPropPic_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void TunPropPic_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  // The row buttons; they act on HotTuneNo.
  void TunMuteBtn_Click();
  void TunPlayBtn_Click(int16_t Index);
  void TunStopBtn_Click(int16_t Index);
  void TunDeleteBtn_Click();
  // Deletes pattern TuneNo after the user's Yes; moves the current pattern up (1) or down (2).
  void TuneDelete(int32_t TuneNo);
  void TuneMove(int32_t Direction);
  // The play controls, and the loop and play state the shell shows on them.
  void PlayBtnPic_Click(int16_t Index);
  void FilePlayBtn_Click(int16_t Index);
  void LoopOnChk_Click(int16_t Index);
  void ShowLoopState(bool loop_on);
  void ShowPlayState(bool playing);
  // Zoom of the output view (0 in, 1 out, 4 1:1, 5 all) and of the block view (0 to 3).
  void ViewBtnPic_Click(int16_t Index);
  void ZoomBtn_Click(int16_t Index);
  // The zoom box dragged inside the block view, held inside it on release.
  void ZoomFlotFramPic_MouseDown(int16_t Index, float X, float Y);
  void ZoomFlotFramPic_MouseMove(int16_t Index, float X, float Y);
  void ZoomFlotFramPic_MouseUp(int16_t Index);
  // The property button over the grid: by EditBtnMode it opens the property box, chooses the
  // note's source or deletes the block; its status tip by mode.
  void StepEditBtn_Click();
  void StepEditBtn_MouseMove();
  // The property box's piano roll: painted for the box's note; a key pressed; the scroll bar
  // moved; an arrow clicked.
  void PianoRoll_Draw();
  void PianoRollPic_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void PianoRollScroll_Change();
  void PianoArrow_Click();
  // The box's note put on its sliders and roll, the sliders' handlers not storing meanwhile.
  void Note_ShowPitch();
  void Note_ShowVolumeTrim();
  void Note_ShowPan();
  // The note's sliders: Change stores the value, a drag shows it only.
  void FlFreqSlider_Change(int32_t Value);
  void FlVolumeSlider_Change(int32_t Value);
  void FlHeightSlider_Change(int32_t Value);
  void FlPanSlider_Change(int32_t Value);
  // The source box: sized by its corner image, closed by its close image.
  void SrcFramSizeImg_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void SrcFramSizeImg_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
  void SrcFramSizeImg_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
  void SrcFramCloseBtnImg_Click();
  // The block view and the output view.
  void Note_DrawWave();
  void Track_DrawOutputWave();
  // The wave views' ground and the play pointers' colour.
  void SetDisplayColors(BgrColor back, BgrColor pointer);

  // The source choice in the collection window for the current block, step or single file.
  void Note_ChooseSource();
  // The effect-set editor run on set SetNo at a level (1 pattern, 2 block, 3 step, 4 single
  // file): the set chosen (SetNo when cancelled) and whether its use-for-all box was ticked.
  int32_t EffectSet_Choose(int32_t SetNo, int32_t Level, bool& UseAll);
  // The effect buttons of the pattern and of the property box.
  void TunEff2Btn_Click();
  void TunBlkEffBtn_Click();
  // The property box's note played; its properties duplicated through TunBlkCpyFrm.
  void TunBlkPlayBtn_Click();
  void TunBlkCpyBtn_Click();
  // Makes the effect-set editor for each use.
  EffectSetEditorMaker MakeEffectSetEditor = EditEffFrmMaker(this);
  // Puts back the effect sets that the effect buttons removed as unused since the window was
  // shown: the caller puts back its copy of the track after Cancel, and the sets it names must
  // be there under the same numbers.
  void EffectSets_PutBack();

  // The window's size in twips as the settings keep it.
  int32_t HeightTwips() const;
  int32_t WidthTwips() const;

  // Form-level state.
  bool FormFilling = false;
  bool PatFilling = false;
  bool NoteFilling = false;
  bool PianoFilling = false;
  bool ScrollFilling = false;
  int32_t PatRowLeft = 0;
  int32_t PatRowTop = 0;
  int32_t CurPatExtraHeight = 0;
  BgrColor PatRowBackColor = 0;
  int32_t HotTuneNo = 0;
  int32_t PropTuneNo = 0;
  int32_t PropNoteNo = 0;
  int32_t EditBtnMode = 0;
  int32_t StepCellWidth = 0;
  bool SrcFramDragging = false;  // a pop-up box is being dragged
  int32_t SrcFramDragX = 0;      // the pointer inside the box at the press
  int32_t SrcFramDragY = 0;
  bool CycleDragging = false;  // the output view is being panned
  int32_t CycleDragStartX = 0;
  bool BlockDragging = false;  // the block view is being panned
  int32_t BlockDragStartX = 0;
  bool ZoomBoxDragging = false;
  int32_t ZoomBoxGrabX = 0;  // the pointer inside the zoom box at the press
  int32_t ZoomBoxGrabY = 0;
  bool SrcFramSizing = false;  // the source box is being sized
  int32_t SrcFramSizeX = 0;    // the pointer on the corner image at the press
  int32_t SrcFramSizeY = 0;
  WaveViewType NoteWaveView;   // the block view
  WaveViewType TrackWaveView;  // the output view

  // Controls, top to bottom.
  SuperLabel* Heading2Lbl;
  QFrame* TunLeftFramPic;
  QLabel* DurLbl;
  QLabel* PlayingPosLbl;
  std::array<PictureButton*, 6> PlayBtnPic;  // 4 lies over 1, 5 over 3
  std::array<PictureButton*, 6> ViewBtnPic;  // 0, 1, 4 and 5
  PictureBox* TunDisplayPic;
  PictureLabel* TunDisplayImg;  // the output view's snapshot while it is panned
  QFrame* TunPlayPointerShp;
  SuperLabel* HeadingLbl;
  QLabel* PosTimeLbl;
  PictureBox* TunPropPic;
  QFrame* TunPropPic1;
  QFrame* TunPropPic2;
  QLabel* TunPropTitleLbl;
  QFrame* TunDelayFrame1;
  QFrame* TunDelayFrame2;
  QFrame* TunDurFrame1;
  QFrame* TunDurFrame2;
  QFrame* TunStpPrCyFrame;
  QCheckBox* MorePatPropChk;
  Slider* TnVolumeSlider;
  Slider* TnHeightSlider;
  Slider* TnPanSlider;
  QLabel* TnVolumeLbl;
  QLabel* TnHeightLbl;
  QLabel* TnPanLbl;
  TransDisplay* TuneRepeatsTxt;
  TransDisplay* TuneDurTxt;
  std::array<TransDisplay*, 3> TuneDelayTicTxt;  // elements 1 and 2 edit the same delay
  TransDisplay* TuneDelayStpTxt;
  TransDisplay* TuneTotStepsTxt;
  TransDisplay* TuneCycStepsTxt;
  QLabel* PopBpmLbl;
  QFrame* PatternFramPic;
  std::array<PictureButton*, 6> PatternBtnPic;
  PictureLabel* TunEff2Btn;
  PictureLabel* TunDeleteBtn;
  std::array<PictureLabel*, 2> TunEffImg;
  std::array<PictureLabel*, 1> TunPlayBtn;
  std::array<PictureLabel*, 1> TunStopBtn;
  PictureLabel* TunMuteBtn;
  PictureLabel* MuteRedPic;
  PictureLabel* MuteGreenPic;
  PictureBox* TunFramPic;
  QScrollBar* TunFramHScroll;
  QScrollBar* TunFramVScroll;
  PictureLabel* StepEditBtn;
  PictureLabel* BarHilightImg;
  QLabel* MbcDragLbl;
  QFrame* ButtonFramPic;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QFrame* CycTypePic;
  QLabel* TypeHeadingLbl;
  std::array<QRadioButton*, 3> CycTypeOpn;
  std::array<PictureLabel*, 3> CycTypeImg;
  std::array<PictureLabel*, 3> CycTypeLbl;
  // Pop-up boxes; element 0 of each array is unused.
  std::array<PopUpFrame*, 2> PopSliderPic;
  std::array<PictureLabel*, 2> CloseBtnImg;  // 1 the property box's
  QLabel* WaveSrcFileLbl;
  QLabel* WaveSrcGrpLbl;
  PictureLabel* TunBlkEffBtn;
  PictureLabel* TunBlkEff2Btn;
  QCheckBox* TunBlkViewChk;  // "View Waveform"
  QLabel* PropTitleLbl;
  PictureBox* PianoRollPic;
  QScrollBar* PianoRollScroll;
  std::array<PictureLabel*, 2> PianoArrow;  // 0 the marked key lies left, 1 right
  Slider* FlFreqSlider;
  Slider* FlVolumeSlider;
  Slider* FlHeightSlider;
  Slider* FlPanSlider;
  PictureLabel* FlFreqLbl;
  PictureLabel* FlVolumeLbl;
  PictureLabel* FlHeightLbl;
  PictureLabel* FlPanLbl;
  PictureLabel* TunBlkPlayBtn;
  PictureLabel* TunBlkCpyBtn;
  PopUpFrame* SrcFramPic;
  PictureLabel* SrcFramCloseBtnImg;
  PictureBox* SrcFramSizeImg;  // the corner that sizes the box
  PictureBox* WavDisplayPic;
  PictureLabel* WavDisplayImg;  // the block view's snapshot while it is panned
  QFrame* WavPlayPointerShp;
  std::array<PopUpFrame*, 2> ZoomFlotFramPic;  // 1: the zoom box inside the block view
  std::array<PictureLabel*, 4> ZoomBtn;
  std::array<PictureLabel*, 4> FilePlayBtn;  // 1 play, 2 stop, 3 pause or continue
  std::array<QCheckBox*, 1> LoopOnChk;

  // The picture store, never shown: icons (0 the marker sprite) and their masks.
  std::array<QImage, 10> SourcePic;
  std::array<QImage, 10> MaskPic;
  // The pictures the grid is drawn from; VKeysPic(0) is drawn on before each copy.
  QImage StpOnPic;
  QImage StpOffPic;
  QImage SingleFileDefPic;
  QImage FileOnPic;
  QImage FileOffPic;
  QImage StepMorePropPic;
  QImage DeleteBtnPic;
  QImage PauseImg;                 // FilePlayBtn(3) while playing
  QImage ContinueImg;              // and while stopped
  std::array<QImage, 3> VKeysPic;  // 0 the octave drawn on, 2 the keys' hit map
  // The piano roll's octaves: 0 every octave but the middle one, 1 the octave of pitch 0, both
  // drawn on before each copy; 2 the keys' hit map.
  std::array<QImage, 3> KeysPic;
  // Marker places on the piano roll's octaves and on the grid's mini keyboards, keys 1..12.
  std::array<int32_t, 13> KeyMarkX{};
  std::array<int32_t, 13> KeyMarkY{};
  std::array<int32_t, 13> MiniKeyMarkX{};
  std::array<int32_t, 13> MiniKeyMarkY{};

 signals:
  // The close box asks the window to be unloaded, after the modal show has ended.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void BuildControls();
  void PlaceFixedParts();
  void ConnectEvents();
  void ConnectPatternFields();
  void ConnectPopUpBoxes();
  void ConnectEffectButtons();
  void EffectSets_PurgeOne();
  // The sets removed since the window was shown, with their numbers, in the order removed.
  std::vector<std::pair<int32_t, EffectSetType>> purged_sets_;
  void ConnectPatternPanel();
  void BuildPlayControls();
  void BuildZoomBox();
  void ConnectWaveViews();
  // Panning a wave view: the snapshot follows the pointer, the view moves on release.
  void WavePan_Start(PictureBox& Pic, QLabel& Img, bool& Dragging, int32_t& StartX, float X);
  void WavePan_Move(QLabel& Img, const WaveViewType& View, bool Dragging, int32_t StartX, float X);
  void WavePan_End(QLabel& Img, WaveViewType& View, bool& Dragging, int32_t StartX, float X,
                   void (TrackSrcFrm::*Redraw)());
  void SrcFramPic_Resize();
  // Where the source box opens: beside the property box over the pattern grid, covering neither
  // the property box nor any of the window's buttons; in a window without that room, at its top
  // over the output view.
  void SrcFramPic_Place();
  // The current track.
  TrackType& Track();
  // The note the property box shows, by the track's kind; nullptr when it names none.
  NoteType* PropNote();
  // Where the grid draws now.
  GridPlace GridNow() const;
  // The clean octave picture of the mini keyboard.
  QImage vkeys_design_;
  // The property box: its controls made and connected; opened for the current note; the
  // current block deleted.
  void BuildPropertyBox();
  void ConnectPropertyBox();
  void PropertyBox_Open();
  void PropertyBox_DeleteBlock();
  // The source box's pictures made and its events connected.
  void BuildSourceBox();
  void ConnectSourceBox();
  // A note slider's change: stores the field when it differs, then repaints and renders;
  // RepaintRow repaints the note's row of a bar cycle.
  void NoteSlider_Store(int32_t NoteType::*Field, int32_t Value, bool RepaintRow);
  // The clean pictures of the roll's octaves, and the octave numbers' font.
  std::array<QImage, 3> keys_design_;
  QFont octave_font_;
  // A pattern slider's change: stores the field when it differs, then repaints and renders.
  void PatternSlider_Store(int32_t TuneType::*Field, int32_t Value);
  // After a press on the grid's pattern row: the grid repainted, the track rendered and sent.
  void GridPress_Refresh();
  void BarCycle_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void StepCycle_MouseDown(int16_t Button, float X, float Y);
  // Adds a block at the tick of the current pattern; false when one starts there already.
  bool Block_Add(int32_t Tick);
  // The time of a tick in PosTimeLbl, or nothing past the pattern's end.
  void ShowPointerTime(int32_t Tick, int32_t TicksPerCycle);
  // The strip's column under X: its left and the block or step (0: none).
  struct StripColumn {
    int32_t Left = 0;
    int32_t NoteNo = 0;
  };
  StripColumn StripColumnAt(float X);
  // The pitch of the strip's key at (X, Y) of a column, or no key.
  bool StripKeyAt(const StripColumn& column, float X, float Y, int32_t& Pitch) const;

  // The block drag, from a press on a block of the current pattern to its drop.
  struct BlockDrag {
    bool Armed = false;
    int32_t TrackNo = 0;
    int32_t TuneNo = 0;
    int32_t BlockNo = 0;
    int32_t GrabX = 0;  // pixels from the block's left end to the pointer at the press
    int32_t GrabY = 0;  // pixels from the outline's top to the pointer at the press
    bool Copy = false;  // the press was made with Ctrl alone
  };
  BlockDrag drag_;
  // The settings key of the current track's kind: its digit and the name.
  std::string KindKey(const char* name);
  void ResizeTwips(int32_t height_twips, int32_t width_twips);
  // Stops play as the window's buttons and its close box do.
  static void StopPlay();

  std::string picture_folder_;
  // The size set in twips, kept while the window keeps the pixel size it gave.
  int32_t height_twips_ = 0;
  int32_t width_twips_ = 0;
  // The top of the note's play buttons in the button bar.
  static constexpr int FilePlayTop = 41;
};

}  // namespace songloom
