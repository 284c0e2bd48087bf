// Editing a tune with the mouse: step buttons, keys, beat icons and bars; the step menu,
// "Change All" and the step-count list; the cursors, clues and tool tips over the grid.
#include <QCursor>

#include "kids/engine/beats.h"
#include "kids/engine/choosers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/ui/tune_edit_frm.h"
#include "platform/numbers.h"

namespace totloom {

// Turns mouse points and commands into edits of EditedTune. A point's height gives the area and
// its x the step, with step 0 meaning none. An edit clears the ready flags of the sounds it makes
// stale, sets TuneChanged and redraws the grid; MarkStepChanged does all this for one step, while
// commands on several steps do it themselves. The flags must be cleared before any play, because
// the plays render only what is not ready. StepMenuClick takes its step from MenuStep, which
// GridMouseDown holds only while the menu is open.
void TuneEditFrm::MarkStepChanged(KidsStepType& step) {
  step.StepWaveReady = false;
  EditedTune.TuneWaveReady = false;
  TuneChanged = true;
  DrawTuneGrid();
}

// The left button edits; the right one opens the step menu on the button row and plays the step or
// its beat elsewhere.
void TuneEditFrm::GridMouseDown(Qt::MouseButton button, QPointF at) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  const GridArea area = AreaAt(at.y());
  const int32_t s = StepAt(at.x(), LeftMargin, EditedTune.StepCount);
  if (s == 0 || area == GridArea::None) return;
  KidsStepType& step = EditedTune.Steps[s];
  const bool left = button == Qt::LeftButton;
  if (area == GridArea::StepButtons) {
    if (left) {
      step.On = step.On != 0 ? 0 : 1;
      MarkStepChanged(step);
      // The whole tune is played, after a lead-in of 0.75 seconds, so the child hears the step
      // come or go in its place.
      PlayTune(0.75f);
      return;
    }
    StepMoveMnu[3]->setEnabled(step.On == 1);
    StepMoveMnu[4]->setEnabled(step.On == 1);
    // exec returns only when the menu has closed, and the chosen command runs before that.
    // MenuStep must therefore be set first, and is put back to 0 so that it names no step
    // afterwards.
    MenuStep = s;
    StepPopMnu->exec(TunFramPic->mapToGlobal(at.toPoint()));
    MenuStep = 0;
    return;
  }
  // Steps that are off show no keys, icon or bars, so only their button answers.
  if (step.On != 1) return;
  switch (area) {
    case GridArea::UpperKeys:
    case GridArea::LowerKeys:
      if (left) {
        KeyClick(area, s, at);
      } else {
        PlayStepSound(step);
      }
      break;
    case GridArea::BeatIcons:
      if (left) {
        BeatClick(s);
      } else {
        PlayStepBeat(step);
      }
      break;
    case GridArea::Bars:
      if (left) {
        const int32_t v = BarValue(at.y());
        const BarColumn column = BarColumnAt(at.x(), s, LeftMargin);
        // A click between or beside the two bars gives no field: nothing changes, but the step
        // still sounds. The same holds for a value equal to the present one, which saves a new
        // rendering.
        int32_t* field = column == BarColumn::Volume     ? &step.Volume
                         : column == BarColumn::Duration ? &step.Duration
                                                         : nullptr;
        if (field != nullptr && *field != v) {
          *field = v;
          MarkStepChanged(step);
        }
      }
      PlayStepSound(step);
      break;
    default:
      break;
  }
}

// The keyboard is read from a hidden picture of the same layout, whose red value at the clicked
// point gives the key, 1 to 12.
void TuneEditFrm::KeyClick(GridArea area, int32_t s, QPointF at) {
  KidsStepType& step = EditedTune.Steps[s];
  // A step with a pitch beyond 64 either way is neither changed nor played by a key click.
  if (step.PitchShift > 64 || step.PitchShift < -64) return;
  const int top = area == GridArea::UpperKeys ? kUpperKeysTop : kLowerKeysTop;
  const int px = platform::CLng(at.x()) - StepLeft(s, LeftMargin);
  const int py = platform::CLng(at.y()) - top;
  // A point outside the hit map reads no colour and so no key.
  if (!keys_hit_map_.valid(px, py)) return;
  const int32_t k = KeyFromRed(qRed(keys_hit_map_.pixel(px, py)));
  if (k < 1 || k > 12) return;
  // The two keyboards join into one range, -12 to -1 below and 0 to 11 above. Key 5 gives 4 on the
  // upper keyboard and -8 on the lower.
  const int32_t pitch = area == GridArea::UpperKeys ? k - 1 : k - 13;
  if (pitch != step.PitchShift) {
    step.PitchShift = pitch;
    MarkStepChanged(step);
  }
  // Also reached when the key is already the step's pitch, so clicking it again repeats the sound.
  PlayStepSound(step);
}

void TuneEditFrm::BeatClick(int32_t s) {
  DrawBeatPressed(s);
  std::string name = EditedTune.Steps[s].Beat.Name;
  if (ChooseBeat(name)) {
    KidsStepType& step = EditedTune.Steps[s];
    LoadBeat(step.Beat, name);
    step.StepWaveReady = false;
    EditedTune.TuneWaveReady = false;
    // The chosen beat also fills the later steps that have no beat name, on or off. With four
    // steps and a name only on step 3, a choice for step 1 reaches 2 and 4; earlier steps are
    // never touched.
    for (int32_t i = s + 1; i <= EditedTune.StepCount; ++i) {
      KidsStepType& later = EditedTune.Steps[i];
      if (!later.Beat.Name.empty()) continue;
      later.Beat = step.Beat;
      later.StepWaveReady = false;
    }
    TuneChanged = true;
  }
  // Needed after a cancelled choice too, to bring the pressed icon back to its raised look.
  DrawTuneGrid();
}

