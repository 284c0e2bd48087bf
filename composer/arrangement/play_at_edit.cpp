// The play-position commands of the main window's menus: one block's volume, side, position,
// deletion or a new block; and the operations over the selected range of the current track
// (default volume and side, fill, copy and paste as text, clear, move, reverse, invert).
#include <QClipboard>
#include <QGuiApplication>
#include <string>

#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/play_pos_clip.h"
#include "composer/engine/play_pos_edit.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/reporting_failure.h"
#include "platform/text.h"
#include "platform/ui/input_box.h"

namespace songloom {

using namespace platform;

namespace {

// The whole number a typed answer starts with (0 when none), halves to even.
int32_t Typed(const std::string& Answer) {
  return CLng(Val(Answer));
}

// A typed distance or step: "b:t" is b cycles and t ticks (any other number of colons: 0);
// without a colon, the ticks themselves.
int32_t TypedTicks(const std::string& Answer) {
  // The ticks part is added with its own sign: at 200 ticks a cycle "-2:150" is -400 + 150 = -250,
  // which matches what CyclesText writes.
  if (Answer.find(':') == std::string::npos) return Typed(Answer);
  const std::vector<std::string> parts = Split(Answer, ':');
  if (parts.size() != 2) return 0;
  return Narrow<int32_t>(int64_t{Typed(parts[0])} * Song.TicksPerCycle + Typed(parts[1]));
}

// A distance as cycles (rounded down) and the ticks left: -250 at 200 a cycle is "-2:150".
std::string CyclesText(int64_t Ticks) {
  // A cycle length of 0 or less counts as 1, so the division below has no zero divisor. The
  // remainder is taken from the rounded-down quotient and is therefore not negative, even for a
  // distance to the left.
  const int64_t cycle = std::max(Song.TicksPerCycle, 1);
  const auto c = static_cast<int64_t>(Int(static_cast<double>(Ticks) / static_cast<double>(cycle)));
  return std::to_string(c) + ":" + std::to_string(Ticks - c * cycle);
}

// Ends the range edits that add blocks or change their order. The sort comes first, so
// Track_DataEdited is called with the list already in order.
void Finish(int32_t TrackNo) {
  PlayPosSort(Song.Tracks[TrackNo].PlayPos);
  Track_DataEdited(TrackNo);
}

constexpr const char* kFillTitle = "Fill up Play Position - On selected range";
constexpr const char* kPasteFailed = "Paste Play Position Failed";
constexpr const char* kConfirmMove = "Confirm move / move copy";
constexpr const char* kIgnoreThem = "Would you like to proceed ignoring the them?";

}  // namespace

void TracksFrm::PlayAt_Edit(int32_t Action, int32_t Value) {
  ReportingFailure([this, Action, Value] { PlayAt_EditOne(Action, Value); });
}

// Works on ContextTrack, ContextBlock and ContextTick, which the row's mouse handlers set before
// the menu or the block panel can call it. Action 1 is volume, 2 side, 3 position, 4 deletion and
// 5 a new block. Cases that end in break reach Track_DataEdited at the bottom; a cancelled or
// refused entry returns earlier and leaves the track as it was.
void TracksFrm::PlayAt_EditOne(int32_t Action, int32_t Value) {
  if (ContextTrack < 1 || ContextTrack > Song.TrackCount) return;
  TrackType& track = Song.Tracks[ContextTrack];
  // Handled before the block check because a new block needs only a place: a right click on an
  // empty place leaves ContextBlock at 0, which that check would refuse. Tick 0 is not accepted
  // here.
  if (Action == 5) {
    if (ContextTick < 1 || ContextTick > Song.TotalTicks) return;
    PlayPos_Append(track, PlayPos_New(track, ContextTick));
    PlayPosSort(track.PlayPos);
    Track_DataEdited(ContextTrack);
    return;
  }
  // Entry 0 holds the track's defaults, so blocks count from 1. The index must fit both the stored
  // count and the list's real upper bound.
  if (ContextBlock < 1 || ContextBlock > track.PlayPosCount ||
      ContextBlock > track.PlayPos.Upper()) {
    return;
  }
  PlayPosType& block = track.PlayPos[ContextBlock];
  switch (Action) {
    case 1: {
      // Value 0 means ask the user; another value is the volume itself. The range check covers the
      // typed answer only, and an answer without a number reads as 0 and is refused.
      int32_t volume = Value;
      if (Value == 0) {
        const std::string answer = ui::InputBox({.Prompt = "Enter Volume% (1 to 2000)",
                                                 .Title = "Play list Volume",
                                                 .Default = std::to_string(block.Volume)});
        if (answer.empty()) return;
        volume = Typed(answer);
        if (volume < 1 || volume > 2000) {
          ShowMessage("Invalid Entry\r\n" + answer, "Play list Volume");
          return;
        }
      }
      block.Volume = volume;
      // The new volume also goes into entry 0, the defaults that PlayAt_EditDefault edits.
      track.PlayPos[0].Volume = volume;
      break;
    }
    case 2: {
      // Since Value 0 means ask, a side is passed with 200 added: 100 gives -100, 200 gives 0 and
      // 300 gives 100. Values from 1 to 9 and negative ones do nothing.
      int32_t side = 0;
      if (Value == 0) {
        const std::string answer = ui::InputBox(
            {.Prompt = "Enter Side Compensation (-100 to 100)\r\n(-100=Left, 0=Mid, 100=Right)",
             .Title = "Play list Side",
             .Default = std::to_string(block.Side)});
        if (answer.empty()) return;
        side = Typed(answer);
        if (side < -100 || side > 100) {
          ShowMessage("Invalid Entry", "Play list Side");
          return;
        }
      } else if (Value > 9) {
        side = Value - 200;
      } else {
        return;
      }
      block.Side = side;
      track.PlayPos[0].Side = side;
      break;
    }
    case 3: {
      const std::string total = std::to_string(Song.TotalTicks);
      const std::string answer =
          ui::InputBox({.Prompt = "Enter Play Pisition ticks (0 to " + total +
                                  ")\n( It may be easier to use mouse to drag)",
                        .Title = "Play position fine adjustment",
                        .Default = std::to_string(block.PosTicks)});
      if (answer.empty()) return;
      const int32_t tick = Typed(answer);
      if (tick < 0 || tick > Song.TotalTicks) {
        ShowMessage("Invalid Entry\nEnter values between 0 ~ " + total, "Play list Delay ticks");
        return;
      }
      // Sorting may put another block at this index, so neither the reference nor ContextBlock is
      // used for this block afterwards.
      block.PosTicks = tick;
      PlayPosSort(track.PlayPos);
      break;
    }
    case 4:
      PlayPos_Delete(track, ContextBlock);
      break;
    default:
      return;
  }
  Track_DataEdited(ContextTrack);
}

// Unlike the one-block commands, these take the current track and the song's selected range, not
// the Context fields. An action number without a case changes nothing.
void TracksFrm::PlayAt_EditRange(int32_t Action) {
  const int32_t t = Song.CurTrack;
  if (t < 1 || t > Song.TrackCount) return;
  ReportingFailure([this, Action, t] {
    TrackType& track = Song.Tracks[t];
    const int32_t start = Song.SelStartTick;
    const int32_t end = Song.SelEndTick;
    switch (Action) {
      case 11:
      case 12:
        PlayAt_EditDefault(Action);
        break;
      case 24:
      case 25:
        PlayAt_EditFill(Action);
        break;
      // Copying only reads the track, so no edit is reported.
      case 32:
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(PlayPosClipText_Build(track, start, end)));
        break;
      case 36:
        PlayAt_EditPaste();
        break;
      case 38:
        PlayPos_RemoveRange(track, start, end);
        Track_DataEdited(t);
        break;
      case 42:
      case 43:
        PlayAt_EditMove(Action);
        break;
      case 53:
        // Both calls tell by their result whether an edit must be reported. The reversal goes
        // through Finish for its sort; the side inversion is reported without one.
        if (PlayPos_Reverse(track, start, end)) Finish(t);
        break;
      case 54:
        if (PlayPos_InvertSide(track, start, end)) Track_DataEdited(t);
        break;
      default:
        break;
    }
  });
}

