// The children's renderer.
#include "kids/engine/render.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "kids/engine/beats.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/pitch_shift.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_mixing.h"
#include "kids/engine/wave_records.h"
#include "platform/app_error.h"
#include "platform/busy_pointer.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"

namespace totloom {

using namespace platform;

int32_t SongFirstCell = 0;

namespace {

// Mix settings of the levels: volume, side and trim height.
constexpr int32_t kTuneTrim = 80;
constexpr int32_t kTrackTrim = 85;
constexpr int32_t kSongTrim = 100;
// A step at another volume is limited to this share of full scale.
constexpr int32_t kStepTrim = 80;

double CellTime(int32_t tempo) {
  return 60.0 / tempo;
}

// The time factor of a duration in percent: 0 % plays at half length, 100 % unchanged, 200 %
// or more at double length.
float TimeFactor(int32_t duration) {
  const float f = duration >= 100 ? static_cast<float>(duration / 100.0)
                                  : static_cast<float>(duration / 200.0 + 0.5);
  return std::clamp(f, 0.5f, 2.0f);
}

// Shifts beyond an octave sound as one octave.
float PitchRatio(int32_t shift) {
  return std::clamp(static_cast<float>(std::pow(2.0, shift / 12.0)), 0.5f, 2.0f);
}

WaveType RenderFrom(const WaveType& source, const KidsStepType& step) {
  if (source.Length < 1) return NewWave();
  BusyPointerScope busy;
  WaveType sound = source;
  if (sound.Bits != SongBits || sound.SampleRate != SongSampleRate) {
    int32_t rate = 0, bits = 0;
    sound = ConvertWaveFormat(sound, rate, bits);
  }
  sound = PitchShiftWave(sound, PitchRatio(step.PitchShift), TimeFactor(step.Duration));
  if (step.Volume != 100) sound = SetWaveVolume(sound, step.Volume, kStepTrim);
  return sound;
}

// The busy picture and the hourglass for a whole render, both restored however it ends.
class RenderScope {
 public:
  RenderScope() {
    if (MainWindowView* window = MainWindow()) window->ShowBusyPicture(true);
  }
  ~RenderScope() {
    if (MainWindowView* window = MainWindow()) window->ShowBusyPicture(false);
  }
  RenderScope(const RenderScope&) = delete;
  RenderScope& operator=(const RenderScope&) = delete;

