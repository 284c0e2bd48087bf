// The current pattern's settings fields: duration, steps, stepping speed, delays and repeats.
// A field is applied when it reports Enter, which it also does when its open box loses the
// focus; Esc puts its text back. The value is held to the field's range, stored with its stamp,
// and the track is recomputed, repainted, rendered and sent.
#include <QLabel>

#include "composer/cycle_editor/pattern_texts.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/track_length.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/trans_display.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

namespace {

// The limits are compared as doubles before the cast, so a huge typed number cannot overflow the
// integer: with 1 to 100, 0 gives 1 and 1e12 gives 100.
int32_t Clamp(double value, int32_t low, int32_t high) {
  return value < low ? low : value > high ? high : static_cast<int32_t>(value);
}

// Unlike Clamp, a number past either end falls back to no delay instead of the nearest limit: with
// high 1000, 1000 stays but 1001 gives 0.
int32_t ZeroOutside(double value, int32_t high) {
  return value < 0 || value > high ? 0 : static_cast<int32_t>(value);
}

}  // namespace

void TrackSrcFrm::PatternField_KeyPress(PatternField Field, TransDisplay* Box, int16_t& KeyAscii) {
  // The value is applied while the edit is still open. Unless PatternField_Apply returned early,
  // the box then holds the corrected number by the time the edit is accepted.
  if (KeyAscii == 13) {
    PatternField_Apply(Field, Box);
    Box->AcceptEdit();
  } else if (KeyAscii == 27) {
    Box->CancelEdit();
  }
}