// Edits entry 0 of the list, so no placed block changes. An answer out of range is dropped without
// a message.
void TracksFrm::PlayAt_EditDefault(int32_t Action) {
  PlayPosType& defaults = Song.Tracks[Song.CurTrack].PlayPos[0];
  const bool volume = Action == 11;
  const std::string answer = ui::InputBox(
      {.Prompt = volume ? "Enter Default Volume (1 to 2000)" : "Enter Default Side (-100 to 100)",
       .Title = "Edit Play Position",
       .Default = std::to_string(volume ? defaults.Volume : defaults.Side)});
  if (answer.empty()) return;
  const int32_t value = Typed(answer);
  if (volume && value >= 1 && value <= 2000) {
    defaults.Volume = value;
  } else if (!volume && value >= -100 && value <= 100) {
    defaults.Side = value;
  } else {
    return;
  }
  // Only the song is marked as changed; Track_DataEdited is not called for the defaults.
  SongChanged = true;
}

void TracksFrm::PlayAt_EditFill(int32_t Action) {
  const int32_t t = Song.CurTrack;
  const int32_t start = Song.SelStartTick;
  const int32_t end = Song.SelEndTick;
  // The step used last is offered again; before the first fill it is one cycle.
  const int32_t offered = LastFillStep != 0 ? LastFillStep : Song.TicksPerCycle;
  // Half the range, rounded down, is the largest step: from 1000 to 1801 it is 400. A range
  // shorter than 2 ticks gives 0 or less, so every step is refused. The subtraction is done in
  // doubles, which keeps it from overflowing.
  const auto half =
      static_cast<int64_t>(Int((static_cast<double>(end) - static_cast<double>(start)) / 2));
  const std::string cycle = std::to_string(Song.TicksPerCycle);
  const std::string answer =
      ui::InputBox({.Prompt = "Enter step/pitch (1 to " + Str(half) +
                              ")\n\n(If you wish to fill once every master beat\nyou may enter " +
                              cycle + " or 1:0)",
                    .Title = kFillTitle,
                    .Default = std::to_string(offered)});
  if (answer.empty()) return;
  const int32_t step = TypedTicks(answer);
  // A step below 1 would never reach the range's end.
  if (step > half || step < 1) {
    ShowMessage("Invalid entry", std::string(kFillTitle) + " failed");
    return;
  }
  // Stored only after the check, so a refused entry is not offered next time.
  LastFillStep = step;
  TrackType& track = Song.Tracks[t];
  // Action 25 empties the range before filling it; action 24 adds to the blocks already there.
  if (Action == 25) PlayPos_RemoveRange(track, start, end);
  PlayPos_Fill(track, start, end, step);
  Finish(t);
}

