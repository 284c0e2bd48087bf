// Songs, notes and patterns for the renderer's tests.
#include "tests/composer/engine/render_test_song.h"

#include "composer/engine/output_format.h"
#include "tests/common/wave_test_util.h"

WaveType Impulse() {
  return MakeWave({10000, 0, 0, 0});
}

SongType RenderSong(std::vector<WaveType> sources, int32_t tempo) {
  SongType song;
  song.CycleTime = 3.0f;
  song.TicksPerCycle = 200;
  song.StepsPerCycle = 16;
  song.TickTime = 0.015f;
  song.TempoTickTime = 0.015f;
  song.Tempo = tempo;
  song.LoadedWaveCount = static_cast<int32_t>(sources.size());
  song.LoadedWaves.Redim(song.LoadedWaveCount);
  for (int32_t i = 1; i <= song.LoadedWaveCount; ++i) {
    song.LoadedWaves[i].Wave = sources[static_cast<size_t>(i - 1)];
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
  note.PreparedStamp = -1;
  return note;
}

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

std::vector<int32_t> SoundingPositions(const WaveType& wave) {
  std::vector<int32_t> positions;
  for (int32_t i = 1; i <= wave.Length; ++i) {
    if (wave.Left[i] != 0) positions.push_back(i);
  }
  return positions;
}

void RenderTest::SetUp() {
  OutBits = 16;
  OutChannels = 2;
  OutSampleRate = 44100;
}
