// InstrMakCls: creation and end, the PlayDll property, NewMsg, the request queue and its timer,
// and the song resets.
#include "instrument_maker/instr_mak_cls.h"

#include <bit>
#include <exception>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/waiting_events.h"
#include "instrument_maker/instrument_table.h"
#include "instrument_maker/maker_fault.h"
#include "platform/localserver/local_server.h"
#include "platform/message_sink.h"
#include "wave_core/temp_file_name.h"

namespace warpwheel {

using namespace playwick;

namespace {

// Takes coded messages, plays or stops at once, and queues sound requests that a timer tick turns
// into waves. NewMsg hands a make code to RequestMake, which either leaves it to the next tick or
// runs the tick itself; MyTimer_Timer then moves it from Queue through PendingCode to CurrentCode
// and makes it. Waiting events can run in the middle of a make, so MakeBusy marks one under way
// and StopMaking asks it to end. Song resets wait in their own list while a make is busy.
constexpr int32_t kFirstTick = 10000;  // ms from creation to the first tick
constexpr int32_t kIdleTick = 1000;    // ms between ticks with nothing pending
constexpr int32_t kWorkTick = 50;      // ms between ticks while a request waits

bool IsMakeRequest(int32_t code) {
  return code >= MakeMsg_MakeSoundSource && code <= MakeMsg_LastMake;
}

}  // namespace

std::shared_ptr<InstrMakCls> InstrMakCls::Create(EventLoop& loop) {
  return std::make_shared<InstrMakCls>(loop,
                                       CreateServerObject(kPlayDllClassId, kPlayerProgram, &loop));
}

// The timer callback holds this and the hooks hold the loop by reference, so the loop must outlive
// the object.
InstrMakCls::InstrMakCls(EventLoop& loop, ObjectRef play_dll)
    : loop_(loop), MyTimer(loop, [this] { MyTimer_Timer(); }) {
  BindPlayDll(std::move(play_dll));
  MyTimer.SetInterval(kFirstTick);
  MyTimer.SetEnabled(true);
  InstrumentTable_Empty();
  KeptRecords_Empty();
  InitTempFolder();
  LastWave_ = EmptyWave();
  ErrorTrapOn = true;
  SetWaitingEventsHook([&loop] { loop.DoEvents(); });
  // A make that yields runs waiting events, so NewMsg can be entered before the make returns. That
  // is how a stop or a newer request reaches it.
  context_.Yield = [&loop] { loop.DoEvents(); };
  context_.MsgBoxOb = [this](const std::string& Msg, const std::string& Ttl) { Report(Msg, Ttl); };
}

// The timer goes off first so that no tick starts on a half-ended object, and the shared waiting
// hook is cleared because it refers to the loop. The event binding is dropped before the player
// object it listens to.
InstrMakCls::~InstrMakCls() {
  MyTimer.SetEnabled(false);
  SetWaitingEventsHook({});
  // The playing server ends when its object goes.
  play_events_.reset();
  PlayDll = {};
  loop_.Quit();
}

// The old binding goes before the proxy is replaced, so events of the former player no longer
// arrive here. An empty object leaves no binding at all.
void InstrMakCls::BindPlayDll(ObjectRef play_dll) {
  play_events_.reset();
  PlayDll = TypedProxy<kPlayDllMembers>(play_dll);
  if (play_dll) {
    play_events_ = std::make_unique<EventBinding<kPlayDllEvents>>(
        play_dll, static_cast<PlayDllEvents&>(*this));
  }
}

ObjectRef InstrMakCls::PlayDllGet() {
  return PlayDll.Object();
}

void InstrMakCls::PlayDllSet(const ObjectRef& play_dll) {
  BindPlayDll(play_dll);
}

void InstrMakCls::MsgBoxOb(std::string& Msg, std::string& Ttl) {
  Raise<&InstrMakEvents::MsgBoxOb>(Msg, Ttl);
}

void InstrMakCls::Report(const std::string& Msg, const std::string& Ttl) {
  Raise<&InstrMakEvents::MsgBoxOb>(Msg, Ttl);
}

void InstrMakCls::Wave_GetLastPlayedInLong(BoundedArray<int32_t>& Ans) {
  PlayDll.Call<&PlayDllInterface::GetLastPlayedStream>(Ans);
}

// Question is set to 0 for the play and setting codes; format changes, resets, the last wave and
// make requests leave it as it came. Standard exceptions, such as one from a list too short for
// its code, end as a message and do not reach the caller.
void InstrMakCls::NewMsg(int32_t& Question, BoundedArray<int32_t>& Answer) {
  try {
    switch (Question) {
      case MakeMsg_StopPlay:
        PlayDll.Call<&PlayDllInterface::StopPlay>();
        ReplayOn = false;
        // -1 keeps the tick from remaking the current sound, as that needs a pending code of 0.
        // RePlay turns -1 back into 0.
        PendingCode = -1;
        context_.StopMaking = true;
        Question = 0;
        break;
      case MakeMsg_RePlay:
        PlayDll.Call<&PlayDllInterface::RePlay>();
        ReplayOn = true;
        if (PendingCode == -1) PendingCode = 0;
        Question = 0;
        break;
      case MakeMsg_SetAutoRemake:
        AutoRemake = Answer[1] != 0;
        Question = 0;
        break;
      case MakeMsg_SetLoopPlay:
        PlayDll.Call<&PlayDllInterface::LoopPlay_ONLet>(Answer[1] != 0);
        Question = 0;
        break;
      case MakeMsg_SetLoopDelay:
        PlayDll.Call<&PlayDllInterface::LoopDelayLet>(Answer[1]);
        Question = 0;
        break;
      case MakeMsg_FormatChanged:
        SettingsKnown = false;
        context_.StopMaking = true;
        break;
      case MakeMsg_SongReset:
      case MakeMsg_SongResetAll:
        PlayDll.Call<&PlayDllInterface::StopPlay>();
        // The four timing values are read now, so that a short list is this call's error.
        Resets.push_back({.Code = Question,
                          .Timing1 = std::bit_cast<float>(Answer[1]),
                          .Timing2 = std::bit_cast<float>(Answer[2]),
                          .Timing3 = Answer[3],
                          .Timing4 = Answer[4]});
        // Applying a reset closes the scratch store and may empty the tables, so during a make it
        // is left to the end of the tick and the make is asked to stop.
        if (MakeBusy) {
          context_.StopMaking = true;
        } else {
          ApplyResets();
        }
        break;
      case MakeMsg_GetLastWave:
        Wave_GetLastPlayedInLong(Answer);
        break;
      default:
        if (IsMakeRequest(Question)) RequestMake(Question, Answer);
        break;
    }
  } catch (const std::exception& fault) {
    ShowMessage(FaultDescription(fault), "Warpwheel");
  }
}

// The mode is read first, so a list without one fails before anything is queued or stopped. A mode
// below 1 returns at once and leaves the work to the timer; any other runs the tick inside this
// call.
void InstrMakCls::RequestMake(int32_t code, BoundedArray<int32_t>& Answer) {
  const int32_t mode = Answer[0];
  if (MakeBusy) context_.StopMaking = true;
  Queue.push_back({.Code = code, .Answer = Answer});
  if (mode < 1) {
    MyTimer.SetInterval(kWorkTick);
    // A timer that is off means a tick is under way, and that tick turns it on again at its end.
    if (MyTimer.Enabled()) {
      MyTimer.SetEnabled(false);
      MyTimer.SetEnabled(true);
    }
    return;
  }
  if (MakeBusy) loop_.DoEvents();
  // The count is compared after the tick, since the player's last wave may come from an earlier
  // request.
  const int64_t built_before = BuiltHandOvers;
  MyTimer_Timer();
  if (mode == MakeMode_ImageOnly || mode == MakeMode_PlayOnce) {
    // Only a wave this request handed over has an image to give; else the single 0.
    if (BuiltHandOvers != built_before) {
      Wave_GetLastPlayedInLong(Answer);
    } else {
      Answer = {.Lower = 0, .Items = LongLst(0)};
    }
  }
}

void InstrMakCls::MyTimer_Timer() {
  MyTimer.SetEnabled(false);
  // Each request overwrites the one before, so of three waiting requests only the third is made.
  // With an empty queue the pending code stays as it was.
  for (Request& request : Queue) {
    PendingCode = request.Code;
    PendingAnswer = std::move(request.Answer);
  }
  Queue.clear();
  // A stop uses up this tick. A request just taken from the queue stays in PendingCode and is made
  // on the next one, 50 ms later.
  if (context_.StopMaking) {
    context_.StopMaking = false;
  } else if (!MakeBusy) {
    MakeBusy = true;
    try {
      if (IsMakeRequest(PendingCode)) {
        CurrentCode = PendingCode;
        CurrentAnswer = std::move(PendingAnswer);
        // Cleared before the make, so a request that fails is not tried again, and 0 lets later
        // ticks check the current sound for changes.
        PendingCode = 0;
        PendingAnswer = {};
        // A sound made only for its image is not remade when its record changes, until a replay
        // turns this on.
        ReplayOn = CurrentAnswer[0] != MakeMode_ImageOnly;
        MakeRequest(CurrentCode, CurrentAnswer);
      } else if (PendingCode == 0 && ReplayOn && AutoRemake && IsMakeRequest(CurrentCode)) {
        if (HasChanged(CurrentCode, CurrentAnswer)) MakeRequest(CurrentCode, CurrentAnswer);
      }
    } catch (const std::exception& fault) {
      // A request without its mode: nothing is made, and the queue goes on.
      ShowMessage(FaultDescription(fault), "Warpwheel");
    }
    // Reached after a caught fault too, so a failed make does not block later ones. The stop flag
    // is cleared so that a stop meant for this make does not cost the next tick.
    MakeBusy = false;
    context_.StopMaking = false;
  }
  if (!Resets.empty()) ApplyResets();
  MyTimer.SetInterval(PendingCode < 1 ? kIdleTick : kWorkTick);
  MyTimer.SetEnabled(true);
}

void InstrMakCls::ApplyResets() {
  // Taken out first: a reset that arrives while these are applied waits for the next tick.
  const std::vector<SongReset> resets = std::move(Resets);
  Resets.clear();
  for (const SongReset& reset : resets) {
    context_.SongTiming1 = reset.Timing1;
    context_.SongTiming2 = reset.Timing2;
    context_.SongTiming3 = reset.Timing3;
    context_.SongTiming4 = reset.Timing4;
    // The current request is forgotten as well as the pending one, so automatic remaking cannot
    // bring back a sound from before the reset. Requests still in Queue are kept.
    PendingCode = 0;
    CurrentCode = 0;
    PendingAnswer = {};
    CurrentAnswer = {};
    // Closed and opened again so that the store starts anew, with its messages going out through
    // Report.
    scratch_.CloseScratchStore();
    scratch_.OpenScratchStore(
        [this](const std::string& Msg, const std::string& Ttl) { Report(Msg, Ttl); });
    SettingsKnown = false;
    if (reset.Code == MakeMsg_SongResetAll) {
      KeptRecords_Empty();
      InstrumentTable_Empty();
    }
  }
}

}  // namespace warpwheel
