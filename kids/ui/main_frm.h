// MainFrm, the children's composer's one main window: the banner, the toolbar strip with the
// song, play and tool buttons and the tempo slider, the title column and the track grid with
// their scroll bars, and the status strip. It is the engine's main-window view.
#pragma once

#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kids/engine/kids_views.h"
#include "kids/ui/image_buttons.h"
#include "platform/outcome.h"
#include "platform/ui/picture_box.h"
#include "wave_core/wave.h"

namespace totloom {

using platform::ui::PictureBox;

class About_Frm;
class AudioEditFrm;
class KidsPictures;

class MainFrm final : public QWidget, public MainWindowView {
 public:
  explicit MainFrm(const KidsPictures& pictures);
  ~MainFrm() override;

  // The main-window view.
  void Show() override;
  void DrawTracksAll() override;
  void UpdateTempoSliderValue() override;
  void UpdateSongTitle() override;
  void Refresh() override;
  void ShowHelpClue(const std::string& text) override;
  void ShowSoundStatus(const std::string& text, platform::BgrColor color) override;
  void EnablePlayPosTimer() override;
  void ShowBusyPicture(bool visible) override;
  int32_t WindowToken() override;
  void LoadTuneFiles() override;

  // True when the song may be discarded or replaced: unchanged, saved, or not wanted. False
  // when the child cancelled, or when the save failed (the reason then in *failure).
  bool AskSaveChanges(std::string* failure);
  // The song whose file the open song was last read from or written to; empty for a new song.
  // The song chooser's Rename carries it along with the file and its Delete empties it. A title
  // that names another song's file, by a title change or by such a Rename, would otherwise
  // replace that song's file unasked.
  std::string SongFileName;
  void HideTrackButtons();
  void DrawTrackTop();
  void DrawTrackOne(int32_t track_no);
  // The track and cell under a point of the grid: false off the shown cells or rows; the top
  // strip is track -1. The cell is set even when the answer is false.
  bool GridHitTest(double x, double y, int32_t& track_no, int32_t& cell_no) const;
  // Playing from the grid: all tracks or one track from a cell.
  void PlayAllFromCell(int32_t cell);
  void PlayTrackFromCell(int32_t track_no, int32_t cell);
  // The play buttons' clicks.
  void PlayAllBtn_Click();
  void TrackPlayBtn_Click();
  // One tick of PlayPosTimer: the marker follows the play, "Done" when it has ended.
  void PlayPosTimer_Tick();
  // One tick of TrackTitlePlayTimer: the hover or painting preview, re-armed while it holds.
  void TrackTitlePlayTimer_Tick();
  // The track commands' clicks.
  void TrackAddBtn_Click();
  void TrackAddRecBtn_Click();
  void TrackDeleteBtn_Click();
  void TrackTuneBtn_Click();
  void TrackAudioBtn_Click();
  // The song commands' clicks.
  void NewBtn_Click();
  void OpenBtn_Click();
  void SaveBtn_Click();
  void SongTitleChgBtn_Click();
  void EmailBtn_Click();
  // The About box, loaded at its first showing.
  About_Frm* AboutBox() const { return about_.get(); }

  // Controls, by the system's names.
  PictureBox* MainTitlePic;
  PictureBox* ControlFramePic;
  ImageButton *NewBtn, *OpenBtn, *SaveBtn, *EmailBtn, *HelpBtn, *AboutBtn;
  QLabel* LineImg;
  ImageButton *PlayAllBtn, *PlayStopBtn, *BrushBtn, *EraserBtn, *PlayToolBtn;
  QLabel *Label3, *SngTitle2Lbl, *SngTitleLbl, *SngCreate2Lbl, *SngCreateLbl;
  ImageButton* SongTitleChgBtn;
  QLabel *Label1, *TempoLbl, *TempoSliderImg, *TempoPrtImg, *SngDurLbl;
  PictureBox* TrackTitlePic;
  ImageButton *TrackAddBtn, *TrackAddRecBtn;
  ImageButton *TrackTuneBtn, *TrackAudioBtn, *TrackDeleteBtn, *TrackPlayBtn;
  QLabel *TuneTitleLbl, *PlayTitleLbl;
  PictureBox* TrackFramePic;
  PictureBox* TrackPic;
  std::array<QLabel*, 2> PlayPosImg{};
  QWidget* TrackLocatShp;
  QLabel* TrackTopLbl;
  QScrollBar *TrackVScroll, *TrackHScroll;
  PictureBox* Corner3Pic;
  QLabel *SoundStatusLbl, *Label5;
  PictureBox* StatusFramePic;
  QLabel* StatusLbl;
  PictureBox* ProgressPic;
  QLabel* ProgressLbl;
  PictureBox* Corner4Pic;
  QLabel* TrackMouPosLbl;