 private:
  BusyPointerScope busy_;
};

// Runs a render; a failure stores an empty wave as the result, sets the ready flag and shows
// the failure's description once, so a timer that renders whenever the flag is clear does not
// fail again on every tick.
void Guarded(const std::function<void()>& render, WaveType& result, bool& ready) {
  RenderScope scope;
  std::string failure;
  try {
    render();
    return;
  } catch (const AppError& error) {
    failure = error.Description;
  } catch (const std::bad_alloc&) {
    failure = ErrorDescription(ErrorNumber::OutOfMemory);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  result = NewWave();
  ready = true;
  platform::ShowMessage(failure, "");
}

// Two steps render alike.
using SameSound = bool (*)(const KidsStepType&, const KidsStepType&);

bool SameSettings(const KidsStepType& a, const KidsStepType& b) {
  return a.Volume == b.Volume && a.PitchShift == b.PitchShift && a.Duration == b.Duration;
}
bool SameSongSound(const KidsStepType& a, const KidsStepType& b) {
  return a.BeatNo == b.BeatNo && SameSettings(a, b);
}
bool SameEditSound(const KidsStepType& a, const KidsStepType& b) {
  return a.Beat.Name == b.Beat.Name && SameSettings(a, b);
}

// Brings every step that is on up to date: a ready step keeps its wave, an earlier ready step
// of the same sound lends its own, any other is rendered.
void UpdateSteps(KidsTuneType& tune, bool in_song) {
  const SameSound same = in_song ? SameSongSound : SameEditSound;
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    KidsStepType& step = tune.Steps[s];
    if (step.On != 1 || step.StepWaveReady) continue;
    int32_t lender = 0;
    for (int32_t e = 1; e < s && lender == 0; ++e) {
      const KidsStepType& earlier = tune.Steps[e];
      if (earlier.On == 1 && earlier.StepWaveReady && same(earlier, step)) lender = e;
    }
    step.StepWave = lender != 0 ? tune.Steps[lender].StepWave
                    : in_song   ? RenderSongStep(step)
                                : RenderEditStep(step);
    step.StepWaveReady = true;
  }
}

WaveType StepWaveOf(const KidsStepType& step) {
  return step.On == 1 ? step.StepWave : NewWave();
}

void Place(NumberedArray<WavePlacementType>& places, int32_t offset, int32_t wave_no) {
  const int64_t p = places.Upper() + 1;
  places.RedimPreserve(p);
  places[p] = {.Offset = offset, .WaveNo = wave_no};
}

int64_t Append(NumberedArray<WaveType>& waves, WaveType wave) {
  const int64_t w = waves.Upper() + 1;
  waves.RedimPreserve(w);
  waves[w] = std::move(wave);
  return w;
}

void RenderCycle(KidsTuneType& tune, bool in_song) {
  UpdateSteps(tune, in_song);
  const int32_t tempo = CurSong.Tempo;
  NumberedArray<WaveType> waves(tune.StepCount);
  NumberedArray<WavePlacementType> places(0);
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    waves[s] = StepWaveOf(tune.Steps[s]);
    if (tune.Steps[s].On == 1) Place(places, CellOffset(s - 1, tempo), s);
  }
  // A silent end marker keeps the cycle StepCount cells and one sample long.
  WaveType marker = NewWave();
  marker.Left.Redim(1);
  marker.Right.Redim(1);
  marker.Channels = 2;
  marker.Length = 1;
  waves[0] = std::move(marker);
  Place(places, CellOffset(tune.StepCount, tempo), 0);
  MixWaves(waves, places, 100, 0, kTuneTrim, tune.TuneWave);
  tune.TuneWaveReady = true;
}

int32_t FindFirstCell(const KidsTrackType& track) {
  for (int32_t c = 1; c <= CurSong.CellCount && c <= track.Cells.Upper(); ++c) {
    if (track.Cells[c] == kCellPainted) return c;
  }
  return 0;
}

// The cell walk of a music track: every run of painted cells plays the tune from its first
// step, one step per cell; placements name wave `base` + step at the offset of the cell less
// `first` cells.
void WalkCells(const KidsTrackType& track, int32_t first, int64_t base,
               NumberedArray<WavePlacementType>& places) {
  const KidsTuneType& tune = track.Tune;
  const int32_t tempo = CurSong.Tempo;
  int32_t p = 0;
  for (int32_t c = 1; c <= CurSong.CellCount && c <= track.Cells.Upper(); ++c) {
    if (track.Cells[c] != kCellPainted) {
      p = 0;
      continue;
    }
    if (++p == tune.StepCount + 1) p = 1;
    if (p <= tune.StepCount && tune.Steps[p].On == 1) {
      Place(places, CellOffset(c - first, tempo), static_cast<int32_t>(base + p));
    }
  }
}

void RenderMusicTrack(KidsTrackType& track) {
  track.FirstCell = FindFirstCell(track);
  if (track.FirstCell == 0) {
    track.TrackWave = NewWave();
    track.TrackWaveReady = true;
    return;
  }
  KidsTuneType& tune = track.Tune;
  UpdateSteps(tune, true);
  NumberedArray<WaveType> waves(tune.StepCount);
  for (int32_t s = 1; s <= tune.StepCount; ++s) waves[s] = StepWaveOf(tune.Steps[s]);
  NumberedArray<WavePlacementType> places(0);
  WalkCells(track, track.FirstCell, 0, places);
  MixWaves(waves, places, 100, 0, kTrackTrim, track.TrackWave);
  track.TrackWaveReady = true;
}

void RenderAudio(KidsTrackType& track) {
  track.FirstCell = FindFirstCell(track);
  const WaveType& audio = track.Audio;
  if (audio.Length < 1 || track.FirstCell == 0) {
    track.TrackWave = NewWave();
    track.TrackWaveReady = true;
    return;
  }
  const int32_t tempo = CurSong.Tempo;
  const double t = CellTime(tempo);
  const float full = static_cast<float>(static_cast<double>(audio.Length) / audio.SampleRate);
  NumberedArray<WaveType> waves(1);
  waves[1] = audio;
  NumberedArray<WavePlacementType> places(0);
  int32_t n = 0;
  int32_t start = 0;
  // A run shorter than the audio plays its first part: a copy cut to the run's length.
  const auto cut = [&] {
    const int32_t length = std::min(CLng(n * t * audio.SampleRate), audio.Length);
    int64_t w = 1;
    while (w <= waves.Upper() && waves[w].Length != length) ++w;
    if (w > waves.Upper()) {
      WaveType part;
      CopyWavePart(audio, part, 1, length);
      w = Append(waves, std::move(part));
    }
    Place(places, CellOffset(start - track.FirstCell, tempo), static_cast<int32_t>(w));
    n = 0;
  };
  for (int32_t c = 1; c <= CurSong.CellCount && c <= track.Cells.Upper(); ++c) {
    if (track.Cells[c] == kCellPainted) {
      if (n == 0) start = c;
      ++n;
      if (static_cast<float>(n * t) >= full) {
        Place(places, CellOffset(start - track.FirstCell, tempo), 1);
        n = 0;
      }
    } else if (n > 0) {
      cut();
    }
  }
  if (n > 0) cut();
  MixWaves(waves, places, 100, 0, kTrackTrim, track.TrackWave);
  track.TrackWaveReady = true;
}

void RenderWholeSong() {
  KidsSongType& song = CurSong;
  std::vector<int32_t> taking_part;
  int32_t first = 0;
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    KidsTrackType& track = song.Tracks[t];
    if (track.Kind == kMusicTrack) {
      track.FirstCell = FindFirstCell(track);
      if (track.FirstCell == 0) continue;
    } else if (track.Kind == kAudioTrack) {
      RenderAudioTrack(t);
      if (track.TrackWave.Length < 1) continue;
    } else {
      continue;
    }
    taking_part.push_back(t);
    first = first == 0 ? track.FirstCell : std::min(first, track.FirstCell);
  }
  SongFirstCell = first;
  NumberedArray<WaveType> waves(0);
  NumberedArray<WavePlacementType> places(0);
  for (const int32_t t : taking_part) {
    KidsTrackType& track = song.Tracks[t];
    if (track.Kind == kMusicTrack) {
      UpdateSteps(track.Tune, true);
      const int64_t base = waves.Upper();
      for (int32_t s = 1; s <= track.Tune.StepCount; ++s) {
        Append(waves, StepWaveOf(track.Tune.Steps[s]));
      }
      WalkCells(track, first, base, places);
    } else {
      const int64_t w = Append(waves, track.TrackWave);
      Place(places, CellOffset(track.FirstCell - first, song.Tempo), static_cast<int32_t>(w));
    }
  }
  if (places.Upper() < 1) {
    song.SongWave = NewWave();
  } else {
    MixWaves(waves, places, 100, 0, kSongTrim, song.SongWave);
  }
  song.SongWaveReady = true;
}

}  // namespace

