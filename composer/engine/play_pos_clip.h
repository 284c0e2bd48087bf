// The clipboard text of play positions: "Quillavant PlayPosition", then ";" and one item per
// copied block (volume, side and position from the range's start, separated by ","), or ";Nil"
// for a track without play positions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "composer/engine/song.h"

namespace songloom {

// The header item, compared exactly.
inline constexpr std::string_view kPlayPosClipHeader = "Quillavant PlayPosition";

// The text of the track's blocks from Start to End (both inclusive), in list order.
std::string PlayPosClipText_Build(const TrackType& Track, int32_t Start, int32_t End);

enum class PlayPosClipStatus {
  Ok,
  NotPlayPositions,  // the first item is not the header
  NoData,            // no item after the header, or "Nil", or an empty one
};

struct PlayPosClip {
  PlayPosClipStatus Status = PlayPosClipStatus::Ok;
  // One block per item, at Start + its offset: a volume outside 0..2000 becomes 100, a side
  // outside -100..100 becomes 0, a negative offset 0.
  std::vector<PlayPosType> Candidates;
};

// Reads every item before anything is used: a field that is not a number raises "Type
// mismatch", one too large "Overflow".
PlayPosClip PlayPosClipText_Parse(std::string_view Text, int32_t Start);

}  // namespace songloom
