// The children's renderer.
#include "kids/engine/render.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "kids/engine/beats.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/process_values.h"
#include "kids/engine/step_stretches.h"
#include "kids/engine/wave_mixing.h"
#include "kids/engine/wave_records.h"
#include "platform/app_error.h"
#include "platform/busy_pointer.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "wave_core/render_budget.h"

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

// What one render keeps while it lasts: its budget, and the stretches held against it. The budget
// counts the waves the render makes (stretches, step waves, cut audio, the mix and its prepared
// copies) and the beats and ready step and track waves it reads.
struct RenderWork {
  RenderBudget budget;
  StepStretches stretches{&budget};
};

// The wave a song step's sound is made from, its beat loaded first when it is not; key gets the
// beat's part of the stretch's key.
const WaveType& SongStepSource(const KidsStepType& step, StretchKey& key) {
  if (step.BeatNo < 1 || step.BeatNo > CurSong.BeatCount) return DefaultBeatWave;
  BeatType& beat = CurSong.Beats[step.BeatNo];
  if (!beat.Loaded) ReloadBeat(beat);
  key.BeatNo = step.BeatNo;
  return beat.Wave;
}

// The same for a step that carries its own beat.
const WaveType& EditStepSource(KidsStepType& step, StretchKey& key) {
  if (step.Beat.Name.empty()) return DefaultBeatWave;
  if (!step.Beat.Loaded) ReloadBeat(step.Beat);
  key.BeatName = step.Beat.Name;
  key.BeatStamp = step.Beat.FileStamp;
  return step.Beat.Wave;
}

const WaveType& StepSource(KidsStepType& step, bool in_song, StretchKey& key) {
  return in_song ? SongStepSource(step, key) : EditStepSource(step, key);
}

// The key of the beat's stretch at the step's pitch and duration.
StretchKey AtStep(StretchKey key, const KidsStepType& step) {
  key.Ratio = PitchRatio(step.PitchShift);
  key.Factor = TimeFactor(step.Duration);
  return key;
}

