// The clipboard text of play positions.
#include "composer/engine/play_pos_clip.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

// Copies a track's play positions out as text and reads such text back into blocks. Build writes
// each position relative to the range's start, so Parse can place the blocks anywhere: a block at
// 500 copied from 400 is written as 100, and parsed with Start 1000 it lands on 1100. Parse
// touches no track; it only hands back candidates with a status.
std::string PlayPosClipText_Build(const TrackType& Track, int32_t Start, int32_t End) {
  std::string text(kPlayPosClipHeader);
  const int64_t count = std::min<int64_t>(Track.PlayPosCount, Track.PlayPos.Upper());
  // A track that has blocks but none in the range gives the bare header instead, which Parse also
  // answers with NoData.
  if (count <= 0) return text + ";Nil";
  for (int64_t p = 1; p <= count; ++p) {
    const PlayPosType& block = Track.PlayPos[p];
    if (block.PosTicks < Start || block.PosTicks > End) continue;
    text += ";" + std::to_string(block.Volume) + "," + std::to_string(block.Side) + "," +
            std::to_string(static_cast<int64_t>(block.PosTicks) - Start);
  }
  return text;
}

PlayPosClip PlayPosClipText_Parse(std::string_view Text, int32_t Start) {
  const std::vector<std::string> items = Split(Text, ';');
  if (items.empty() || items[0] != kPlayPosClipHeader) {
    return {.Status = PlayPosClipStatus::NotPlayPositions};
  }
  if (items.size() < 2 || items[1] == "Nil" || items[1].empty()) {
    return {.Status = PlayPosClipStatus::NoData};
  }
  PlayPosClip clip;
  for (std::size_t i = 1; i < items.size(); ++i) {
    std::vector<std::string> fields = Split(items[i], ',');
    // Pads a short item so the three reads below stay inside the vector; fields after the third
    // are ignored.
    fields.resize(std::max<std::size_t>(fields.size(), 3));
    int32_t volume = CLng(StrictNumber(fields[0]));
    int32_t side = CLng(StrictNumber(fields[1]));
    const int32_t offset = std::max(CLng(StrictNumber(fields[2])), 0);
    if (volume < 0 || volume > 2000) volume = 100;
    if (side < -100 || side > 100) side = 0;
    // A block pasted past the largest tick lies after the song's end all the same.
    const auto tick = static_cast<int32_t>(std::min<int64_t>(int64_t{Start} + offset, INT32_MAX));
    clip.Candidates.push_back({.PosTicks = tick, .Volume = volume, .Side = side});
  }
  return clip;
}

}  // namespace songloom