void TracksFrm::PlayAt_EditPaste() {
  const int32_t t = Song.CurTrack;
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  // The selection's start is handed to the parser as the place to paste at. Both refusals below
  // come before the track is touched.
  const PlayPosClip clip = PlayPosClipText_Parse(text, Song.SelStartTick);
  if (clip.Status == PlayPosClipStatus::NotPlayPositions) {
    ShowMessage("Invalid/No Data found in ClipBoard", kPasteFailed);
    return;
  }
  if (clip.Status == PlayPosClipStatus::NoData) {
    ShowMessage("No Data found in ClipBoard", kPasteFailed);
    return;
  }
  PlayPos_AppendCandidates(Song.Tracks[t], clip.Candidates, Song.TotalTicks);
  Finish(t);
}

void TracksFrm::PlayAt_EditMove(int32_t Action) {
  const int32_t t = Song.CurTrack;
  const int32_t start = Song.SelStartTick;
  const int32_t end = Song.SelEndTick;
  // The first offer is the range's length with both ends counted, so a copy lands right behind the
  // original: 0 to 799 gives 800, shown as "4:0" at 200 ticks a cycle.
  const int64_t offered = LastTranslateTicks != 0 ? LastTranslateTicks : int64_t{end} - start + 1;
  const std::string answer = ui::InputBox(
      {.Prompt = "Enter the distance to translate.\nUse \"-\" (negative sign) to translate "
                 "towards left\nUse \":\" to enter beat and ticks together\n(like 5:30, -2:00, "
                 "45, -30, etc..)",
       .Title = "Translate Play Position - On selected range",
       .Default = CyclesText(offered)});
  if (answer.empty()) return;
  const int32_t distance = TypedTicks(answer);
  // Kept before the questions below, so the distance is offered again even if the user then
  // declines.
  LastTranslateTicks = distance;
  TrackType& track = Song.Tracks[t];
  // The moved blocks are collected while the originals are still in the list. Clearing the range
  // before this call would leave nothing to move.
  const PlayPosMove move = PlayPos_Move(track, start, end, distance, Song.TotalTicks);
  const auto confirmed = [](const std::string& first_line) {
    return ShowMessage(first_line + "\n" + kIgnoreThem, kConfirmMove, MsgButtons::YesNo) ==
           MsgAnswer::Yes;
  };
  if (move.BelowZero && !confirmed("The new position goes in negative direction beyond zero")) {
    return;
  }
  if (move.Candidates.empty()) {
    ShowMessage("No play positions found with in the play selected range",
                "Move selected range failed");
    return;
  }
  // A move clears the range first, so blocks landing after the song's end would be lost.
  if (Action == 42 && move.BeyondEnd &&
      !confirmed("The new position goes beyond the end of the song")) {
    return;
  }
  // Action 42 moves, so the originals go; action 43 copies and keeps them. The clearing must also
  // precede the append, or moved blocks that land inside the old range would be removed with it.
  if (Action == 42) PlayPos_RemoveRange(track, start, end);
  PlayPos_AppendCandidates(track, move.Candidates, Song.TotalTicks);
  Finish(t);
}

}  // namespace songloom