// The step's sound from source: the beat's stretch at the step's pitch and duration, scaled
// to the step's volume. key names the beat.
WaveType RenderFrom(const WaveType& source, const StretchKey& key, const KidsStepType& step,
                    StepStretches& stretches) {
  if (source.Length < 1) return NewWave();
  BusyPointerScope busy;
  const WaveType& stretched = stretches.Stretched(AtStep(key, step), source);
  if (step.Volume != 100) return SetWaveVolume(stretched, step.Volume, kStepTrim);
  return stretched;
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
// fail again on every tick. True when the render succeeded.
bool RenderOrLeaveSilent(const std::function<void()>& render, WaveType& result, bool& ready) {
  std::string failure;
  try {
    render();
    return true;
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
  return false;
}

// A render of its own: with the busy pointer and picture while it runs.
void Guarded(const std::function<void()>& render, WaveType& result, bool& ready) {
  RenderScope scope;
  RenderOrLeaveSilent(render, result, ready);
}

// Two steps render alike.
using SameSound = bool (*)(const KidsStepType&, const KidsStepType&);

bool SameSettings(const KidsStepType& a, const KidsStepType& b) {
  return a.Volume == b.Volume && a.PitchShift == b.PitchShift && a.Duration == b.Duration;
}
bool SameSongSound(const KidsStepType& a, const KidsStepType& b) {
  return a.BeatNo == b.BeatNo && SameSettings(a, b);
}
// A beat file replaced after one step took it keeps its name: its stamp tells the two apart, as
// it does for the stretches.
bool SameEditSound(const KidsStepType& a, const KidsStepType& b) {
  return a.Beat.Name == b.Beat.Name && a.Beat.FileStamp == b.Beat.FileStamp && SameSettings(a, b);
}

// The step whose wave step s of the tune borrows: the first earlier step that is on and sounds
// the same (by the time step s is brought up to date, every earlier step that is on is ready);
// 0 for none.
int32_t Lender(const KidsTuneType& tune, int32_t s, SameSound same) {
  for (int32_t e = 1; e < s; ++e) {
    const KidsStepType& earlier = tune.Steps[e];
    if (earlier.On == 1 && same(earlier, tune.Steps[s])) return e;
  }
  return 0;
}

// Brings every step 1..reach that is on up to date: a ready step keeps its wave, an earlier
// step of the same sound lends its own, any other is rendered from its stretch (made before,
// with the others', by UpdateTunes). Steps past reach are never placed, so they are left as they
// are.
void UpdateSteps(KidsTuneType& tune, bool in_song, int32_t reach, RenderWork& work) {
  const SameSound same = in_song ? SameSongSound : SameEditSound;
  for (int32_t s = 1; s <= std::min(reach, tune.StepCount); ++s) {
    KidsStepType& step = tune.Steps[s];
    if (step.On != 1 || step.StepWaveReady) continue;
    if (const int32_t lender = Lender(tune, s, same); lender != 0) {
      step.StepWave = tune.Steps[lender].StepWave;
    } else {
      StretchKey key;
      const WaveType& source = StepSource(step, in_song, key);
      step.StepWave = RenderFrom(source, key, step, work.stretches);
    }
    work.budget.Take(step.StepWave);
    step.StepWaveReady = true;
  }
}

// A tune whose steps 1..Reach a render brings up to date.
struct TuneReach {
  KidsTuneType* Tune = nullptr;
  bool InSong = true;
  int32_t Reach = 0;
};

// A step wave a render will make, as it will be counted: its length in the song format and its
// channels.
struct PlannedWave {
  int64_t Length = 0;
  int32_t Channels = 2;
};

// What a render will hold once its steps are made and mixed, before any is made.
struct RenderPlan {
  std::map<const WaveType*, PlannedWave> Steps;  // by the step wave each will become
  uint64_t StepBytes = 0;
  std::set<const WaveType*> Read;  // the beats and ready step waves it reads
};

// Plans the steps UpdateSteps will bring up to date: each wave it makes (a stretch scaled to the
// step's volume, or a copy of an earlier step's) and the waves it reads; adds to orders the
// stretches it will ask for. Beats are loaded here.
void PlanSteps(const TuneReach& reach, RenderPlan& plan, std::vector<StretchOrder>& orders) {
  KidsTuneType& tune = *reach.Tune;
  const SameSound same = reach.InSong ? SameSongSound : SameEditSound;
  for (int32_t s = 1; s <= std::min(reach.Reach, tune.StepCount); ++s) {
    KidsStepType& step = tune.Steps[s];
    if (step.On != 1) continue;
    if (step.StepWaveReady) {
      plan.Read.insert(&step.StepWave);
      continue;
    }
    PlannedWave wave{.Length = 0, .Channels = 1};
    if (const int32_t lender = Lender(tune, s, same); lender != 0) {
      const WaveType& lent = tune.Steps[lender].StepWave;
      const auto planned = plan.Steps.find(&lent);
      wave = planned != plan.Steps.end()
                 ? planned->second
                 : PlannedWave{.Length = lent.Length, .Channels = lent.Channels};
    } else {
      StretchKey key;
      const WaveType& source = StepSource(step, reach.InSong, key);
      if (source.Length > 0) {
        orders.push_back({.Key = AtStep(key, step), .Source = &source});
        plan.Read.insert(&source);
        wave = {.Length = StretchLength(orders.back().Key, source), .Channels = source.Channels};
      }
    }
    plan.Steps[&step.StepWave] = wave;
    plan.StepBytes += Wave_CountedBytes(wave.Length, wave.Channels);
  }
}

// Brings the tunes' steps up to date for the mix of refs, places and groups that places them.
// First the render is held to its budget as it will stand once mixed: the stretches, the step
// waves and the mix it will make beside the beats and ready waves it reads (or, while a stretch
// is made, that stretch's work), so a render that cannot be held is refused before any stretch
// is made. Then every stretch is made, side by side, and each tune's steps in order.
void UpdateTunes(const std::vector<TuneReach>& tunes, const WaveRefs& refs,
                 const NumberedArray<WavePlacementType>& places,
                 const std::vector<MixGroup>& groups, RenderWork& work) {
  std::vector<StretchOrder> orders;
  RenderPlan plan;
  for (const TuneReach& reach : tunes) PlanSteps(reach, plan, orders);
  for (const WaveType* read : plan.Read) work.budget.Keep(Wave_HeldBytes(*read));
  NumberedArray<int64_t> lengths = SongFormLengths(refs);
  for (int64_t w = 0; w <= refs.Upper(); ++w) {
    const auto planned = plan.Steps.find(refs[w]);
    if (planned != plan.Steps.end()) lengths[w] = planned->second.Length;
  }
  const MixSize mix = MixWaveGroupsSize(refs, lengths, places, groups);
  const StepStretches::Need need = work.stretches.Needed(orders);
  work.budget.RequireRoom(
      need.Stretches +
      std::max(need.Work, plan.StepBytes + Wave_CountedBytes(mix.Length + mix.Copies, 2)));
  work.stretches.MakeAll(orders);
  for (const TuneReach& reach : tunes) UpdateSteps(*reach.Tune, reach.InSong, reach.Reach, work);
}

void Place(NumberedArray<WavePlacementType>& places, int32_t offset, int32_t wave_no) {
  const int64_t p = places.Upper() + 1;
  places.RedimPreserve(p);
  places[p] = {.Offset = offset, .WaveNo = wave_no};
}

int64_t AppendRef(WaveRefs& refs, const WaveType* wave) {
  const int64_t w = refs.Upper() + 1;
  refs.RedimPreserve(w);
  refs[w] = wave;
  return w;
}

// The waves of steps 1..reach by reference, after what refs holds; a step that is off is never
// placed.
void AppendStepRefs(const KidsTuneType& tune, int32_t reach, WaveRefs& refs) {
  for (int32_t s = 1; s <= std::min(reach, tune.StepCount); ++s) {
    const KidsStepType& step = tune.Steps[s];
    AppendRef(refs, step.On == 1 ? &step.StepWave : nullptr);
  }
}

// The mix, held to the render's budget as it is made: its result and the copies it prepares.
void MixInto(const WaveRefs& refs, const NumberedArray<WavePlacementType>& places, int32_t trim,
             RenderWork& work, WaveType& result, const std::vector<MixGroup>& groups = {}) {
  MixWaveGroups(refs, places, groups, trim, result, &work.budget);
}

void RenderCycle(KidsTuneType& tune, bool in_song) {
  RenderWork work;
  const int32_t tempo = CurSong.Tempo;
  WaveRefs refs(0);
  AppendStepRefs(tune, tune.StepCount, refs);
  NumberedArray<WavePlacementType> places(0);
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    if (tune.Steps[s].On == 1) Place(places, CellOffset(s - 1, tempo), s);
  }
  // A silent end marker keeps the cycle StepCount cells and one sample long.
  WaveType marker = NewWave();
  marker.Left.Redim(1);
  marker.Right.Redim(1);
  marker.Channels = 2;
  marker.Length = 1;
  refs[0] = &marker;
  Place(places, CellOffset(tune.StepCount, tempo), 0);
  UpdateTunes({{.Tune = &tune, .InSong = in_song, .Reach = tune.StepCount}}, refs, places, {},
              work);
  MixInto(refs, places, kTuneTrim, work, tune.TuneWave);
  tune.TuneWaveReady = true;
}

// Calls at(c, painted) for the track's cells 1..CellCount in order.
template <typename AtCell>
void ForCells(const KidsTrackType& track, AtCell at) {
  for (int32_t c = 1; c <= CurSong.CellCount && c <= track.Cells.Upper(); ++c) {
    at(c, track.Cells[c] == kCellPainted);
  }
}

int32_t FindFirstCell(const KidsTrackType& track) {
  for (int32_t c = 1; c <= CurSong.CellCount && c <= track.Cells.Upper(); ++c) {
    if (track.Cells[c] == kCellPainted) return c;
  }
  return 0;
}

// How many of the tune's steps the track can play: a run of painted cells plays steps from 1
// to its length, so a step past the longest run never sounds and is never rendered.
int32_t ReachedSteps(const KidsTrackType& track) {
  int32_t run = 0, longest = 0;
  ForCells(track, [&](int32_t, bool painted) {
    run = painted ? run + 1 : 0;
    longest = std::max(longest, run);
  });
  return std::min(longest, track.Tune.StepCount);
}

// The cell walk of a music track: every run of painted cells plays the tune from its first
// step, one step per cell; placements name wave `base` + step at the offset of the cell less
// `first` cells.
void WalkCells(const KidsTrackType& track, int32_t first, int64_t base,
               NumberedArray<WavePlacementType>& places) {
  const KidsTuneType& tune = track.Tune;
  const int32_t tempo = CurSong.Tempo;
  int32_t p = 0;
  ForCells(track, [&](int32_t c, bool painted) {
    if (!painted) {
      p = 0;
      return;
    }
    if (++p == tune.StepCount + 1) p = 1;
    if (p <= tune.StepCount && tune.Steps[p].On == 1) {
      Place(places, CellOffset(c - first, tempo), static_cast<int32_t>(base + p));
    }
  });
}

void RenderMusicTrack(KidsTrackType& track) {
  track.FirstCell = FindFirstCell(track);
  if (track.FirstCell == 0) {
    track.TrackWave = NewWave();
    track.TrackWaveReady = true;
    return;
  }
  RenderWork work;
  const int32_t reach = ReachedSteps(track);
  WaveRefs refs(0);
  AppendStepRefs(track.Tune, reach, refs);
  NumberedArray<WavePlacementType> places(0);
  WalkCells(track, track.FirstCell, 0, places);
  UpdateTunes({{.Tune = &track.Tune, .InSong = true, .Reach = reach}}, refs, places, {}, work);
  MixInto(refs, places, kTrackTrim, work, track.TrackWave);
  track.TrackWaveReady = true;
}

// An audio track's mix from its first cell: the audio is wave 1, the runs' cut copies follow
// it, each length once.
struct AudioTrackMix {
  std::deque<WaveType> Cuts;
  NumberedArray<WavePlacementType> Places{0};
};

// The placements of an audio track whose audio holds samples and whose FirstCell is set.
void PlanAudioTrack(const KidsTrackType& track, RenderWork& work, AudioTrackMix& mix) {
  const WaveType& audio = track.Audio;
  const int32_t tempo = CurSong.Tempo;
  const double t = CellTime(tempo);
  const float full = static_cast<float>(static_cast<double>(audio.Length) / audio.SampleRate);
  int32_t n = 0;
  int32_t start = 0;
  // A run shorter than the audio plays its first part: a copy cut to the run's length.
  const auto cut = [&] {
    const int32_t length = std::min(CLng(n * t * audio.SampleRate), audio.Length);
    int64_t w = 1;
    if (length != audio.Length) {
      const auto same = std::find_if(mix.Cuts.begin(), mix.Cuts.end(),
                                     [&](const WaveType& part) { return part.Length == length; });
      w = 2 + (same - mix.Cuts.begin());
      if (same == mix.Cuts.end()) {
        work.budget.Take(length, audio.Channels, audio.Bits);
        CopyWavePart(audio, mix.Cuts.emplace_back(), 1, length);
      }
    }
    Place(mix.Places, CellOffset(start - track.FirstCell, tempo), static_cast<int32_t>(w));
    n = 0;
  };
  ForCells(track, [&](int32_t c, bool painted) {
    if (painted) {
      if (n == 0) start = c;
      ++n;
      if (static_cast<float>(n * t) >= full) {
        Place(mix.Places, CellOffset(start - track.FirstCell, tempo), 1);
        n = 0;
      }
    } else if (n > 0) {
      cut();
    }
  });
  if (n > 0) cut();
}

bool Sounds(const AudioTrackMix& mix) {
  for (int64_t p = 1; p <= mix.Places.Upper(); ++p) {
    const int64_t w = mix.Places[p].WaveNo;
    if (w == 1 || mix.Cuts[static_cast<size_t>(w - 2)].Length > 0) return true;
  }
  return false;
}

// The audio and its cuts by reference after what refs holds; the number of the audio's place.
int64_t AppendAudioRefs(const KidsTrackType& track, const AudioTrackMix& mix, WaveRefs& refs) {
  const int64_t audio = AppendRef(refs, &track.Audio);
  for (const WaveType& part : mix.Cuts) AppendRef(refs, &part);
  return audio;
}

void RenderAudio(KidsTrackType& track) {
  track.FirstCell = FindFirstCell(track);
  if (track.Audio.Length < 1 || track.FirstCell == 0) {
    track.TrackWave = NewWave();
    track.TrackWaveReady = true;
    return;
  }
  RenderWork work;
  AudioTrackMix mix;
  PlanAudioTrack(track, work, mix);
  WaveRefs refs(0);
  AppendAudioRefs(track, mix, refs);
  MixInto(refs, mix.Places, kTrackTrim, work, track.TrackWave);
  track.TrackWaveReady = true;
}

// The song. An audio track whose wave is ready is placed as it is; any other is mixed inside
// the song's mix as it would be into its own wave, so the song never holds every audio track's
// wave at once (at the slowest tempo each is as long as the song).
void RenderWholeSong() {
  KidsSongType& song = CurSong;
  RenderWork work;
  std::vector<int32_t> taking_part;
  std::deque<AudioTrackMix> audio_mixes;  // by taking-part audio track, in track order
  int32_t first = 0;
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    KidsTrackType& track = song.Tracks[t];
    if (track.Kind == kMusicTrack) {
      track.FirstCell = FindFirstCell(track);
      if (track.FirstCell == 0) continue;
    } else if (track.Kind == kAudioTrack) {
      if (track.TrackWaveReady) {
        if (track.TrackWave.Length < 1) continue;
        work.budget.Keep(Wave_HeldBytes(track.TrackWave));
      } else {
        track.FirstCell = FindFirstCell(track);
        if (track.Audio.Length < 1 || track.FirstCell == 0) continue;
        AudioTrackMix& mix = audio_mixes.emplace_back();
        // A track that cannot be planned is left silent with its message, as its own render
        // would leave it, and the song goes on without it.
        const uint64_t held = work.budget.Held();
        const bool planned = RenderOrLeaveSilent([&] { PlanAudioTrack(track, work, mix); },
                                                 track.TrackWave, track.TrackWaveReady);
        if (!planned) work.budget.Release(work.budget.Held() - held);
        // Its wave would be empty when every run was cut to nothing.
        if (!planned || !Sounds(mix)) {
          audio_mixes.pop_back();
          continue;
        }
      }
    } else {
      continue;
    }
    taking_part.push_back(t);
    first = first == 0 ? track.FirstCell : std::min(first, track.FirstCell);
  }
  SongFirstCell = first;
  WaveRefs refs(0);
  NumberedArray<WavePlacementType> places(0);
  std::vector<MixGroup> groups;
  // The steps of every music track are brought up to date together, their stretches made side
  // by side before any track's steps.
  std::vector<TuneReach> tunes;
  auto audio_mix = audio_mixes.begin();
  for (const int32_t t : taking_part) {
    KidsTrackType& track = song.Tracks[t];
    const int32_t offset = CellOffset(track.FirstCell - first, song.Tempo);
    if (track.Kind == kMusicTrack) {
      const int32_t reach = ReachedSteps(track);
      tunes.push_back({.Tune = &track.Tune, .InSong = true, .Reach = reach});
      const int64_t base = refs.Upper();
      AppendStepRefs(track.Tune, reach, refs);
      WalkCells(track, first, base, places);
    } else if (track.TrackWaveReady) {
      Place(places, offset, static_cast<int32_t>(AppendRef(refs, &track.TrackWave)));
    } else {
      const int64_t base = AppendAudioRefs(track, *audio_mix, refs) - 1;
      MixGroup& group = groups.emplace_back(MixGroup{.Offset = offset, .Trim = kTrackTrim});
      group.Placements = std::move(audio_mix->Places);
      for (int64_t p = 1; p <= group.Placements.Upper(); ++p) {
        group.Placements[p].WaveNo += static_cast<int32_t>(base);
      }
      ++audio_mix;
    }
  }
  UpdateTunes(tunes, refs, places, groups, work);
  if (places.Upper() < 1 && groups.empty()) {
    song.SongWave = NewWave();
  } else {
    MixInto(refs, places, kSongTrim, work, song.SongWave, groups);
  }
  song.SongWaveReady = true;
}

}  // namespace

int32_t CellOffset(int64_t cells, int32_t tempo) {
  return CLng(static_cast<double>(cells) * CellTime(tempo) * SongSampleRate);
}

WaveType RenderSongStep(const KidsStepType& step) {
  StepStretches stretches;
  StretchKey key;
  const WaveType& source = SongStepSource(step, key);
  return RenderFrom(source, key, step, stretches);
}

WaveType RenderEditStep(KidsStepType& step) {
  StepStretches stretches;
  StretchKey key;
  const WaveType& source = EditStepSource(step, key);
  return RenderFrom(source, key, step, stretches);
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