  QTimer ButtonAllOffTimer;
  QTimer PlayPosTimer;
  QTimer TrackTitlePlayTimer;
  ImageButtonSet Buttons;

  bool LayoutSuspended = false;
  bool TrackButtonsShown = false;
  bool TitleDragging = false;
  int32_t TitleGrabX = 0;
  int32_t TitleGrabY = 0;
  int32_t CurrentTool = 0;
  QCursor ToolCursor;
  // The grid's scroll place and the rows it shows.
  int32_t TopTrackNo = 0;
  int32_t LeftCellNo = 0;
  int32_t ShownRowCount = 0;
  // A paint gesture: from the press on a row to the release.
  bool Painting = false;
  int32_t PaintDownY = 0;
  int32_t PaintTrackNo = 0;
  int32_t PaintStartCell = 0;
  bool CellMarkerShown = false;
  // The track beside whose title the per-track buttons show.
  int32_t ButtonTrackNo = 0;
  bool PreviewBusy = false;
  // The tempo pointer's drag.
  bool TempoDragging = false;
  int32_t TempoGrabX = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void MakeControls();
  void WireSongCommands();
  // New's and Open's first steps: the save-changes prompt (a failed save shown with the
  // command's error text), then the clue cleared and the play stopped; false to stop.
  bool MayReplaceSong(const char* error);
  // A new or opened song in place: grid, tempo slider and titles drawn, nothing unsaved.
  void SongReplaced();
  // True when the open song may be written as the song `title`: its file is none yet or the open
  // song's own, or the child agreed to replace that other song.
  bool MayWriteSongFile(const std::string& title);
  // Writes the open song as the song `title`, which becomes its file; nothing unsaved after.
  platform::Outcome SaveSongAs(const std::string& title);
  void RegisterImageButtons();
  void WireButtonMouse(ImageButton* button);
  void RestorePlace();
  void LayOut();
  void StatusStripResized();
  void TrackFrameResized();
  void ShowClueOf(QObject* control);
  void ShowAbout();
  // The tool commands: tool 1 Brush, 2 Eraser, 3 Play.
  void ChooseTool(int32_t tool);
  // The grid's mouse: press, move and drag, release.
  void GridMouseDown(QMouseEvent* event);
  void GridMouseMove(QMouseEvent* event);
  // Writes the tool into the painting track's cells from the pressed cell to the cell.
  void PaintSpan(int32_t cell_no);
  // A track's cells changed: its wave and the song's are stale; top strip and row redrawn.
  void TrackCellsChanged(int32_t track_no);
  void ShowPlayDone();
  // The title column's hover images for the row under the pointer.
  void TitleColumnMouseMove(QMouseEvent* event);
  void TrackTuneBtnMouseMove();
  // Msg3BtnFrm's answer: 1 or 2 for a choice, 0 for Cancel or a closed box.
  int32_t AskThreeChoices(const char* caption, const char* question, const char* choice1,
                          const char* choice2);
  // A new last track, reset; the song's wave stale and the song changed.
  void AppendTrack();
  // The recording dialog from its preparation to its close: true when a recording was taken
  // (it is then in RecordedWave).
  bool RecordAudio();
  // A new last track holding the sound; the song changed.
  void AddAudioTrack(const wavecore::WaveType& wave);
  void MarkChanged();
  void MoveGridPlayMarker();
  // The open audio editor's play pointer follows its test play.
  void MoveAudioEditPointer();
  // The tempo pointer's mouse.
  void TempoPointerDown(QMouseEvent* event);
  void TempoPointerMove(QMouseEvent* event);
  void TempoPointerUp();

  const KidsPictures& pictures_;
  std::unique_ptr<About_Frm> about_;
  AudioEditFrm* audio_editor_ = nullptr;  // while the audio editor is open
  std::map<int32_t, QCursor> tool_cursors_;
  // The tempo pointer's left edge, fractional: it shows at the rounded pixel.
  double tempo_pointer_left_ = 0;
};

}  // namespace totloom
