// The song timing dialog.
#include "composer/shell/song_time_frm.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "composer/shell/help_binding.h"
#include "composer/shell/status_tips.h"
#include "platform/message_sink.h"

namespace songloom {

namespace {

// Edits the song's timing on a private copy, Working, taken from the song when the dialog is made.
// An event filter on the text boxes sends a typed value to CheckBox when the focus leaves or Enter
// is pressed; CheckTimingBox then either updates Working or refuses, and a refusal puts the
// working value back in the box. An accepted change redraws the derived labels and sets
// TimingChanged. The song is written only on Ok, which checks the box still holding the focus and
// then gives Working to ApplySongTiming.
constexpr int kWidth = 480;
constexpr int kHeight = 330;

// Makes a sunken, right-aligned readout. It starts empty and gets its text from
// RefreshTimingLabels.
QLabel* Value(const char* name, QWidget* parent, QRect geometry, const char* tip) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetStatusTip(label, tip);
  return label;
}

QFrame* Line(QWidget* parent, int y) {
  auto* line = new QFrame(parent);
  line->setObjectName("Line1");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  // The panel is kWidth - 12 = 468 wide and the line runs from 8 to 8 + 452 = 460, which leaves 8
  // pixels on both sides.
  line->setGeometry(8, y, kWidth - 28, 4);
  return line;
}

}  // namespace

