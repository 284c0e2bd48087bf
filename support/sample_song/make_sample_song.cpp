// Writes the sample song that the composer opens on its first start: a beat, a bell tune and a
// low rumble, four bars at a time, with the default collection's waves embedded so the song
// stands alone.
//
// Usage: make_sample_song COLLECTION_FOLDER OUTPUT_FILE
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "composer/engine/default_collection.h"
#include "composer/engine/song_new.h"
#include "composer/files/open_save_class.h"
#include "platform/files.h"
#include "platform/random.h"
#include "wave_core/wave_file.h"

using namespace platform;
using namespace wavecore;
using namespace songloom;

namespace {

constexpr int32_t kTicksPerBar = 192;
constexpr int32_t kStepsPerBar = 16;
constexpr int32_t kBars = 16;
// The last bell and the rumble ring on into the two bars after the song's last.
constexpr int32_t kSoundingBars = kBars + 2;

// The waves the song uses, by their place in the default collection.
struct Source {
  const char* FileName;
  int32_t GroupNo;
  int32_t ItemNo;
};
constexpr Source kSources[] = {
    {.FileName = "Drum1.Wav", .GroupNo = 1, .ItemNo = 1},  // source 1: kick
    {.FileName = "Drum2.Wav", .GroupNo = 1, .ItemNo = 2},  // source 2: snare
    {.FileName = "Chick.Wav", .GroupNo = 2, .ItemNo = 1},  // source 3: hat
    {.FileName = "Bell.Wav", .GroupNo = 3, .ItemNo = 1},   // source 4
    {.FileName = "Earth.Wav", .GroupNo = 3, .ItemNo = 2},  // source 5
};

NoteType Note(int32_t source, int32_t pitch, int32_t volume) {
  NoteType note;
  note.SourceNo = source;
  note.Pitch = pitch;
  note.Volume = volume;
  note.TrimHeight = 80;
  note.PreparedStamp = -1;
  return note;
}

TuneType Pattern(int32_t repeats, int32_t volume) {
  TuneType tune;
  tune.TicksPerCycle = kTicksPerBar;
  tune.StepsPerCycle = kStepsPerBar;
  tune.Repeats = repeats;
  tune.Volume = volume;
  tune.TrimHeight = 80;
  tune.CurBlock = 1;
  tune.CurStep = 1;
  return tune;
}

// A step pattern sounding `source` on the given steps (from 1).
TuneType Steps(std::initializer_list<int32_t> on, int32_t source, int32_t volume) {
  TuneType tune = Pattern(4, volume);
  tune.StepCount = kStepsPerBar;
  tune.Steps.Redim(kStepsPerBar);
  for (int32_t s = 1; s <= kStepsPerBar; ++s) tune.Steps[s] = Note(source, 0, 100);
  for (int32_t s : on) tune.Steps[s].On() = 1;
  // A step pattern also keeps five blocks, as one read from a file has.
  tune.BlockCount = 5;
  tune.Blocks.Redim(5);
  for (int32_t b = 1; b <= 5; ++b) tune.Blocks[b] = Note(0, 0, 100);
  return tune;
}

// A bar pattern of `source` at (tick, pitch) blocks.
TuneType Blocks(std::initializer_list<std::pair<int32_t, int32_t>> blocks, int32_t source,
                int32_t repeats, int32_t volume) {
  TuneType tune = Pattern(repeats, volume);
  tune.BlockCount = static_cast<int32_t>(blocks.size());
  tune.Blocks.Redim(tune.BlockCount);
  int32_t b = 0;
  for (const auto& [tick, pitch] : blocks) {
    tune.Blocks[++b] = Note(source, pitch, 100);
    tune.Blocks[b].StartTick = tick;
  }
  tune.StepCount = kStepsPerBar;
  tune.Steps.Redim(kStepsPerBar);
  for (NoteType& step : tune.Steps) step = Note(0, 0, 100);
  return tune;
}

TrackType Track(uint8_t kind, const char* name, std::initializer_list<TuneType> tunes,
                std::initializer_list<int32_t> bars_played, int32_t volume, SongType& song) {
  TrackType track;
  track.Kind = kind;
  Track_Init(track, song);
  track.Name = name;
  track.Volume = volume;
  track.Tunes.Redim(static_cast<int64_t>(tunes.size()));
  track.TuneCount = static_cast<int32_t>(tunes.size());
  int32_t t = 0;
  for (const TuneType& tune : tunes) track.Tunes[++t] = tune;
  track.PlayPos.Redim(static_cast<int64_t>(bars_played.size()));
  track.PlayPosCount = static_cast<int32_t>(bars_played.size());
  track.PlayPos[0] = {.PosTicks = 0, .Volume = 100, .Side = 0};
  int32_t p = 0;
  for (int32_t bar : bars_played)
    track.PlayPos[++p] = {.PosTicks = bar * kTicksPerBar, .Volume = 100, .Side = 0};
  return track;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sample_song COLLECTION_FOLDER OUTPUT_FILE\n");
    return 2;
  }
  const std::string folder = argv[1];
  SharedRandom().Seed(2007);  // the same song on every build

