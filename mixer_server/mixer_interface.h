// The interface of the mixing server's class MixerClass, as its client and the server both see it.
//
// The server program "blendrick" serves the class; the composer's mixing client creates it by its
// class identifier and calls it through TypedProxy<kMixerMembers>. Arguments the server never
// changes go by value; the rest by reference.
#pragma once

#include <cstdint>

#include "platform/localserver/member_table.h"

namespace blendrick {

using namespace platform::localserver;

inline constexpr const char* kMixerClassId = "{3475b1bc-d915-498c-8c97-e75ff0b56332}";
inline constexpr const char* kMixerClassName = "Blendrick.MixerClass";
inline constexpr const char* kMixerProgram = "blendrick";

// The members of MixerClass. Lists count from position 1 (element 0 is spare); the results of
// the extraction members replace the caller's arrays.
class MixerInterface {
 public:
  virtual ~MixerInterface() = default;
  virtual int32_t WorkingStatusGet() = 0;
  virtual void WorkingStatusLet(int32_t status) = 0;
  virtual void InjectTrackData(int32_t TaskNo, int32_t TrkNo,
                               const BoundedArray<int32_t>& InData) = 0;
  virtual void ExtractWavTrack(int32_t TrkNo, int32_t FromPos, int32_t ToPos,
                               BoundedArray<int32_t>& OutData) = 0;
  virtual void ExtractPicTrack(int32_t TrkNo, int32_t WavPos, int32_t WavWid, int32_t PicWid,
                               int32_t PicHt, BoundedArray<int16_t>& OutPicDataL,
                               BoundedArray<int16_t>& OutPicDataR, bool& IsFailed) = 0;
  virtual void ExtractWavTotal(int32_t& FromPos, int32_t& ToPos,
                               BoundedArray<int32_t>& OutData) = 0;
  virtual void ExtractPicTotal(int32_t WavPos, int32_t WavWid, int32_t PicWid, int32_t PicHt,
                               BoundedArray<int16_t>& OutPicDataL,
                               BoundedArray<int16_t>& OutPicDataR, bool& IsFailed) = 0;
};

// Members of MixerClass in slot order.
inline constexpr MemberTable kMixerMembers{
    Member<&MixerInterface::WorkingStatusGet>{.Number = 1, .Name = "WorkingStatus"},
    Member<&MixerInterface::WorkingStatusLet>{.Number = 2, .Name = "WorkingStatus"},
    Member<&MixerInterface::InjectTrackData>{.Number = 3, .Name = "InjectTrackData"},
    Member<&MixerInterface::ExtractWavTrack>{.Number = 4, .Name = "ExtractWavTrack"},
    Member<&MixerInterface::ExtractPicTrack>{.Number = 5, .Name = "ExtractPicTrack"},
    Member<&MixerInterface::ExtractWavTotal>{.Number = 6, .Name = "ExtractWavTotal"},
    Member<&MixerInterface::ExtractPicTotal>{.Number = 7, .Name = "ExtractPicTotal"},
};

// The kinds of change InjectTrackData takes.
enum MixTask : int32_t {
  MixTask_SourceWav = 1,    // the track's wave, packed
  MixTask_TrackData = 2,    // active, side, volume, trim height, n, then n x (ticks, side, volume)
  MixTask_Format = 3,       // bits, channels, sample rate, tick time (float bits), tempo
  MixTask_TrackClone = 4,   // a copy of the track inserted after it
  MixTask_TrackDelete = 5,  // the track removed
  MixTask_ResetAll = 99,    // no tracks, no total
};

// The song sample position of a tick, unrounded: tick time x ticks x sample rate x (100 / tempo),
// formed in double precision in that order. The tick time is the song's at tempo 100, so the
// tempo is applied here and only here. The server places play positions with it and the composer
// its play ranges, so a tick lies on the same sample on both sides.
inline double Tick_ToSample(float tick_time, int64_t ticks, int32_t sample_rate, int32_t tempo) {
  return static_cast<double>(tick_time) * static_cast<double>(ticks) * sample_rate *
         (100.0 / tempo);
}

// The song time of a tick in seconds, unrounded: tick time x ticks x (100 / tempo), in the same
// order as Tick_ToSample, for the rulers and panels that show where the server puts a tick.
inline double Tick_ToSeconds(float tick_time, int64_t ticks, int32_t tempo) {
  return static_cast<double>(tick_time) * static_cast<double>(ticks) * (100.0 / tempo);
}

// WorkingStatus values.
enum MixerStatus : int32_t {
  MixerStatus_Rendering = 1,
  MixerStatus_Adding = 2,
  MixerStatus_Idle = 3,
};

}  // namespace blendrick