// Working is filled in the initializer list because the boxes below take their first text from it.
// Positions are fixed pixels inside the panel, not a layout, so a new row means moving the ones
// under it by hand.
SongTimeFrm::SongTimeFrm(QWidget* parent) : QDialog(parent), Working(SongTimingOfSong()) {
  setObjectName("SongTimeFrm");
  setWindowTitle("Song Timing");
  setProperty("HelpContextID", kSongTimingHelpTopic);
  setFixedSize(kWidth, kHeight);
  SetStatusTip(this, "");

  TabFrame1 = new QFrame(this);
  TabFrame1->setObjectName("TabFrame1");
  TabFrame1->setFrameShape(QFrame::StyledPanel);
  TabFrame1->setGeometry(6, 6, kWidth - 12, 274);
  SetStatusTip(TabFrame1, "");
  QWidget* panel = TabFrame1;

  // One row per text box. The order of the rows does not matter, since Box picks the slot in
  // boxes_, but each TimingBox value needs a row or its slot stays null.
  struct BoxDesign {
    TimingBox Box;
    const char* Name;
    const char* Caption;
    int Top;
    const char* Tip;
  };
  const BoxDesign designs[] = {
      {.Box = TimingBox::CycleTime,
       .Name = "CycleTimeTxt",
       .Caption = "Cycle Time:",
       .Top = 10,
       .Tip = "Cycle time in seconds (one cycle). Default = 3.0"},
      {.Box = TimingBox::TicksPerCycle,
       .Name = "TicksPerCycleTxt",
       .Caption = "Ticks Per Cycle:",
       .Top = 38,
       .Tip = "Number of ticks per one cycle. Default = 200"},
      {.Box = TimingBox::StepsPerCycle,
       .Name = "StepsPerCycleTxt",
       .Caption = "Stepping Speed:",
       .Top = 66,
       .Tip = "Stepping speed / Number of steps per one cycle. Default = 16"},
      {.Box = TimingBox::Duration,
       .Name = "Duration_Txt",
       .Caption = "Total duration:",
       .Top = 150,
       .Tip = "Enter the song's total duration in sec (2~1000 sec)"},
      {.Box = TimingBox::Tempo,
       .Name = "TempoTxt",
       .Caption = "Tempo (%):",
       .Top = 212,
       .Tip = "Enter tempo in percentage (10 ~ 1000%)"},
  };
  for (const BoxDesign& design : designs) {
    Caption(design.Caption, panel, 10, design.Top + 4);
    auto* box = new QLineEdit(panel);
    box->setObjectName(design.Name);
    box->setGeometry(116, design.Top, 64, 22);
    box->setText(QString::fromStdString(TimingBoxText(design.Box, Working)));
    box->installEventFilter(this);
    SetStatusTip(box, design.Tip);
    // The enumerators run from CycleTime = 0 to Tempo = 4 and match the five slots of boxes_; a
    // sixth box needs a larger array as well.
    boxes_[static_cast<int>(design.Box)] = box;
  }
  // These members point to the same widgets as boxes_ and own nothing extra.
  CycleTimeTxt = Box(TimingBox::CycleTime);
  TicksPerCycleTxt = Box(TimingBox::TicksPerCycle);
  StepsPerCycleTxt = Box(TimingBox::StepsPerCycle);
  Duration_Txt = Box(TimingBox::Duration);
  TempoTxt = Box(TimingBox::Tempo);
  Caption("Sec.", panel, 186, 14);
  Caption("Sec.", panel, 186, 154);

  Caption("Tick Time:", panel, 214, 42);
  TickTimeLbl = Value("TickTimeLbl", panel, {290, 38, 70, 22},
                      "Tick time is the smallest amount of time you wish to use as one unit. "
                      "(0.005 to 0.100 Sec)");
  SPM_Lbl = Value("SPM_Lbl", panel, {214, 66, 80, 22}, "Speed of song / Steps per minute");
  Caption("Steps/Minute", panel, 300, 70);
  Caption("Step duration:", panel, 10, 98);
  StepDurLbl = Value("StepDurLbl", panel, {116, 94, 64, 22}, "Duration of one step in tick time");
  Caption("Ticks", panel, 186, 98);
  StepDurSecLbl =
      Value("StepDurSecLbl", panel, {232, 94, 64, 22}, "Duration of one step in seconds");
  Caption("Sec.", panel, 302, 98);

  Line(panel, 122);
  auto* note = Caption("Do not modify above values before reading help.", panel, 10, 129);
  note->setStyleSheet("color: #a00000;");
  Line(panel, 144);

  TotCyclesLbl =
      Value("TotCyclesLbl", panel, {116, 178, 64, 22}, "Total duration in number of cycles");
  Caption("Cycles", panel, 186, 182);
  TotTicks_Lbl = Value("TotTicks_Lbl", panel, {232, 178, 72, 22}, "Total duration in Ticks");
  Caption("Ticks", panel, 310, 182);
  Durationmmss_Lbl =
      Value("Durationmmss_Lbl", panel, {340, 150, 72, 22}, "Total duration in minute:seconds");
  Caption("mm:sss", panel, 418, 154);

  Line(panel, 204);
  Caption("Actual duration (with tempo):", panel, 10, 244);
  DurationActLbl = Value("DurationActLbl", panel, {232, 240, 72, 22},
                         "Actual total duration in seconds after applying tempo");
  Caption("Sec.", panel, 310, 244);
  DurationActmmssLbl = Value("DurationActmmssLbl", panel, {340, 240, 72, 22},
                             "Actual total duration in minute:seconds after applying tempo");
  Caption("mm:sss", panel, 418, 244);

  OkBtn = new QPushButton("Ok", this);
  CancelBtn = new QPushButton("Cancel", this);
  HelpBtn = new QPushButton("Help", this);
  // Three buttons at a pitch of 82 (76 wide, 6 apart): 480 - 246 - 6 = 228, so they start at 228,
  // 310 and 392, and the last ends at 468.
  int left = kWidth - 3 * 82 - 6;
  for (QPushButton* button : {OkBtn, CancelBtn, HelpBtn}) {
    button->setGeometry(left, kHeight - 38, 76, 26);
    // Dialog buttons are auto-default unless told otherwise, and Enter could then press one of
    // them; here Enter in a box is meant to check its value.
    button->setAutoDefault(false);
    left += 82;
  }
  OkBtn->setObjectName("OkBtn");
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn->setObjectName("HelpBtn");
  SetStatusTip(OkBtn, "");
  SetStatusTip(CancelBtn, "");
  SetStatusTip(HelpBtn, "Display help related to this window.");
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { SendF1(this); });
  // Must follow the creation of every readout, because it writes to each of them.
  RefreshTimingLabels();
}

QLineEdit* SongTimeFrm::Box(TimingBox box) const {
  return boxes_[static_cast<int>(box)];
}

