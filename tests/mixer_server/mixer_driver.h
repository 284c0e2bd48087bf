// A MixerClass object in the test's own process, with helpers that send its tasks and run its
// timer by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "mixer_server/mixer_class.h"
#include "wave_core/wave.h"

using namespace wavecore;
using namespace blendrick;

// One play position as the composer sends it.
struct PlayAt {
  int32_t Ticks = 0;
  int32_t Volume = 100;
  int32_t Side = 0;
};

// The mix settings of one track (task 2).
struct TrackSettings {
  int32_t Active = 1;
  int32_t Side = 0;
  int32_t Volume = 100;
  int32_t TrimHeight = 100;
  std::vector<PlayAt> Positions;
};

// (data, mixed, added) versions of a track.
struct Versions {
  int32_t Data = 0;
  int32_t Mixed = 0;
  int32_t Added = 0;

  bool operator==(const Versions&) const = default;
};

class MixerDriver {
 public:
  MixerDriver();

  MixerClass& Mixer() { return mixer_; }

  // A list with element 0 = 0 followed by the values.
  static BoundedArray<int32_t> List(const std::vector<int32_t>& values);
  void Inject(int32_t task, int32_t track, const std::vector<int32_t>& values = {});
  void Format(int32_t bits, int32_t channels, int32_t rate, float tick_time = 0.01f,
              int32_t tempo = 100);
  void SourceWave(int32_t track, const WaveType& wave);
  void TrackData(int32_t track, const TrackSettings& settings);
  void Clone(int32_t track) { Inject(4, track); }
  void Delete(int32_t track) { Inject(5, track); }
  void ResetAll() { Inject(99, 0); }

  // Ticks until the mixer reports idle; the statuses after each tick (the idle one last).
  std::vector<int32_t> RunUntilIdle();
  // Adds a track after the last one with the wave and settings, and renders and adds it.
  void AddTrack(const WaveType& wave, const TrackSettings& settings);

  Versions VersionsOf(int32_t track) const;
  // The packed answers, unpacked.
  WaveType ExtractTrack(int32_t track, int32_t from = 0, int32_t to = 0);
  WaveType ExtractTotal(int32_t& from, int32_t& to);
  // The active tracks' rendered samples summed at their song positions, and the total, from
  // position 0 to the last sample that is not 0.
  std::vector<int32_t> SumOfShares(bool right) const;
  std::vector<int32_t> Total(bool right) const;

 private:
  EventLoop loop_;
  MixerClass mixer_;
};

// A plain wave of n samples per channel: left sample i is start + step x (i - 1); in stereo the
// right one is minus half of it.
WaveType RampWave(int32_t n, int32_t channels, int32_t start, int32_t step, int32_t bits = 16,
                  int32_t rate = 44100);
// A plain wave of n samples of one value.
WaveType FlatWave(int32_t n, int32_t channels, Sample value, int32_t bits = 16,
                  int32_t rate = 44100);
