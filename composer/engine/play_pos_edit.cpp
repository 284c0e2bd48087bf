// Editing a track's play positions and mix settings.
#include "composer/engine/play_pos_edit.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "composer/engine/composer_views.h"
#include "composer/engine/local_mixer.h"
#include "platform/numbers.h"
#include "platform/reporting_failure.h"

namespace songloom {

using namespace platform;

namespace {

// The entries 1..count as they are, for the range operations' walks.
int32_t Count(const TrackType& Track) {
  // The smaller of the stored count and the list's bound, so a walk up to it never indexes past
  // the list when the two disagree.
  return static_cast<int32_t>(std::min<int64_t>(Track.PlayPosCount, Track.PlayPos.Upper()));
}

bool InRange(int64_t Position, int64_t Start, int64_t End) {
  return Position >= Start && Position <= End;
}

}  // namespace

void PlayPosSort(NumberedArray<PlayPosType>& List) {
  if (List.Upper() < 2) return;
  std::stable_sort(
      List.data() + 1, List.data() + List.Size(),
      [](const PlayPosType& a, const PlayPosType& b) { return a.PosTicks < b.PosTicks; });
}

void Track_DataEdited(int32_t TrackNo, RowRedraw Redraw) {
  TrackType& track = Song.Tracks[TrackNo];
  if (Redraw == RowRedraw::Yes) Arrangement().Track_GraphRefreshOneTrack(TrackNo);
  track.ChangeStamp += 1;
  // The edit stands and is marked for saving even when the mixing server has gone; the failure
  // is shown.
  SongChanged = true;
  ReportingFailure([TrackNo] { LocalMixer_Use().TrackDataChanged(TrackNo); });
}

void PlayPos_Append(TrackType& Track, const PlayPosType& Block) {
  // Grows from the checked count, so entries lying beyond PlayPosCount are overwritten or cut off,
  // and count and bound agree afterwards.
  const int32_t count = Count(Track) + 1;
  Track.PlayPos.RedimPreserve(count);
  Track.PlayPos[count] = Block;
  Track.PlayPosCount = count;
}

PlayPosType PlayPos_New(const TrackType& Track, int32_t Tick) {
  return {.PosTicks = Tick, .Volume = Track.PlayPos[0].Volume, .Side = Track.PlayPos[0].Side};
}

bool PlayPos_AddAtClick(int32_t TrackNo, int32_t MouseTick) {
  TrackType& track = Song.Tracks[TrackNo];
  const auto starts_at = [&track](int32_t tick) {
    for (int32_t p = 1; p <= Count(track); ++p) {
      if (track.PlayPos[p].PosTicks == tick) return true;
    }
    return false;
  };
  // Keeps the division below from a zero cycle length.
  const int32_t cycle = std::max(Song.TicksPerCycle, 1);
  // Takes the start of the cycle under the mouse: with 200 ticks per cycle, a click at 450 gives 2
  // x 200 = 400. If a block starts at 400 already, 450 itself is tried.
  int32_t tick = static_cast<int32_t>(Int(static_cast<double>(MouseTick) / cycle)) * cycle;
  if (starts_at(tick)) {
    tick = MouseTick;
    if (starts_at(tick)) return false;
  }
  PlayPos_Append(track, PlayPos_New(track, tick));
  PlayPosSort(track.PlayPos);
  Track_DataEdited(TrackNo);
  return true;
}

void PlayPos_Delete(TrackType& Track, int32_t Block) {
  const int32_t count = Count(Track);
  // Block must be from 1 to the count. Filling the gap with the last entry breaks the tick order,
  // hence the sort at the end; deleting the last entry just copies it onto itself.
  Track.PlayPos[Block] = Track.PlayPos[count];
  Track.PlayPosCount = count - 1;
  Track.PlayPos.RedimPreserve(Track.PlayPosCount);
  PlayPosSort(Track.PlayPos);
}

int32_t PlayPos_DragStart(TrackType& Track, int32_t Block) {
  const int32_t last = Count(Track);
  // The list is out of order from here until PlayPos_DragEnd sorts it, so indexes taken before the
  // swap no longer name the same blocks.
  std::swap(Track.PlayPos[Block], Track.PlayPos[last]);
  Track.ChangeStamp += 1;
  return last;
}

void PlayPos_DragEnd(int32_t TrackNo) {
  // Does the closing steps itself instead of calling Track_DataEdited, which would raise the stamp
  // a second time for one drag.
  PlayPosSort(Song.Tracks[TrackNo].PlayPos);
  Arrangement().Track_GraphRefreshOneTrack(TrackNo);
  SongChanged = true;
  ReportingFailure([TrackNo] { LocalMixer_Use().TrackDataChanged(TrackNo); });
}

void PlayPos_RemoveRange(TrackType& Track, int32_t Start, int32_t End) {
  int32_t kept = 0;
  for (int32_t p = 1; p <= Count(Track); ++p) {
    // Compacts in place: kept never overtakes p, so no entry is overwritten before it has been
    // read. The count changes only after the walk, as the loop's bound depends on it.
    if (!InRange(Track.PlayPos[p].PosTicks, Start, End)) Track.PlayPos[++kept] = Track.PlayPos[p];
  }
  Track.PlayPosCount = kept;
  Track.PlayPos.RedimPreserve(kept);
}

void PlayPos_AppendCandidates(TrackType& Track, const std::vector<PlayPosType>& Candidates,
                              int32_t TotalTicks) {
  for (const PlayPosType& block : Candidates) {
    // Candidates outside the song are dropped without notice, while one exactly at TotalTicks
    // stays. Sorting is left to the caller.
    if (InRange(block.PosTicks, 0, TotalTicks)) PlayPos_Append(Track, block);
  }
}

void PlayPos_Fill(TrackType& Track, int32_t Start, int32_t End, int32_t Step) {
  // The 64-bit tick can step past an End near the 32-bit limit without wrapping, and a Step below
  // 1 counts as 1 so the loop ends. From 0 to 1000 by 400 gives 0, 400 and 800.
  for (int64_t tick = Start; tick <= End; tick += std::max(Step, 1)) {
    PlayPos_Append(Track, PlayPos_New(Track, static_cast<int32_t>(tick)));
  }
}

bool PlayPos_Reverse(TrackType& Track, int32_t Start, int32_t End) {
  // For 0 to 399 the mirror is 400: a block at 100 moves to 300, and 0 and 400 change places,
  // which is why End + 1 is accepted below. The entries keep their indexes, so the list may need
  // sorting afterwards.
  const int64_t mirror = static_cast<int64_t>(Start) + End + 1;
  bool any = false;
  for (int32_t p = 1; p <= Count(Track); ++p) {
    PlayPosType& block = Track.PlayPos[p];
    if (!InRange(block.PosTicks, Start, static_cast<int64_t>(End) + 1)) continue;
    block.PosTicks = Narrow<int32_t>(mirror - block.PosTicks);
    any = true;
  }
  return any;
}

bool PlayPos_InvertSide(TrackType& Track, int32_t Start, int32_t End) {
  bool any = false;
  for (int32_t p = 1; p <= Count(Track); ++p) {
    PlayPosType& block = Track.PlayPos[p];
    if (!InRange(block.PosTicks, Start, End)) continue;
    // Negated in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits.
    block.Side = Narrow<int32_t>(-static_cast<int64_t>(block.Side));
    any = true;
  }
  return any;
}

PlayPosMove PlayPos_Move(const TrackType& Track, int32_t Start, int32_t End, int64_t Distance,
                         int32_t TotalTicks) {
  PlayPosMove move;
  for (int32_t p = 1; p <= Count(Track); ++p) {
    const PlayPosType& block = Track.PlayPos[p];
    if (!InRange(block.PosTicks, Start, End)) continue;
    const int64_t moved = block.PosTicks + Distance;
    // Moved by -500, a block at 300 would land at -200 and is only flagged, while one at 700
    // becomes a candidate at 200. The track itself stays unchanged.
    if (moved < 0) {
      move.BelowZero = true;
      continue;
    }
    // Such a block stays a candidate; PlayPos_AppendCandidates leaves it out when given the same
    // TotalTicks.
    if (moved > TotalTicks) move.BeyondEnd = true;
    // A block moved past the largest tick lies after the song's end all the same.
    const auto tick = static_cast<int32_t>(std::min<int64_t>(moved, INT32_MAX));
    move.Candidates.push_back({.PosTicks = tick, .Volume = block.Volume, .Side = block.Side});
  }
  return move;
}

}  // namespace songloom