// A null widget is allowed, as focusWidget() can return one: it matches no filled slot and gives
// false. On false, box is left unset and must not be read.
bool SongTimeFrm::BoxOf(const QObject* widget, TimingBox& box) const {
  for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
    if (boxes_[i] != widget) continue;
    box = static_cast<TimingBox>(i);
    return true;
  }
  return false;
}

// Works from Working, not from the text in the boxes, so a half-typed value does not show here
// until it has been accepted.
void SongTimeFrm::RefreshTimingLabels() {
  const SongTimingLabels labels = TimingLabels(Working);
  TickTimeLbl->setText(QString::fromStdString(labels.TickTime));
  SPM_Lbl->setText(QString::fromStdString(labels.StepsPerMinute));
  StepDurLbl->setText(QString::fromStdString(labels.StepDuration));
  StepDurSecLbl->setText(QString::fromStdString(labels.StepDurationSec));
  TotTicks_Lbl->setText(QString::fromStdString(labels.TotalTicks));
  TotCyclesLbl->setText(QString::fromStdString(labels.TotalCycles));
  Durationmmss_Lbl->setText(QString::fromStdString(labels.DurationMmss));
  DurationActLbl->setText(QString::fromStdString(labels.ActualDuration));
  DurationActmmssLbl->setText(QString::fromStdString(labels.ActualDurationMmss));
}

// An unchanged value returns true like a changed one; only a refusal gives false. With a working
// tempo of 100, typing 250 is above the limit of 200, so the box goes back to 100 and the labels
// stay as they are.
bool SongTimeFrm::CheckBox(TimingBox box, OnRefusal on_refusal) {
  QLineEdit* edit = Box(box);
  switch (CheckTimingBox(box, edit->text().toStdString(), Working)) {
    case TimingCheck::Refused:
      edit->setText(QString::fromStdString(TimingBoxText(box, Working)));
      if (on_refusal == OnRefusal::KeepFocus) {
        // Stays set until a timing box gains the focus, and OkBtn_Click does not close the dialog
        // while it is set. The timer below is tied to the edit, so it does not fire if the dialog
        // is destroyed first.
        refused_ = true;
        // The focus comes back once the click or key that moved it has been handled.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
      }
      return false;
    case TimingCheck::Changed:
      RefreshTimingLabels();
      // Nothing here lowers it again: changing the cycle time from 3 to 4 and back to 3 still
      // makes Ok apply the timing.
      TimingChanged = true;
      return true;
    case TimingCheck::Unchanged:
      break;
  }
  return true;
}

void SongTimeFrm::OkBtn_Click() {
  TimingBox box;
  // Covers Ok being triggered while a box still has the focus, when no FocusOut has checked its
  // text. BoxOf has to come first, because it sets the box that CheckBox is given.
  if (BoxOf(focusWidget(), box) && !CheckBox(box, OnRefusal::KeepFocus)) return;
  if (refused_) return;
  // Skipped without a change, since applying stops playback and renders every track again.
  // ApplySongTiming writes the song's values before it renders, so after an error in the rendering
  // the dialog still closes.
  if (TimingChanged) {
    try {
      ApplySongTiming(Working);
    } catch (const std::exception& error) {
      // The song keeps its new grid.
      platform::ShowMessage(error.what(), "");
    }
  }
  accept();
}

// Events of other widgets go straight to the base class. Returning true swallows an event, so
// neither the box nor the dialog sees it.
bool SongTimeFrm::eventFilter(QObject* watched, QEvent* event) {
  TimingBox box;
  if (!BoxOf(watched, box)) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      refused_ = false;
      break;
    case QEvent::FocusOut:
      // Qt also sends FocusOut when the whole window loses activation, so switching to another
      // application checks the box too. The result is not needed, as CheckBox has already restored
      // the text and recorded the refusal.
      CheckBox(box, OnRefusal::KeepFocus);
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The focus has not moved, so there is none to bring back, and refused_ is left alone.
        CheckBox(box, OnRefusal::LetFocusGo);
        return true;
      }
      // Goes back to the last accepted value, not the one at opening: with 3 changed to 4 and then
      // 5 typed, Escape shows 4. Swallowing the key keeps QDialog from closing on it.
      if (key == Qt::Key_Escape) {
        Box(box)->setText(QString::fromStdString(TimingBoxText(box, Working)));
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace songloom
