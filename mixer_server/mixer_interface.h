// The interface of the mixing server's class MixerClass, as its client and the server both see it.
//
// The server program "blendrick" serves the class; the composer's mixing client creates it by its
// class identifier. Every member takes its arguments by reference.
#pragma once

#include <cstdint>

namespace blendrick {

inline constexpr const char* kMixerClassId = "{3475b1bc-d915-498c-8c97-e75ff0b56332}";
inline constexpr const char* kMixerClassName = "Blendrick.MixerClass";
inline constexpr const char* kMixerProgram = "blendrick";

// Members of MixerClass in slot order, with their arguments.
enum MixerMember : int32_t {
  MixerMember_WorkingStatusGet = 1,  // result: Int32
  MixerMember_WorkingStatusLet = 2,  // (Int32)
  MixerMember_InjectTrackData = 3,   // (Int32 TaskNo, Int32 TrkNo, Int32Array InData)
  MixerMember_ExtractWavTrack = 4,  // (Int32 TrkNo, Int32 FromPos, Int32 ToPos, Int32Array OutData)
  // (Int32 TrkNo, WavPos, WavWid, PicWid, PicHt, Int16Array OutPicDataL, OutPicDataR,
  //  Boolean IsFailed)
  MixerMember_ExtractPicTrack = 5,
  MixerMember_ExtractWavTotal = 6,  // (Int32 FromPos, Int32 ToPos, Int32Array OutData)
  // (Int32 WavPos, WavWid, PicWid, PicHt, Int16Array OutPicDataL, OutPicDataR, Boolean IsFailed)
  MixerMember_ExtractPicTotal = 7,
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
// formed in double precision in that order. The tick time already carries one factor 100 / tempo
// and the second is applied here. The server places play positions with it and the composer its
// play ranges, so a tick lies on the same sample on both sides.
inline double Tick_ToSample(float tick_time, int64_t ticks, int32_t sample_rate, int32_t tempo) {
  return static_cast<double>(tick_time) * static_cast<double>(ticks) * sample_rate *
         (100.0 / tempo);
}

// WorkingStatus values.
enum MixerStatus : int32_t {
  MixerStatus_Rendering = 1,
  MixerStatus_Adding = 2,
  MixerStatus_Idle = 3,
};

}  // namespace blendrick
