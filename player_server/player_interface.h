// The interface of the playing server's class PlayDllClass, as its clients and the server see it.
//
// The server program "playwick" serves the class; the instrument-making server creates it by its
// class identifier. Every member takes its arguments by reference.
#pragma once

#include <cstdint>

namespace playwick {

inline constexpr const char* kPlayDllClassId = "{8fe3d350-fd97-4f8e-b930-254716640e7b}";
inline constexpr const char* kPlayDllClassName = "Playwick.PlayDllClass";
inline constexpr const char* kPlayerProgram = "playwick";

// Members of PlayDllClass in slot order, with their arguments.
enum PlayDllMember : int32_t {
  PlayDllMember_DxObj = 1,          // (Int32 MFrmHwnd: a window handle or 0 in, the driver out)
  PlayDllMember_LoopPlayOnLet = 2,  // (Boolean)
  PlayDllMember_LoopPlayOnGet = 3,  // result: Boolean
  PlayDllMember_LoopDelayLet = 4,   // (Int32 milliseconds)
  PlayDllMember_LoopDelayGet = 5,   // result: Int32
  PlayDllMember_GetLastPlayedStream = 6,  // (Int32Array Ans: out, from 0)
  PlayDllMember_StopPlay = 7,             // ()
  // (Int32 FmtBits, FmtChannal, FmtFriq, WaveNos, Int16Array WaveL, WaveR (from 1),
  //  Boolean PlayIt, LoopIt); result: Boolean, true when this wave's image was built
  PlayDllMember_WriteWaveMemo = 8,
  PlayDllMember_RePlay = 9,  // ()
};

// Events of PlayDllClass.
enum PlayDllEvent : int32_t {
  // (String Msg, String Ttl): "S1" or "S2" with a status text for the first or second status
  // field (an empty text clears it); any other Msg is a message to show under the title Ttl.
  PlayDllEvent_MsgBoxOb = 1,
};

}  // namespace playwick
