// Editing a track's play positions and mix settings: the single-block changes of the arrangement
// window's mouse and menus, the range operations over the song's selection, and the step that
// ends every change (stamp, row, mixing client, changed flag).
//
// Element 0 of a track's PlayPos() is no block: it holds the volume and side new blocks get.
// Ticks are the song's; every list routine keeps PlayPosCount equal to the list's upper bound.
#pragma once

#include <cstdint>
#include <vector>

#include "composer/engine/song.h"

namespace songloom {

// Whether the step that ends a change redraws the track's row.
enum class RowRedraw { Yes, No };

// Sorts entries 1 to the list's upper bound by PosTicks, ascending; equal positions keep their
// order; element 0 is not touched.
void PlayPosSort(NumberedArray<PlayPosType>& List);

// Ends a change of track TrackNo: its ChangeStamp raised by one, its row redrawn (unless told
// not to), the track sent to the mixing client (made when there is none) and SongChanged set.
void Track_DataEdited(int32_t TrackNo, RowRedraw Redraw = RowRedraw::Yes);

// Appends Block after the last entry; the list is not sorted.
void PlayPos_Append(TrackType& Track, const PlayPosType& Block);
// A block at Tick with element 0's volume and side.
PlayPosType PlayPos_New(const TrackType& Track, int32_t Tick);

// The left click on an empty place of track TrackNo's row at MouseTick: a block at the start of
// the cycle under the mouse, or at MouseTick itself when a block starts there already; nothing
// when one starts at MouseTick too. Returns whether a block was added; an added block is sorted
// in and the change ended.
bool PlayPos_AddAtClick(int32_t TrackNo, int32_t MouseTick);

// Deletes entry Block (1-based): the last entry copied over it, the list one shorter, sorted.
void PlayPos_Delete(TrackType& Track, int32_t Block);

// A drag grabs entry Block: it changes places with the last entry (so that it is drawn on top)
// and the track's ChangeStamp rises. Returns the grabbed entry's new index.
int32_t PlayPos_DragStart(TrackType& Track, int32_t Block);
// A drag that moved its block ends: the list sorted, the row redrawn, the track sent, the song
// changed (the stamp rose when the drag started).
void PlayPos_DragEnd(int32_t TrackNo);

// The range operations over Start..End, both inclusive.
// Keeps, in their order, only the entries below Start or above End.
void PlayPos_RemoveRange(TrackType& Track, int32_t Start, int32_t End);
// Appends, in order, the candidates whose position lies from 0 to TotalTicks.
void PlayPos_AppendCandidates(TrackType& Track, const std::vector<PlayPosType>& Candidates,
                              int32_t TotalTicks);
// Appends blocks at Start, Start + Step, ... up to End with element 0's volume and side; Step
// is 1 or more.
void PlayPos_Fill(TrackType& Track, int32_t Start, int32_t End, int32_t Step);
// Mirrors the positions of the entries from Start to End + 1 within the range; false when none
// lies there.
bool PlayPos_Reverse(TrackType& Track, int32_t Start, int32_t End);
// Negates the sides of the entries from Start to End; false when none lies there.
bool PlayPos_InvertSide(TrackType& Track, int32_t Start, int32_t End);

// The entries from Start to End moved by Distance, in list order, volume and side kept.
struct PlayPosMove {
  std::vector<PlayPosType> Candidates;  // the moved entries landing at 0 or later
  bool BelowZero = false;               // some landed below 0 and are left out
  bool BeyondEnd = false;               // some candidates land after TotalTicks
};
PlayPosMove PlayPos_Move(const TrackType& Track, int32_t Start, int32_t End, int64_t Distance,
                         int32_t TotalTicks);

}  // namespace songloom