void TrackSrcFrm::PatternField_Apply(PatternField Field, TransDisplay* Box) {
  // Rounding comes before the range checks and sends halves to the even number: 2.5 gives 2, 3.5
  // gives 4, and 100.4 still counts as 100.
  const double typed = RoundEven(Val(Box->Text().toStdString()));
  // TuneProp_Refresh sets PatFilling while it writes the boxes, so numbers put there by the editor
  // are not stored back as edits.
  if (PatFilling) return;
  TrackType& track = Track();
  if (track.Kind == TrackKind_SingleFile || track.CurTune < 1 || track.CurTune > track.TuneCount) {
    return;
  }
  TuneType& tune = track.Tunes[track.CurTune];
  int32_t value = 0;
  // Points at the member the field belongs to, so the code after the switch can compare and write
  // without knowing which one it is. It is dereferenced there, so a new field needs a case that
  // sets it.
  int32_t* stored = nullptr;
  switch (Field) {
    case PatternField::StepsPerCycle:
      value = Clamp(typed, 1, 100);
      stored = &tune.StepsPerCycle;
      break;
    case PatternField::DelaySteps:
      value = ZeroOutside(typed, 1000);
      stored = &tune.StartSteps;
      break;
    case PatternField::DelayTicks:
      value = ZeroOutside(typed, 10000);
      stored = &tune.StartTicks;
      break;
    case PatternField::Duration:
      value = Clamp(typed, 2, 1000);
      stored = &tune.TicksPerCycle;
      break;
    case PatternField::Repeats:
      // Too many repeats fall back to 1 after the message, not to the nearest limit: 30 gives 1,
      // not 25.
      if (typed < 1 || typed > 25) {
        ShowMessage(
            "Do not repeat pattern too many times here.\r\nInstead, use multiple play position "
            "blocks on the sequencer track.\r\n(25 or less is allowed, 1 to 10 is recommended)",
            "");
        value = 1;
      } else {
        value = static_cast<int32_t>(typed);
      }
      stored = &tune.Repeats;
      break;
    case PatternField::StepCount:
      value = Clamp(typed, 1, 100);
      stored = &tune.StepCount;
      break;
  }
  // The box is rewritten before the test for no change: with 100 steps stored and 250 typed, it
  // shows 100 again although nothing is stored.
  Box->SetText(QString::number(value));
  if (*stored == value) return;

  if (Field == PatternField::StepCount) {
    // New steps copy the last one; the current step stays within the steps.
    const int32_t old_count = tune.StepCount;
    tune.Steps.RedimPreserve(value);
    // Going from 8 steps to 12 copies step 8 into 9 to 12; going down to 5 skips the loop. The
    // test of old_count keeps an empty pattern from reading step 0.
    for (int32_t k = old_count + 1; k <= value && old_count >= 1; ++k) {
      tune.Steps[k] = tune.Steps[old_count];
    }
    if (tune.CurStep > value) tune.CurStep = value;
  }
  *stored = value;
  // Delays are stamped on the track, as adding and deleting patterns are; the other fields are
  // stamped on the pattern itself.
  const bool delay = Field == PatternField::DelaySteps || Field == PatternField::DelayTicks;
  if (delay) {
    ++track.ChangeStamp2;
  } else {
    ++tune.ChangeStamp;
  }
  if (Field == PatternField::StepsPerCycle) {
    PopBpmLbl->setText(
        QString::fromStdString(SteppingSpeedText(Song.CycleTime, Song.TickTime, value)));
  }
  // The scroll range follows a new length at once; where it pulls the bar back, every row moves
  // and the whole grid is repainted instead of the one row.
  const int32_t left = PatRowLeft;
  if (Field == PatternField::StepsPerCycle || Field == PatternField::StepCount ||
      Field == PatternField::Duration) {
    ScrollBars_Adjust();
  }
  // True just for a duration change that left the scroll position alone, where redrawing the
  // pattern's bar row is enough. Delays redraw no rows here, and the remaining changes redraw them
  // all.
  const bool one_row = Field == PatternField::Duration && PatRowLeft == left;
  if (one_row) Tune_DrawBarRow(track.CurTune);
  Track_CalcLength(track);
  if (!delay && !one_row) Tune_DrawAll();
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

// Commits whatever is still being typed by sending each open box through the same path as a real
// Enter, so ranges, stamps and repainting apply equally. Boxes that are not being edited are left
// alone.
void TrackSrcFrm::ValidateControls() {
  const std::pair<PatternField, TransDisplay*> fields[] = {
      {PatternField::Repeats, TuneRepeatsTxt},
      {PatternField::Duration, TuneDurTxt},
      {PatternField::DelayTicks, TuneDelayTicTxt[1]},
      {PatternField::DelayTicks, TuneDelayTicTxt[2]},
      {PatternField::DelaySteps, TuneDelayStpTxt},
      {PatternField::StepCount, TuneTotStepsTxt},
      {PatternField::StepsPerCycle, TuneCycStepsTxt},
  };
  for (const auto& [field, box] : fields) {
    if (!box->Editing()) continue;
    // The key is passed by reference, so Enter needs a variable of its own for each call.
    int16_t enter = 13;
    PatternField_KeyPress(field, box, enter);
  }
}

// Both tick boxes carry the same field and so write the same StartTicks; the bar cycle's panel
// shows one and the step cycle's the other.
void TrackSrcFrm::ConnectPatternFields() {
  const struct {
    PatternField field;
    TransDisplay* box;
    const char* hint;
  } fields[] = {
      {PatternField::StepsPerCycle, TuneCycStepsTxt,
       "Steps per cycle decides the speed of steping - for the current pattern."},
      {PatternField::DelaySteps, TuneDelayStpTxt, "No of steps to delay the current pattern."},
      {PatternField::DelayTicks, TuneDelayTicTxt[1], "No of ticks to delay the current pattern."},
      {PatternField::DelayTicks, TuneDelayTicTxt[2], "No of ticks to delay the current pattern."},
      {PatternField::Duration, TuneDurTxt,
       "Duration of this pattern (no of ticks) for each repeat."},
      {PatternField::Repeats, TuneRepeatsTxt,
       "No of times to repeat this pattern (for each block on sequencer track)."},
      {PatternField::StepCount, TuneTotStepsTxt,
       "Duration of this pattern (no of steps) for each repeat."},
  };
  for (const auto& [field, box, hint] : fields) {
    // The field and box are captured by value because the handler outlives the loop and the table.
    // The hint can be kept as a pointer since it leads to a string literal.
    connect(box, &TransDisplay::KeyPress, this,
            [this, field, box](int16_t& key) { PatternField_KeyPress(field, box, key); });
    connect(box, &TransDisplay::MouseMove, this, [hint] { StatusBar_ShowTip(hint); });
  }
}

}  // namespace songloom