// Clue and tool tip are emptied and the cursor starts as the arrow, so a point over nothing active
// ends with the plain state and no text from the last place lingers.
void TuneEditFrm::GridMouseMove(QPointF at) {
  ShowHelpClue("");
  TunFramPic->setToolTip("");
  // The mouse has left the play button for the grid; its picture is put back once, not at every
  // move.
  if (PlayBtnHover) {
    SetTestPlayPicture(1);
    PlayBtnHover = false;
  }
  const GridArea area = AreaAt(at.y());
  const int32_t s = StepAt(at.x(), LeftMargin, EditedTune.StepCount);
  QCursor cursor(Qt::ArrowCursor);
  if (s != 0 && area != GridArea::None) {
    const KidsStepType& step = EditedTune.Steps[s];
    const bool on = step.On == 1;
    switch (area) {
      case GridArea::StepButtons:
        ShowHelpClue("Click on a step to make in ON/OFF");
        break;
      case GridArea::UpperKeys:
      case GridArea::LowerKeys:
        if (on) {
          cursor = piano_cursor_;
          ShowHelpClue("Click on a piano key to change pitch");
        }
        break;
      case GridArea::BeatIcons:
        if (on) {
          ShowHelpClue("Click on the icon to choose an instrument beat");
          TunFramPic->setToolTip(step.Beat.Name.empty() ? QString("Click here")
                                                        : QString::fromStdString(step.Beat.Name));
        }
        break;
      case GridArea::Bars:
        if (on) {
          cursor = slider_cursor_;
          const BarColumn column = BarColumnAt(at.x(), s, LeftMargin);
          if (column == BarColumn::Volume) {
            ShowHelpClue("Volume Slider, Click on the slider to change Volume");
          } else if (column == BarColumn::Duration) {
            ShowHelpClue("Duration slider, Click on the slider to change Duration");
          }
        }
        break;
      default:
        break;
    }
  }
  TunFramPic->setCursor(cursor);
}

// Indexes 2 and 5 match no case and leave the tune as it is. A move or insert that is refused
// shows its reason and ends before any flag is changed.
void TuneEditFrm::StepMenuClick(int index) {
  const int32_t s = MenuStep;
  bool changed = false;
  switch (index) {
    case 0:
    case 1:
      RotateSteps(EditedTune, index == 0);
      changed = true;
      break;
    case 3:
    case 4:
      changed = MoveStep(EditedTune, s, index == 3);
      if (!changed) ShowMessage("Next step is ON,", "Can not move this.", "Move Failed!");
      break;
    case 6:
      changed = InsertStep(EditedTune, s);
      if (!changed) {
        ShowMessage("Last step is ON,", "Can not move that to insert.", "Insert Step Failed!");
      }
      break;
    case 7:
      DeleteStep(EditedTune, s);
      changed = s >= 1 && s <= EditedTune.StepCount;
      break;
    default:
      break;
  }
  if (!changed) return;
  // Only the tune's wave is marked stale here; this method does not touch the steps' own flags,
  // and no play follows.
  EditedTune.TuneWaveReady = false;
  TuneChanged = true;
  DrawTuneGrid();
}

void TuneEditFrm::ChangeAllClick() {
  // Step 1 serves as the source for the others below, so at least one step is needed.
  if (EditedTune.StepCount < 1) {
    ShowMessage("Set the number of steps and try.", "", "");
    return;
  }
  std::string name;
  if (!ChooseBeat(name) || name.empty()) return;
  // The beat is loaded once, into step 1, and copied from there to the rest, including steps that
  // are off.
  LoadBeat(EditedTune.Steps[1].Beat, name);
  for (int32_t i = 1; i <= EditedTune.StepCount; ++i) {
    if (i > 1) EditedTune.Steps[i].Beat = EditedTune.Steps[1].Beat;
    EditedTune.Steps[i].StepWaveReady = false;
  }
  EditedTune.TuneWaveReady = false;
  TuneChanged = true;
  DrawTuneGrid();
}

void TuneEditFrm::StepCountClick() {
  if (StepCountSetting) return;
  int32_t n = StepNosCmb->currentData().toInt();
  // The item with data -1 asks for a number until it is valid. An empty answer gives up, and the
  // list is set back by SelectStepCountItem instead of staying on that item.
  if (n == -1) {
    while (true) {
      const std::string answer =
          AskText(std::to_string(EditedTune.StepCount),
                  "Enter the Number of Steps:", "(Enter between 2 to 64)", "");
      if (answer.empty()) {
        SelectStepCountItem();
        return;
      }
      n = StepCountFromText(answer);
      if (n != 0) break;
      ShowMessage(answer + " is not valid,", "Enter a number between 2 to 64.", "");
    }
  }
  // Also catches a list without a current item, whose empty data reads as 0.
  if (n < 2 || n > 64) return;
  ResizeSteps(EditedTune, n);
  EditedTune.TuneWaveReady = false;
  TuneChanged = true;
  SetupScroll();
  DrawTuneGrid();
  PlayTune(0.75f);
}

}  // namespace totloom
