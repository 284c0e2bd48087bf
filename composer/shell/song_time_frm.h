// The song timing dialog: cycle time, ticks and steps per cycle, duration and tempo, with the
// values that follow from them shown as they are typed; OK puts them into the song.
#pragma once

#include <QDialog>
#include <array>

#include "composer/shell/song_timing.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace songloom {

class SongTimeFrm final : public QDialog {
 public:
  explicit SongTimeFrm(QWidget* parent = nullptr);

  // The box's check (Algorithms of the box check); false when the value was refused and the
  // working value shown again. With keep_focus the box takes the focus back on a refusal.
  enum class OnRefusal { KeepFocus, LetFocusGo };
  bool CheckBox(TimingBox box, OnRefusal on_refusal);

  QFrame* TabFrame1;
  QLineEdit* CycleTimeTxt;
  QLineEdit* TicksPerCycleTxt;
  QLineEdit* StepsPerCycleTxt;
  QLineEdit* Duration_Txt;
  QLineEdit* TempoTxt;
  QLabel* TickTimeLbl;
  QLabel* SPM_Lbl;
  QLabel* StepDurLbl;
  QLabel* StepDurSecLbl;
  QLabel* TotTicks_Lbl;
  QLabel* TotCyclesLbl;
  QLabel* Durationmmss_Lbl;
  QLabel* DurationActLbl;
  QLabel* DurationActmmssLbl;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  SongTimingValues Working;
  bool TimingChanged = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshTimingLabels();
  void OkBtn_Click();
  QLineEdit* Box(TimingBox box) const;
  // The box a text box stands for; false for any other widget.
  bool BoxOf(const QObject* widget, TimingBox& box) const;

  std::array<QLineEdit*, 5> boxes_{};
  bool refused_ = false;  // a box refused its value as the focus left it
};

}  // namespace songloom
