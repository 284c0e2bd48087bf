// The interface of the playing server's class PlayDllClass, as its clients and the server see it.
//
// The server program "playwick" serves the class; the instrument-making server creates it by its
// class identifier and calls it through TypedProxy<kPlayDllMembers>. Arguments the server never
// changes go by value; the rest by reference.
#pragma once

#include <cstdint>
#include <string>

#include "platform/localserver/member_table.h"

namespace playwick {

using namespace platform::localserver;

inline constexpr const char* kPlayDllClassId = "{8fe3d350-fd97-4f8e-b930-254716640e7b}";
inline constexpr const char* kPlayDllClassName = "Playwick.PlayDllClass";
inline constexpr const char* kPlayerProgram = "playwick";

// The members of PlayDllClass.
class PlayDllInterface {
 public:
  virtual ~PlayDllInterface() = default;
  // MFrmHwnd: a window handle (above 0 asks for a player) in, the player chosen out.
  virtual void DxObj(int32_t& MFrmHwnd) = 0;
  virtual void LoopPlay_ONLet(bool LoopPlay_ON) = 0;
  virtual bool LoopPlay_ONGet() = 0;
  virtual void LoopDelayLet(int32_t LoopDelay) = 0;
  virtual int32_t LoopDelayGet() = 0;
  // Ans: the last image as Longs from position 0.
  virtual void GetLastPlayedStream(BoundedArray<int32_t>& Ans) = 0;
  virtual void StopPlay() = 0;
  // WaveL, WaveR: samples from position 1 (WaveR read for two channels only). True when this
  // wave's image was built.
  virtual bool WriteWaveMemo(int32_t FmtBits, int32_t FmtChannal, int32_t FmtFriq, int32_t WaveNos,
                             const BoundedArray<int16_t>& WaveL, const BoundedArray<int16_t>& WaveR,
                             bool PlayIt, bool LoopIt) = 0;
  virtual void RePlay() = 0;
};

// Members of PlayDllClass in slot order.
inline constexpr MemberTable kPlayDllMembers{
    Member<&PlayDllInterface::DxObj>{.Number = 1, .Name = "DxObj"},
    Member<&PlayDllInterface::LoopPlay_ONLet>{.Number = 2, .Name = "LoopPlay_ON"},
    Member<&PlayDllInterface::LoopPlay_ONGet>{.Number = 3, .Name = "LoopPlay_ON"},
    Member<&PlayDllInterface::LoopDelayLet>{.Number = 4, .Name = "LoopDelay"},
    Member<&PlayDllInterface::LoopDelayGet>{.Number = 5, .Name = "LoopDelay"},
    Member<&PlayDllInterface::GetLastPlayedStream>{.Number = 6, .Name = "GetLastPlayedStream"},
    Member<&PlayDllInterface::StopPlay>{.Number = 7, .Name = "StopPlay"},
    Member<&PlayDllInterface::WriteWaveMemo>{.Number = 8, .Name = "WriteWaveMemo"},
    Member<&PlayDllInterface::RePlay>{.Number = 9, .Name = "RePlay"}};

// The events of PlayDllClass.
class PlayDllEvents {
 public:
  virtual ~PlayDllEvents() = default;
  // "S1" or "S2" with a status text for the first or second status field (an empty text clears
  // it); any other Msg is a message to show under the title Ttl.
  virtual void MsgBoxOb(std::string& Msg, std::string& Ttl) = 0;
};

inline constexpr MemberTable kPlayDllEvents{
    Member<&PlayDllEvents::MsgBoxOb>{.Number = 1, .Name = "MsgBoxOb"}};

}  // namespace playwick