  SongType song;
  Song_New(song);
  song.Title = "Sample Song 1";
  song.Author = "Songloom";
  song.OpenMessage = "A beat, a bell tune and a low rumble. Press Play to hear it.";
  song.CycleTime = 2.0f;
  song.TicksPerCycle = kTicksPerBar;
  song.StepsPerCycle = kStepsPerBar;
  song.Tempo = 100;
  song.Duration = 2.0f * kBars;
  // The whole song selected, its ringing end with it: Play and Space play all of it.
  song.SelStartTick = 0;
  song.SelEndTick = kSoundingBars * kTicksPerBar;

  song.LoadedWaves.Redim(std::size(kSources));
  song.LoadedWaveCount = static_cast<int32_t>(std::size(kSources));
  int32_t n = 0;
  for (const Source& source : kSources) {
    LoadedWaveType& entry = song.LoadedWaves[++n];
    entry.FileName = source.FileName;
    entry.Folder = "Samples/Collection";
    entry.GroupNo = source.GroupNo;
    entry.ItemNo = source.ItemNo;
    // The item's colour, so its blocks look as ones chosen from the collection do.
    entry.Colour = DefaultItem_Colour(source.GroupNo, source.ItemNo);
    entry.Wave = Wave_ReadFile(folder + "/" + source.FileName, 0);
    if (entry.Wave.Length < 1) {
      std::fprintf(stderr, "make_sample_song: cannot read %s/%s\n", folder.c_str(),
                   source.FileName);
      return 1;
    }
  }

  song.Tracks.Redim(3);
  song.TrackCount = 3;
  song.Tracks[1] =
      Track(TrackKind_StepCycle, "Beat",
            {Steps({1, 5, 9, 13}, 1, 55), Steps({5, 13}, 2, 45), Steps({3, 7, 11, 15}, 3, 25)},
            {0, 4, 8, 12}, 90, song);
  song.Tracks[2] =
      Track(TrackKind_BarCycle, "Bells",
            {Blocks({{0, 0}, {24, 4}, {48, 7}, {72, 12}, {96, 7}, {120, 4}, {144, 0}, {168, -5}}, 4,
                    4, 35)},
            {4, 12}, 70, song);
  TuneType rumble = Blocks({{0, -5}}, 5, 1, 100);
  song.Tracks[3] = Track(TrackKind_SingleFile, "Rumble", {rumble}, {0, 8}, 60, song);

  const Outcome written = WriteFileReplacing(argv[2], SongFileBytes(song, true));
  if (!written) {
    std::fprintf(stderr, "make_sample_song: %s\n", written.Reason.c_str());
    return 1;
  }
  return 0;
}
