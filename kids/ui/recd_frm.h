// Recd_Frm, the recording dialog: records the child's voice for up to a minute with two moving
// level bars, a progress bar, the recorded time and a singing bird, and hands the recording to
// the track command in RecordedWave. Its upper part chooses the recording source and volume.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/picture_box.h"

namespace totloom {

using platform::ui::PictureBox;

class KidsPictures;

// The dialog's poll memory, kept for as long as the program runs: a new dialog starts from what
// the last one left.
struct RecordPollMemory {
  int32_t AnimCounter = 0;
  int32_t LastCaptureMark = 0;
  int32_t LastCaptureState = 0;
};
extern RecordPollMemory RecordPoll;

struct RecordFormatType {
  int32_t Channels = 0;
  int32_t SampleRate = 0;
  int32_t Bits = 0;
};

class Recd_Frm final : public QDialog {
 public:
  // Loads the window: caption, cleared progress bar, the bird's first frame, the mixer read.
  Recd_Frm(QWidget* parent, const KidsPictures& pictures);
  // Unloads it: the capture ended and the device released; capture files still there deleted.
  ~Recd_Frm() override;

  // The capture format and the level scale; always true.
  bool InitilizeForm();
  // Prepares the capture device and starts the poll; false after telling why.
  bool InitilizeDriver();
  // Starts recording and shows the window modally until it is hidden or closed.
  void CaptureStartRemote();

  // The steps of a recording, public for the tests that drive them.
  void StartCapture();
  void PollCapture();
  void AnimTimer_Tick();
  void StopCapture();
  bool LoadRecordedFiles();
  void Finish();
  void Cancel();

  // The mixer controls.
  void FillRecordSources();
  void SetVolumePointer(int32_t volume);
  void MixerRecSrcCmb_Click();
  void VolumePointerDown(double x);
  void VolumePointerMove(double x);
  void VolumePointerUp();
  // The pointer's left edge as placed, fractional.
  double VolumePointerLeft() const { return pointer_left_; }

  bool RecordOk = false;
  RecordFormatType RecordFormat;
  int32_t CaptureState = 0;
  float RecordedSeconds = 0;
  float BlockSeconds = 0;
  float MaxRecordSeconds = 0;
  bool LimitRecording = false;
  int32_t FullScale = 0;
  float LevelScale = 0;
  int32_t LevelPicWidth = 0;
  int32_t LevelPicHeight = 0;
  int32_t ProgressWidth = 0;
  int32_t ProgressHeight = 0;
  std::string LeftTempFile;
  std::string RightTempFile;
  // The mixer controls' state.
  int32_t SelectedSource = -1;
  bool FillingSources = false;
  bool PointerDragging = false;
  int32_t PointerGrabX = 0;

  PictureBox *RecShowLPic, *RecShowRPic, *RecProgressPic;
  std::array<QLabel*, 6> Label1{};  // 0, 1, 2 and 5 are used
  QComboBox* MixerRecSrcCmb;
  QLabel *VolumeSliderImg, *VolumePrtImg, *VolumeLbl;
  std::array<QLabel*, 2> AnimImg{};
  QLabel* Rec_Stat_Lbl;
  std::array<QLabel*, 1> Dur_Lbl{};
  QPushButton *RecFinishBtn, *Cancel_Btn, *HelpBtn;
  QTimer CaptureTimer;
  QTimer AnimTimer;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // Escape ends nothing: the window ends by its buttons or its close box.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void MakeControls(const KidsPictures& pictures);
  void MakeMixerControls(const KidsPictures& pictures);
  void ShowStatus(const QString& text);
  void DrawLevel(PictureBox& picture, int16_t level, platform::BgrColor color);
  void MovePointer(double left);
  int32_t PointerPercent() const;
  void CaptureTimer_Tick();

  // The source number of each list row.
  std::vector<int32_t> row_sources_;
  double pointer_left_ = 0;
};

}  // namespace totloom
