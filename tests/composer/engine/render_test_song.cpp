// Songs, notes and patterns for the renderer's tests.
#include "tests/composer/engine/render_test_song.h"

#include <cmath>

#include "composer/engine/output_format.h"
#include "tests/common/wave_test_util.h"

// Builds small songs, notes and patterns with known contents, so that the renderer's output can be
// predicted. A single sample of 10000 followed by zeros serves as a source whose place in a
// rendered wave is easy to find, and SoundingPositions lists such places. The other builders stack
// up: notes go into a pattern, and the pattern into a one-track song around a decaying tone.
// Sources, blocks and steps arrive in vectors counted from 0 and are stored in the song's arrays
// from 1.
WaveType Impulse() {
  return MakeWave({10000, 0, 0, 0});
}

// The tone swings about once every 19 samples and fades from 20000 to about 366 by the end,
// whatever the length, so it stays within 16 bits.
WaveType Bell(int32_t n) {
  std::vector<Sample> samples(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    samples[size_t(i)] = static_cast<Sample>(20000.0 * std::exp(-4.0 * i / n) * std::sin(i / 3.0));
  }
  return MakeWave(samples);
}

SongType RenderSong(std::vector<WaveType> sources, int32_t tempo) {
  SongType song;
  song.CycleTime = 3.0f;
  song.TicksPerCycle = 200;
  song.StepsPerCycle = 16;
  // This is CycleTime / TicksPerCycle, 3.0 / 200, and has to follow if either one changes.
  song.TickTime = 0.015f;
  song.TempoTickTime = 0.015f;
  song.Tempo = tempo;
  song.LoadedWaveCount = static_cast<int32_t>(sources.size());
  song.LoadedWaves.Redim(song.LoadedWaveCount);
  for (int32_t i = 1; i <= song.LoadedWaveCount; ++i) {
    song.LoadedWaves[i].Wave = sources[static_cast<size_t>(i - 1)];
    // Each source gets its own stamp, 100, 200 and so on, so that two sources are never taken for
    // the same one.
    song.LoadedWaves[i].ChangeStamp = 100 * i;
  }
  return song;
}

NoteType PlainNote(int32_t source_no, int32_t start) {
  NoteType note;
  note.SourceNo = source_no;
  note.StartTick = start;
  note.Volume = 100;
  note.TrimHeight = 100;
  // No builder here gives a stamp of -1, so the note cannot pass for one already prepared.
  note.PreparedStamp = -1;
  return note;
}

// Blocks start at 0 and stand ticks_apart from each other; 4 puts the last one at 156, inside a
// cycle of 200 ticks. The callback gets the number from 0 and runs before the block is stored, so
// it may change any field, even the start.
std::vector<NoteType> FortyBlocks(int32_t ticks_apart,
                                  const std::function<void(NoteType&, int32_t)>& each) {
  std::vector<NoteType> blocks;
  for (int32_t b = 0; b < 40; ++b) {
    NoteType block = PlainNote(1, ticks_apart * b);
    each(block, b);
    blocks.push_back(block);
  }
  return blocks;
}

SongType FortyBellsSong(int32_t bell_samples) {
  SongType song = RenderSong({Bell(bell_samples)});
  song.LoadedWaves[1].FileName = "Bell.wav";
  const std::vector<NoteType> blocks = FortyBlocks(4, [](NoteType& block, int32_t b) {
    block.Pitch = -100;
    // Volumes run from 61 to 100 and stamps from 300 to 339, so no two of the forty blocks are
    // alike.
    block.Volume = 61 + b;
    block.ChangeStamp = 300 + b;
  });
  song.TrackCount = 1;
  song.Tracks.Redim(1);
  song.CurTrack = 1;
  TrackType& track = song.Tracks[1];
  track.Kind = TrackKind_BarCycle;
  track.Name = "Bells";
  track.Active = 1;
  track.Volume = 100;
  track.TrimHeight = 100;
  track.TuneCount = 1;
  track.CurTune = 1;
  track.Tunes.Redim(1);
  track.Tunes[1] = PlainTune(blocks);
  track.Tunes[1].CurBlock = 1;
  track.PlayPosCount = 1;
  track.PlayPos.Redim(1);
  track.PlayPos[0] = {.PosTicks = 0, .Volume = 100, .Side = 0};
  track.PlayPos[1] = {.PosTicks = 0, .Volume = 100, .Side = 0};
  track.ChangeStamp = 1;
  track.ChangeStamp2 = 2;
  // The sum starts at a value that the track's stamps, 1 and 2, cannot add up to, so the track
  // counts as not yet mixed.
  track.StampSum = -1;
  return song;
}

// Both lists may be empty, which leaves a count of 0 and an array holding only element 0.
TuneType PlainTune(std::vector<NoteType> blocks, std::vector<NoteType> steps) {
  TuneType tune;
  tune.BlockCount = static_cast<int32_t>(blocks.size());
  tune.Blocks.Redim(tune.BlockCount);
  for (int32_t i = 1; i <= tune.BlockCount; ++i) tune.Blocks[i] = blocks[size_t(i - 1)];
  tune.StepCount = static_cast<int32_t>(steps.size());
  tune.Steps.Redim(tune.StepCount);
  for (int32_t i = 1; i <= tune.StepCount; ++i) tune.Steps[i] = steps[size_t(i - 1)];
  tune.TicksPerCycle = 200;
  tune.StepsPerCycle = 16;
  tune.Repeats = 1;
  tune.Volume = 100;
  tune.TrimHeight = 100;
  tune.ChangeStamp = 7;
  return tune;
}

// Only the left channel is looked at, so sound on the right alone is not found. Positions count
// from 1.
std::vector<int32_t> SoundingPositions(const WaveType& wave) {
  std::vector<int32_t> positions;
  for (int32_t i = 1; i <= wave.Length; ++i) {
    if (wave.Left[i] != 0) positions.push_back(i);
  }
  return positions;
}

// The output format is global and other tests change it, so it is set again before each test.
void RenderTest::SetUp() {
  OutBits = 16;
  OutChannels = 2;
  OutSampleRate = 44100;
}
