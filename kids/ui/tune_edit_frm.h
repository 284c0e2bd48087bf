// TuneEditFrm, the step-tune editor: EditedTune as a grid of steps, each with its button, beat
// icon, two keyboards and volume and duration bars; the child edits a step with the mouse and
// hears it at once, and two markers follow the step that sounds while the whole tune plays.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <cstdint>

#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/ui/image_buttons.h"
#include "kids/ui/tune_steps.h"
#include "platform/ui/picture_box.h"

namespace totloom {

using platform::ui::PictureBox;

class KidsPictures;

class TuneEditFrm final : public QDialog {
 public:
  TuneEditFrm(QWidget* parent, const KidsPictures& pictures);

  // Fills the window from EditedTune: names, picture, step-count item, scroll bar and grid.
  void UpdateThisTune();

  // The window's contract with EditTune.
  bool TuneChanged = false;  // every edit sets it; never cleared by the window
  bool OkClicked = false;    // closed with OK
  bool NewTune = false;      // the tune was made by "New Tune"

  // Grid drawing.
  void DrawTuneGrid();
  void DrawStepKeys(int32_t step);
  void DrawStepBars(int32_t step);
  void DrawBeatPressed(int32_t step);
  void SetupScroll();
  void SelectStepCountItem();

  // Mouse and commands on the grid (points in pixels of TunFramPic).
  void GridMouseDown(Qt::MouseButton button, QPointF at);
  void GridMouseMove(QPointF at);
  // The step menu's command of that index for MenuStep.
  void StepMenuClick(int index);
  void ChangeAllClick();
  void StepCountClick();

  // Playing.
  void PlayTune(float lead_in_seconds);
  void PlayStepSound(KidsStepType& step);
  void PlayStepBeat(KidsStepType& step);
  void HidePlayMarkers();
  void PlayPosTimerTick();

  // The tune's commands: a random tune, its picture, saving it to the library and taking one
  // from there.
  void RndTuneClick();
  void ChangePicClick();
  void SaveTuneClick();
  void SelTuneClick();

  void Ok();
  void Cancel();

  PictureBox* TunFramPic;
  QScrollBar* TunFramHScroll;
  QPushButton* RndTuneBtn;
  QPushButton* SaveTuneBtn;
  QPushButton* SelTuneBtn;
  QPushButton* ChangePicBtn;
  QPushButton* ChangeAllBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QLabel* Label1;  // "Tune Name:"
  QLabel* Label2;  // "Created by:"
  QLabel* TuneNameLbl;
  QLabel* CreatedByLbl;
  QLabel* StepNosLbl;
  QLabel* NoteInstrLbl;
  QLabel* NotePianoLbl;
  QLabel* Note1Lbl;
  QLabel* TunePic;
  std::array<QLabel*, 2> TextImg{};
  QLabel* PlayingStepImg;
  QLabel* PlayingOnStepImg;
  ImageButton* TestPlayBtn;
  QComboBox* StepNosCmb;
  QMenu* StepPopMnu;
  std::array<QAction*, 8> StepMoveMnu{};
  QTimer PlayPosTimer;

  int32_t LeftMargin = 8;
  bool ScrollSetting = false;
  bool StepCountSetting = false;
  std::array<int32_t, 13> KeyX{};
  std::array<int32_t, 13> KeyY{};
  int32_t MenuStep = 0;
  int32_t MarkerStep = 1;
  bool MarkersShown = false;
  bool PlayBtnDown = false;
  bool PlayBtnHover = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The close box is Cancel.
  void closeEvent(QCloseEvent* event) override;
  // Escape ends nothing: the window ends by OK, Cancel or its close box.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildKeyTables();
  void MakeMasks();
  // The sprite i drawn transparently (black source pixels let the picture through) into the
  // image with its top-left corner at (x, y).
  void DrawSprite(QImage& image, int sprite, int x, int y) const;
  // The sprite drawn on the grid.
  void DrawSpriteOnGrid(int sprite, int x, int y);
  // The step's sound changed: its and the tune's ready flags cleared, TuneChanged, the grid
  // drawn again.
  void MarkStepChanged(KidsStepType& step);
  void KeyClick(GridArea area, int32_t step, QPointF at);
  void BeatClick(int32_t step);
  void SetTestPlayPicture(int index);
  void ShowMarkers(int32_t step);
  QImage BeatImage(const KidsStepType& step) const;

  const KidsPictures& pictures_;
  TunOpnSavClass tune_files_;
  QImage keys_picture_;  // KeysPic(0), the keyboard as drawn
  QImage keys_scratch_;  // KeysPic(0) as the surface the cursor is drawn on
  QImage keys_hit_map_;  // KeysPic(2)
  std::array<QImage, 2> source_pic_;
  std::array<QImage, 2> mask_pic_;
  QImage step_on_pic_;
  QImage step_off_pic_;
  QCursor piano_cursor_;
  QCursor slider_cursor_;
};

}  // namespace totloom