int32_t CellOffset(int64_t cells, int32_t tempo) {
  return CLng(static_cast<double>(cells) * CellTime(tempo) * SongSampleRate);
}

WaveType RenderSongStep(const KidsStepType& step) {
  if (step.BeatNo < 1 || step.BeatNo > CurSong.BeatCount) return RenderFrom(DefaultBeatWave, step);
  BeatType& beat = CurSong.Beats[step.BeatNo];
  if (!beat.Loaded) ReloadBeat(beat);
  return RenderFrom(beat.Wave, step);
}

WaveType RenderEditStep(KidsStepType& step) {
  if (step.Beat.Name.empty()) return RenderFrom(DefaultBeatWave, step);
  if (!step.Beat.Loaded) ReloadBeat(step.Beat);
  return RenderFrom(step.Beat.Wave, step);
}

void RenderTrackTune(KidsTuneType& tune) {
  Guarded([&] { RenderCycle(tune, true); }, tune.TuneWave, tune.TuneWaveReady);
}

void RenderTune(KidsTuneType& tune) {
  Guarded([&] { RenderCycle(tune, false); }, tune.TuneWave, tune.TuneWaveReady);
}

void RenderTrack(int32_t number) {
  KidsTrackType& track = CurSong.Tracks[number];
  if (track.TrackWaveReady) return;
  Guarded([&] { RenderMusicTrack(track); }, track.TrackWave, track.TrackWaveReady);
}

void RenderAudioTrack(int32_t number) {
  KidsTrackType& track = CurSong.Tracks[number];
  if (track.TrackWaveReady) return;
  Guarded([&] { RenderAudio(track); }, track.TrackWave, track.TrackWaveReady);
}

void RenderSong() {
  if (CurSong.SongWaveReady) return;
  Guarded(RenderWholeSong, CurSong.SongWave, CurSong.SongWaveReady);
}

}  // namespace totloom
