// The interface of the instrument-making server's class InstrMakCls, as its clients and the
// server see it: members, events, request codes and question codes.
//
// The server program "warpwheel" serves the class; the decoder creates it by its class
// identifier and calls it through TypedProxy<kInstrMakMembers>. Arguments the server never
// changes go by value; the rest by reference.
#pragma once

#include <cstdint>
#include <string>

#include "platform/localserver/member_table.h"

namespace warpwheel {

using namespace platform::localserver;

inline constexpr const char* kInstrMakClassId = "{f27fa9e7-c79c-4af4-86dc-b6ad041925e1}";
inline constexpr const char* kInstrMakClassName = "Warpwheel.InstrMakCls";
inline constexpr const char* kInstrumentMakerProgram = "warpwheel";

// The members of InstrMakCls.
class InstrMakInterface {
 public:
  virtual ~InstrMakInterface() = default;
  // The playing server's PlayDllClass object that builds and plays the made waves.
  virtual ObjectRef PlayDllGet() = 0;
  virtual void PlayDllSet(const ObjectRef& PlayDll) = 0;
  // InVal 1 instrument, 3 time percent, 4 pitch percent, 5 side, 8..10 output format,
  // 11 gain x 10000, 12 peak percent, 13 progress (upper bound 13). OutVal 0..5: the format,
  // the length in frames and the level reduction; WaveL and WaveR the samples from position 1.
  virtual void InstrumentMakeWave(BoundedArray<int32_t>& InVal, BoundedArray<int32_t>& OutVal,
                                  BoundedArray<int16_t>& WaveL, BoundedArray<int16_t>& WaveR) = 0;
  // Ans: the last image as Longs from position 0.
  virtual void Wave_GetLastPlayedInLong(BoundedArray<int32_t>& Ans) = 0;
  // A request (MakeMsg) with its list; a make request answered at once comes back as the image.
  virtual void NewMsg(int32_t& Question, BoundedArray<int32_t>& Answer) = 0;
};

// Members of InstrMakCls in slot order.
inline constexpr MemberTable kInstrMakMembers{
    Member<&InstrMakInterface::PlayDllGet>{.Number = 1, .Name = "PlayDll"},
    Member<&InstrMakInterface::PlayDllSet>{.Number = 2, .Name = "PlayDll"},
    Member<&InstrMakInterface::InstrumentMakeWave>{.Number = 3, .Name = "InstrumentMakeWave"},
    Member<&InstrMakInterface::Wave_GetLastPlayedInLong>{.Number = 4,
                                                         .Name = "Wave_GetLastPlayedInLong"},
    Member<&InstrMakInterface::NewMsg>{.Number = 5, .Name = "NewMsg"}};

// The events of InstrMakCls: the client's handlers run before the server goes on.
class InstrMakEvents {
 public:
  virtual ~InstrMakEvents() = default;
  // "S1", "S2" or "Vr" with a text for the client's status fields (an empty text clears one);
  // any other Msg is a message to show under the title Ttl.
  virtual void MsgBoxOb(std::string& Msg, std::string& Ttl) = 0;
  // A question (MakeAsk) about the request Answer; the client fills Reply and sets Sucess.
  virtual void GetData(int32_t Question, BoundedArray<int32_t>& Answer,
                       BoundedArray<int32_t>& Reply, bool& Sucess) = 0;
};

inline constexpr MemberTable kInstrMakEvents{
    Member<&InstrMakEvents::MsgBoxOb>{.Number = 1, .Name = "MsgBoxOb"},
    Member<&InstrMakEvents::GetData>{.Number = 2, .Name = "GetData"}};

// The requests of NewMsg.
enum MakeMsg : int32_t {
  MakeMsg_StopPlay = 1,
  MakeMsg_RePlay = 2,
  MakeMsg_SetAutoRemake = 11,
  MakeMsg_SetLoopPlay = 12,
  MakeMsg_SetLoopDelay = 13,
  MakeMsg_FormatChanged = 14,
  MakeMsg_RangeOrActiveChanged = 15,
  MakeMsg_SongReset = 20,
  MakeMsg_SongResetAll = 25,
  MakeMsg_SongInitilized = 26,
  MakeMsg_GetLastWave = 50,
  MakeMsg_MakeSoundSource = 100,  // make requests run from 100 to 299
  MakeMsg_MakeInstrument = 110,
  MakeMsg_PlayMixBeat = 120,
  MakeMsg_LastMake = 299,
};

// Answer(0) of a make request: below 1 queued and looped; 1 at once, image only; 2 at once,
// played once; 3 or more at once, looped.
enum MakeMode : int32_t {
  MakeMode_ImageOnly = 1,
  MakeMode_PlayOnce = 2,
};

// The questions of GetData.
enum MakeAsk : int32_t {
  MakeAsk_Settings = 10,          // Reply 1 bits, 2 channels, 3 rate, 4 remake, 5 loop play
  MakeAsk_Range = 15,             // never asked
  MakeAsk_SourceStamp = 101,      // Answer 1 instrument, 2 source; Reply 1 its stamp
  MakeAsk_InstrumentData = 110,   // Answer 1 instrument; Reply 1 count, 2 stamp, 3 n, 4.. list
  MakeAsk_InstrumentStamp = 111,  // Answer 1 instrument; Reply 1 its stamp
};

}  // namespace warpwheel
