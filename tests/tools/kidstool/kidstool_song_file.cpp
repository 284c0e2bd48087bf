// Making and dumping song files.
#include "tests/tools/kidstool/kidstool_song_file.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "document_container/document_container.h"
#include "kids/engine/beats.h"
#include "kids/engine/block_items.h"
#include "kids/engine/process_values.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_records.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/tools/kidstool/kidstool_song.h"

using namespace totloom;

namespace {

// A sine moving on by step radians a sample, fading linearly to 0 at the last sample and staying
// below 9000. At 44100 samples a second, Hum(0.3, 0.05) gives 13230 samples of about 351 Hz. The
// sine comes first in the product, so the fade is worked out in floating point; (length - i) /
// length alone would be an integer division giving 0.
WaveType Hum(double seconds, double step) {
  WaveType wave = NewWave();
  const auto length = static_cast<int32_t>(seconds * 44100);
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(length);
  for (int32_t i = 1; i <= length; ++i) {
    const auto value = static_cast<Sample>(std::sin(i * step) * 9000 * (length - i) / length);
    wave.Left[i] = value;
    wave.Right[i] = value;
  }
  return wave;
}

// The song file's block, or an empty list when the file holds none.
LongLst SongBlock(const std::string& path) {
  // An unreadable file and one without a data section both end in the empty list.
  std::string bytes;
  LongLst block;
  if (!platform::ReadWholeFile(path, bytes)) return block;
  const auto data = document_container::FindData(bytes);
  if (!data) return block;
  std::size_t offset = *data;
  document_container::ReadBlock(bytes, offset, block);
  return block;
}

// Version 2: the song's beat list holds each beat's flag.
void BeatListFlags(ItemReader& items, std::string& flags) {
  // The reader only moves forward, so items of no interest are still read or skipped to reach the
  // next flag.
  items.Skip(1);
  const int32_t beats = items.Number();
  items.Skip(2);
  items.String();
  items.String();
  // The second bound keeps the writes inside flags when the file's own count is larger than the
  // loaded song's.
  for (int32_t b = 1; b <= beats && b <= static_cast<int32_t>(flags.size()); ++b) {
    items.String();
    const int32_t flag = items.Number();
    flags[static_cast<std::size_t>(b - 1)] = flag == 1 ? '1' : '0';
    // Only a flag of 1 is followed by the beat's string, wave and picture; otherwise the next item
    // already belongs to the next beat.
    if (flag != 1) continue;
    items.String();
    items.Wave();
    items.Picture();
  }
}

// Version 1.1: every music track names its beat with a flag of its own, and its tune's steps
// carry the number the beat has in the song. A beat some track stored whole counts as stored.
void TrackBeatFlags(ItemReader& items, const KidsSongType& song, std::string& flags) {
  items.Skip(3);
  items.String();
  items.String();
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    const KidsTrackType& track = song.Tracks[t];
    // One item and then one for each cell. The sum is made in 64 bits so that a large cell count
    // cannot overflow it.
    items.Skip(1 + int64_t{song.CellCount});
    // An audio track's wave has to be read before moving on, or the next track would start in the
    // middle of it.
    if (track.Kind == kAudioTrack) items.Wave();
    if (track.Kind != kMusicTrack) continue;
    char flag = '0';
    if (items.Number() == 1) {
      items.String();
      if (items.Number() == 1) {
        flag = '1';
        items.String();
        items.Wave();
        items.Picture();
      }
    }
    // The file's flag stands with the track, not with a beat number, so the number comes from the
    // first step of the loaded tune. With no steps it is 0 and the flag is dropped.
    const int32_t beat_no = track.Tune.StepCount > 0 ? track.Tune.Steps[1].BeatNo : 0;
    if (beat_no >= 1 && beat_no <= song.BeatCount) {
      char& shown = flags[static_cast<std::size_t>(beat_no - 1)];
      // Once set, 1 stays: if track 1 stores beat 2 whole and track 3 only names it, beat 2 shows
      // 1, and the same in the reverse order.
      if (shown != '1') shown = flag;
    }
    // The rest is the tune, read only to get past it: two nested flags, each of which may end the
    // track's items early, then texts, a picture and four items for each counted step.
    if (items.Number() != 1) continue;
    items.String();
    if (items.Number() != 1) continue;
    items.String();
    items.String();
    items.Picture();
    items.Skip(int64_t{items.Number()} * 4);
  }
}

// The stored flag of each of the song's beats as its file holds it: 1 stored whole, 0 by name,
// ? when the file does not tell. Version 1.0 names library beats only.
std::string StoredFlags(const std::string& path, const KidsSongType& song) {
  const double version =
      platform::Val(document_container::ReadHeaderValue(path, "File Version", "0"));
  std::string flags(static_cast<std::size_t>(song.BeatCount), version == 1 ? '0' : '?');
  // 1.1 has no exact binary form, and as a double it differs from 1.1f, so the version is narrowed
  // to float before comparing. 1 and 2 are exact and need no such step.
  if (version != 2 && static_cast<float>(version) != 1.1f) return flags;
  const LongLst block = SongBlock(path);
  ItemReader items(block);
  if (version == 2) {
    BeatListFlags(items, flags);
  } else {
    TrackBeatFlags(items, song, flags);
  }
  return flags;
}

}  // namespace

