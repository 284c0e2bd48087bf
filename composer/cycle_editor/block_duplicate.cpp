// Copying properties of the current block or step onto other blocks or steps.
#include "composer/cycle_editor/block_duplicate.h"

#include <array>

namespace songloom {

namespace {

using NoteCopy = void (*)(NoteType& to, const NoteType& from);

// What each choice copies, by FromNo.
struct PropertyCopy {
  int32_t FromNo;
  NoteCopy Copy;
};
constexpr std::array<PropertyCopy, 6> kPropertyCopies = {{
    // The whole record, start tick (or on flag), prepared wave and stamps included.
    {.FromNo = 0, .Copy = [](NoteType& to, const NoteType& from) { to = from; }},
    {.FromNo = 1, .Copy = [](NoteType& to, const NoteType& from) { to.SourceNo = from.SourceNo; }},
    {.FromNo = 2, .Copy = [](NoteType& to, const NoteType& from) { to.Pitch = from.Pitch; }},
    {.FromNo = 3, .Copy = [](NoteType& to, const NoteType& from) { to.Side = from.Side; }},
    {.FromNo = 4,
     .Copy =
         [](NoteType& to, const NoteType& from) {
           to.Volume = from.Volume;
           to.TrimHeight = from.TrimHeight;
         }},
    {.FromNo = 5,
     .Copy = [](NoteType& to, const NoteType& from) { to.EffectSetNo = from.EffectSetNo; }},
}};

// Where each choice copies to, by ToNo.
enum ToTarget : int32_t {
  // These values are the numbers callers pass as ToNo, so they cannot be renumbered on their own.
  To_AllPatterns = 0,
  To_CurrentPattern = 1,
  To_NextPattern = 2,
  To_TypedPattern = 3,
  To_NextNote = 4,
  To_PreviousNote = 5,
};

// The notes of a pattern of a bar cycle (its blocks) or a step cycle (its steps).
struct PatternNotes {
  // Picks the list and its count together; an index checked against Count is then valid in the
  // list that Of returns.
  bool Bar;
  NumberedArray<NoteType>& Of(TuneType& tune) const { return Bar ? tune.Blocks : tune.Steps; }
  int32_t Count(const TuneType& tune) const { return Bar ? tune.BlockCount : tune.StepCount; }
};

}  // namespace

DuplicateResult Block_Duplicate(TrackType& track, int32_t FromNo, int32_t ToNo, int32_t TuneNo) {
  if (track.Kind != TrackKind_BarCycle && track.Kind != TrackKind_StepCycle) {
    return DuplicateResult::Nothing;
  }
  const int32_t p0 = track.CurTune;
  // Patterns and notes are numbered from 1, so a current number of 0 means there is none. Both
  // checks come before the first write, which is what lets Nothing mean an unchanged track.
  if (p0 < 1 || p0 > track.TuneCount) return DuplicateResult::Nothing;
  const PatternNotes notes{.Bar = track.Kind == TrackKind_BarCycle};
  TuneType& current = track.Tunes[p0];
  const int32_t n = notes.Bar ? current.CurBlock : current.CurStep;
  if (n < 1 || n > notes.Count(current)) return DuplicateResult::Nothing;
  // Held by value, since the source note may itself be among the targets (ToNo 0 and 1, for
  // instance) and is then written and stamped like the others.
  const NoteType source = notes.Of(current)[n];

  // Stays null for an unknown FromNo. The targets are then left as they are, but their stamps
  // still go up.
  NoteCopy chosen = nullptr;
  for (const PropertyCopy& rule : kPropertyCopies) {
    if (rule.FromNo == FromNo) chosen = rule.Copy;
  }
  auto copy = [&](NoteType& target) {
    if (chosen != nullptr) chosen(target, source);
  };
  auto copy_to_pattern = [&](TuneType& tune) {
    NumberedArray<NoteType>& list = notes.Of(tune);
    for (int32_t i = 1; i <= notes.Count(tune); ++i) copy(list[i]);
    // The stamps must rise after the copy, because FromNo 0 overwrites the target's stamp too.
    // With a source stamp of 7, every target ends at 8 whatever it held before; with FromNo 2, a
    // target at 3 keeps its own stamp and goes to 4.
    for (int32_t i = 1; i <= notes.Count(tune); ++i) ++list[i].ChangeStamp;
  };
  auto copy_to_note = [&](TuneType& tune, int32_t i) {
    // A false return means there is no such note and nothing was touched; the neighbour cases rely
    // on it when the next or previous pattern is empty.
    if (i < 1 || i > notes.Count(tune)) return false;
    NoteType& target = notes.Of(tune)[i];
    copy(target);
    ++target.ChangeStamp;
    return true;
  };

  switch (ToNo) {
    case To_AllPatterns:
      for (int32_t p = 1; p <= track.TuneCount; ++p) copy_to_pattern(track.Tunes[p]);
      break;
    case To_CurrentPattern:
      copy_to_pattern(current);
      break;
    case To_NextPattern:
      if (p0 + 1 > track.TuneCount) return DuplicateResult::Nothing;
      copy_to_pattern(track.Tunes[p0 + 1]);
      break;
    case To_TypedPattern:
      if (TuneNo < 1 || TuneNo > track.TuneCount) return DuplicateResult::TuneNumberNotValid;
      copy_to_pattern(track.Tunes[TuneNo]);
      break;
    case To_NextNote:
      // In a pattern of 4 notes, current note 2 copies to note 3, and note 4 goes on to note 1 of
      // the next pattern. After the last pattern there is no wrap to the first.
      if (n + 1 <= notes.Count(current)) {
        copy_to_note(current, n + 1);
      } else if (p0 + 1 > track.TuneCount || !copy_to_note(track.Tunes[p0 + 1], 1)) {
        return DuplicateResult::Nothing;
      }
      break;
    case To_PreviousNote:
      if (n - 1 >= 1) {
        copy_to_note(current, n - 1);
      } else if (p0 - 1 < 1) {
        return DuplicateResult::Nothing;
      } else {
        TuneType& previous = track.Tunes[p0 - 1];
        // An empty previous pattern has count 0, so the index asked for is 0 and copy_to_note
        // refuses it.
        if (!copy_to_note(previous, notes.Count(previous))) return DuplicateResult::Nothing;
      }
      break;
    default:
      break;
  }
  return DuplicateResult::Copied;
}

}  // namespace songloom
