// InstrMakCls, the instrument-making server's one class: requests in through NewMsg, questions
// to the client through GetData while it works, the made wave handed to the playing server's
// PlayDllClass, which builds its image.
//
// Make requests run at once inside NewMsg or from a queue that the timer serves; only the last
// waiting request survives a tick. Every long step yields to the loop, where client calls and
// ticks are served inside the running make: MakeBusy keeps a second make from starting and
// StopMaking carries a stop into the running one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instrument_codec/instrument_type.h"
#include "instrument_maker/instrument_maker_interface.h"
#include "instrument_maker/make_context.h"
#include "instrument_maker/scratch_store.h"
#include "platform/localserver/event_loop.h"
#include "player_server/player_interface.h"

namespace warpwheel {

using namespace platform::localserver;

class InstrMakCls : public ServedClass<kInstrMakMembers, kInstrMakEvents>,
                    private playwick::PlayDllEvents {
 public:
  // A new object whose PlayDll is a new PlayDllClass of the playing server, made by its class
  // identifier. Error: CannotCreateObject when the playing server cannot be started.
  static std::shared_ptr<InstrMakCls> Create(EventLoop& loop);
  // The object with the given PlayDllClass object (in process, for tests). Turns the codec's
  // error trap on and points its waiting events and the making's yields at the loop.
  InstrMakCls(EventLoop& loop, ObjectRef PlayDll);
  // Frees the timer and PlayDll (which ends the playing server), then ends the server's loop.
  ~InstrMakCls() override;
  InstrMakCls(const InstrMakCls&) = delete;
  InstrMakCls& operator=(const InstrMakCls&) = delete;

  ObjectRef PlayDllGet() override;
  void PlayDllSet(const ObjectRef& PlayDll) override;
  void InstrumentMakeWave(BoundedArray<int32_t>& InVal, BoundedArray<int32_t>& OutVal,
                          BoundedArray<int16_t>& WaveL, BoundedArray<int16_t>& WaveR) override;
  void Wave_GetLastPlayedInLong(BoundedArray<int32_t>& Ans) override;
  // Errors are trapped: their text goes to the message sink under "Warpwheel".
  void NewMsg(int32_t& Question, BoundedArray<int32_t>& Answer) override;

  // The queue timer's handler: takes the last waiting request and makes it, or remakes the
  // current one when its instrument changed, then applies waiting song resets.
  void MyTimer_Timer();
  const Timer& QueueTimer() const { return MyTimer; }

  // Asks the client until it answers (or a stop, or the loop's end) and takes the reply in.
  bool AskClient(int32_t Question, BoundedArray<int32_t>& Answer);
  void AskSettings();
  // Whether the client's instrument (110) or sound source (100) changed since it was made.
  bool HasChanged(int32_t Code, BoundedArray<int32_t>& Answer);
  // One make request: settings, instrument data, the wave made and handed to PlayDll.
  void MakeRequest(int32_t Code, BoundedArray<int32_t>& Answer);

  // State, for looking at.
  bool MakeBusy = false;
  bool ReplayOn = false;
  bool SettingsKnown = false;
  bool AutoRemake = false;
  int32_t LastStamp = 0;
  int32_t PendingCode = 0;
  int32_t CurrentCode = 0;
  bool StopMaking() const { return context_.StopMaking; }
  const MakeContext& Context() const { return context_; }
  const WaveType& LastWave() const { return LastWave_; }
  const ScratchStore& Scratch() const { return scratch_; }

 private:
  struct Request {
    int32_t Code = 0;
    BoundedArray<int32_t> Answer;
  };
  struct SongReset {
    int32_t Code = 0;
    float Timing1 = 0;
    float Timing2 = 0;
    int32_t Timing3 = 0;
    int32_t Timing4 = 0;
  };

  // PlayDll_MsgBoxOb: raised again unchanged.
  void MsgBoxOb(std::string& Msg, std::string& Ttl) override;
  void Report(const std::string& Msg, const std::string& Ttl);
  void BindPlayDll(ObjectRef PlayDll);
  void RequestMake(int32_t code, BoundedArray<int32_t>& Answer);
  void ApplyResets();
  // The level reduction in "Vr": the percent, or "Ok".
  void ReportTrim(int32_t percent);
  // Hands LastWave to PlayDll as the request's mode asks; false when stopped first.
  bool HandOver(int32_t mode);

  EventLoop& loop_;
  MakeContext context_;
  TypedProxy<playwick::kPlayDllMembers> PlayDll;
  std::unique_ptr<EventBinding<playwick::kPlayDllEvents>> play_events_;
  Timer MyTimer;
  std::vector<Request> Queue;
  BoundedArray<int32_t> PendingAnswer;
  BoundedArray<int32_t> CurrentAnswer;
  std::vector<SongReset> Resets;
  WaveType LastWave_;
  SoundSourceType WorkSource;
  ScratchStore scratch_;
  // Hand-overs whose image PlayDll built: an at-once request answers with the image only when
  // its own run added one.
  int64_t BuiltHandOvers = 0;
};

}  // namespace warpwheel
