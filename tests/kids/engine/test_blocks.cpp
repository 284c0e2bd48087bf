// Saved blocks and song bodies of versions 1.1 and 1.0, item by item.
#include "tests/kids/engine/test_blocks.h"

#include "tests/common/scoped_temp_dir.h"

// Reads a block back from a saved file's bytes and builds old song files for the tests to load.
// SongBodyV11 and SongBodyV10 feed an OldSong through a SongBody in file order, and its Done puts
// the count into value 0. OldSongFile then wraps such a block in header and footer text.
// SavedBlock expects a whole file with a "Data=" mark.
std::vector<int32_t> SavedBlock(const std::string& path) {
  const std::string bytes = ReadTextFile(path);
  const size_t data = bytes.find("Data=") + 5;
  int32_t n = 0;
  // Copied rather than read through a pointer, because the header's length need not leave the
  // block on a 4-byte boundary.
  std::memcpy(&n, bytes.data() + data, 4);
  // One more than n, since the count itself is kept as value 0: n = 3 gives 4 values, 16 bytes.
  std::vector<int32_t> values(static_cast<size_t>(n) + 1);
  std::memcpy(values.data(), bytes.data() + data, values.size() * 4);
  return values;
}

std::vector<int32_t> SongBodyV11(const OldSong& song) {
  SongBody body;
  body.Head(song);
  for (const OldTrack& track : song.Tracks) {
    body.KindAndCells(track, song.CellCount);
    // A track of another kind ends here; for kind 1 its wave has already been written after the
    // cells.
    if (track.Kind != 0) continue;
    body.Number(track.BeatFlag);
    // Each flag decides whether the items behind it exist, so nothing may be written for a flag
    // that is not 1, or a reader would lose its place.
    if (track.BeatFlag == 1) {
      body.String(track.BeatName);
      body.Number(track.BeatStored);
      if (track.BeatStored == 1) {
        body.String(track.BeatStamp);
        body.Wave(track.BeatWave);
        body.Picture(track.BeatColour);
      }
    }
    body.Number(track.TuneFlag);
    if (track.TuneFlag != 1) continue;
    body.String(track.TuneName);
    body.Number(track.TuneStored);
    if (track.TuneStored != 1) continue;
    body.String(track.TuneStamp);
    body.String(track.TuneCreatedBy);
    body.Picture(track.TuneColour);
    body.Number(static_cast<int32_t>(track.Steps.size()));
    for (const OldStep& step : track.Steps) {
      body.Number(step.On);
      body.Number(step.PitchShift);
      body.Number(step.Unused);
      body.Number(step.Volume);
    }
  }
  return body.Done();
}

std::vector<int32_t> SongBodyV10(const OldSong& song) {
  SongBody body;
  body.Head(song);
  for (const OldTrack& track : song.Tracks) {
    body.KindAndCells(track, song.CellCount);
    if (track.Kind != 0) continue;
    // Version 1.0 has no flags, so both names are written even when empty.
    body.String(track.BeatName);
    body.String(track.TuneName);
  }
  return body.Done();
}

std::string OldSongFile(const std::string& version, const std::vector<int32_t>& block) {
  std::string bytes =
      "QvSng\r\nFile Description=Quillavant Kids Song File\r\nSaved By=Totloom\r\n"
      "Version=Jan2006\r\nWeb Site=x\r\nFile Version=" +
      version + "\r\nTime=01-Jan-2006/10:00:00\r\nData=";
  bytes.append(reinterpret_cast<const char*>(block.data()), block.size() * 4);
  // The length is given because a literal of NULs would end at the first one.
  bytes.append(std::string(4, '\0') + "\r\nEOF");
  return bytes;
}