// --bin is required because the song uses a beat from the library folders that UseLibraries sets
// from it.
int SongDemo(const KidsArgs& args) {
  if (args.Paths.size() != 1 || !args.Has("bin")) {
    UsageError("kidstool song-demo OUT.QvSng --bin DIR");
  }
  const Libraries libraries = UseLibraries(args);
  EmbedSongBeats = false;
  DefaultBeatWave = NewWave();
  NewSong();
  CurSong.Title = "Demo";
  CurSong.CreatedBy = "kidstool";
  CurSong.TrackCount = 3;
  CurSong.Tracks.Redim(3);
  for (int32_t t = 1; t <= 3; ++t) InitTrack(t);

  int32_t library = 0;
  FindOrAddSongBeat(CurSong, "Kick Drum", library);
  // The number is still 0 when the library beat was not found, and no song is written then.
  if (library == 0) return 1;
  const int32_t own = ++CurSong.BeatCount;
  // The list grows with its contents kept, so the library beat's number stays valid for the steps
  // below.
  CurSong.Beats.RedimPreserve(own);
  CurSong.Beats[own] =
      BeatType{.Name = "Hum", .Wave = Hum(0.3, 0.05), .Picture = DefaultTunePic, .Loaded = true};

  KidsTuneType& tune = CurSong.Tracks[1].Tune;
  tune.Name = "Demo Tune";
  tune.CreatedBy = "kidstool";
  for (int32_t s = 1; s <= 16; s += 2) {
    tune.Steps[s].On = 1;
    // Steps 1, 5, 9 and 13 play the library beat unshifted; 3, 7, 11 and 15 play the song's own
    // beat shifted by 3. Even steps are left as InitTrack made them.
    tune.Steps[s].BeatNo = s % 4 == 1 ? library : own;
    tune.Steps[s].PitchShift = s % 4 == 1 ? 0 : 3;
  }
  for (int32_t c = 1; c <= 32; ++c) CurSong.Tracks[1].Cells[c] = kCellPainted;
  for (int32_t c = 5; c <= 8; ++c) CurSong.Tracks[2].Cells[c] = kCellPainted;  // an empty tune
  KidsTrackType& audio = CurSong.Tracks[3];
  audio.Kind = kAudioTrack;
  audio.Audio = Hum(1.5, 0.02);
  for (int32_t c = 1; c <= 4; ++c) audio.Cells[c] = kCellPainted;

  const Outcome saved = OpenSaveClass().Save_Song(args.Paths[0]);
  SetPitchLibrary(nullptr);
  if (!saved) std::fprintf(stderr, "%s\n", saved.Reason.c_str());
  return saved ? 0 : 1;
}

int SongDump(const KidsArgs& args) {
  if (args.Paths.size() != 1) UsageError("kidstool song-dump FILE [--bin DIR]");
  const Libraries libraries = UseLibraries(args);
  if (!OpenSaveClass().Load_Song(args.Paths[0])) return 1;
  const KidsSongType& song = CurSong;
  std::printf("TrackCount=%d\nBeatCount=%d\nCellCount=%d\nTempo=%d\nTitle=%s\nCreatedBy=%s\n",
              song.TrackCount, song.BeatCount, song.CellCount, song.Tempo, song.Title.c_str(),
              song.CreatedBy.c_str());
  // Reads the file a second time, after loading, because the flags need the loaded song's beat
  // count and, for version 1.1, its tracks and steps. There is one character for each beat, so the
  // index b - 1 below is in range.
  const std::string flags = StoredFlags(args.Paths[0], song);
  for (int32_t b = 1; b <= song.BeatCount; ++b) {
    const BeatType& beat = song.Beats[b];
    const auto at = static_cast<std::size_t>(b - 1);
    std::printf("Beat %d: Name=%s Stored=%c Length=%d\n", b, beat.Name.c_str(), flags[at],
                beat.Wave.Length);
  }
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    const KidsTrackType& track = song.Tracks[t];
    int32_t painted = 0;
    for (int32_t c = 1; c <= song.CellCount; ++c) painted += track.Cells[c] == kCellPainted;
    std::printf("Track %d: Kind=%d Painted=%d", t, track.Kind, painted);
    if (track.Kind == kAudioTrack) std::printf(" Audio=%d", track.Audio.Length);
    // Other kinds of track have no step lines, so their line is closed here.
    if (track.Kind != kMusicTrack) {
      std::printf("\n");
      continue;
    }
    const KidsTuneType& tune = track.Tune;
    std::printf(" Tune=%s StepCount=%d\n", tune.Name.c_str(), tune.StepCount);
    for (int32_t s = 1; s <= tune.StepCount; ++s) {
      const KidsStepType& step = tune.Steps[s];
      std::printf("  Step %d: On=%d PitchShift=%d Duration=%d Volume=%d BeatNo=%d\n", s, step.On,
                  step.PitchShift, step.Duration, step.Volume, step.BeatNo);
    }
  }
  return 0;
}
