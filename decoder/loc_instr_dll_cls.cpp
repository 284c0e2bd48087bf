// LocInstrDllCls: creation, the requests and the answers to the component's questions.
#include "decoder/loc_instr_dll_cls.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "decoder/decoder_settings.h"
#include "decoder/files/loaded_instruments.h"
#include "instrument_codec/enc_dec_class.h"
#include "platform/localserver/local_server.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/random.h"

namespace spindrel {

using namespace instrument_codec;
using namespace warpwheel;
using namespace platform;

namespace {

// Carries requests to the instrument-making component and answers what it asks back. Requests go
// through PostMsgToMakeDll, most of them by way of Send, and while one runs the component may call
// MsgBoxOb and GetData through the event binding. GetData answers from the shared
// LoadedInstruments and OutputSettings, so these must be filled before a request that needs them.
// MakeDllSet joins or parts the proxy and the binding together.
constexpr int32_t kLongestLoopDelay = 10000;
constexpr int32_t kLoopDelayInstead = 500;

BoundedArray<int32_t> Longs(std::initializer_list<int32_t> values) {
  return {.Lower = 0, .Items = values};
}

// Instrument k of the loaded file: "Subscript out of range" when there is none.
const LoadedInstrument& Instrument(int32_t k) {
  // Also catches an empty file: there a number held down to the instrument count becomes 0 and
  // ends here.
  if (k < 1 || k > LoadedInstruments.InstrumentCount) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  return LoadedInstruments.Instruments[k];
}

}  // namespace

int32_t RandomPositive() {
  // The rounding is what lets 11 occur: a fraction of 0.96 gives 10.6 and so 11, while 0.04 gives
  // 1.4 and so 1.
  return CLng(10.0f * SharedRandom().Next() + 1.0f);
}

int32_t RandomNegative() {
  return CLng(-10.0f * SharedRandom().Next() - 1.0f);
}

LocInstrDllCls::LocInstrDllCls()
    : LocInstrDllCls(CreateServerObject(kInstrMakClassId, kInstrumentMakerProgram)) {}

LocInstrDllCls::LocInstrDllCls(ObjectRef maker) {
  // Must come before the Send below, which already draws a random value.
  SharedRandom().Randomize();
  MakeDllSet(std::move(maker));
  int32_t delay = OutputSettings.LoopDelay;
  // A delay out of range is replaced, not held to the nearer limit: 10001 becomes 500, not 10000.
  if (delay < 0 || delay > kLongestLoopDelay) delay = kLoopDelayInstead;
  Send(MakeMsg_SetLoopDelay, {RandomNegative(), delay, 0, 0, 0});
}

// Members go in reverse order of declaration, so the event binding ends before the proxy it
// belongs with.
LocInstrDllCls::~LocInstrDllCls() = default;

void LocInstrDllCls::MakeDllSet(ObjectRef maker) {
  // The old binding goes first, so the former component can no longer call in once the proxy
  // changes. With a null maker none is made again, and later requests raise ObjectRequired.
  events_.reset();
  MakeDll = TypedProxy<kInstrMakMembers>(maker);
  if (maker) {
    // The event interface is a private base, so the conversion has to be written here, inside the
    // class; make_unique could not do it.
    events_ =
        std::make_unique<EventBinding<kInstrMakEvents>>(maker, static_cast<InstrMakEvents&>(*this));
  }
}

void LocInstrDllCls::Send(int32_t code, std::initializer_list<int32_t> answer) {
  // PostMsgToMakeDll takes both arguments by reference, so they need variables of their own.
  // Whatever the component writes into them is dropped; a caller that wants the reply must use
  // PostMsgToMakeDll itself.
  LongLst list(answer);
  PostMsgToMakeDll(code, list);
}

void LocInstrDllCls::PlayMixBeatCompensated(int32_t MusCyNo, int32_t MxbCNo) {
  Send(MakeMsg_PlayMixBeat, {RandomNegative(), MusCyNo, MxbCNo});
}

void LocInstrDllCls::PlayStop() {
  Send(MakeMsg_StopPlay, {RandomPositive()});
}

void LocInstrDllCls::PlayReplay() {
  Send(MakeMsg_RePlay, {RandomPositive()});
}

void LocInstrDllCls::SongInitilized() {
  Send(MakeMsg_SongInitilized, {RandomNegative(), 0});
}

void LocInstrDllCls::FormatChanged() {
  Send(MakeMsg_FormatChanged, {RandomNegative(), 0});
}

void LocInstrDllCls::RangeOrActiveChanged() {
  Send(MakeMsg_RangeOrActiveChanged, {RandomNegative(), 0});
}

void LocInstrDllCls::PostMsgToMakeDll(int32_t& Qus, LongLst& Ans) {
  // Both are reset before the call because the messages arrive during it. A flag left set from the
  // last request would keep this one's "S2" texts from being noted.
  last_message_.clear();
  message_noted_ = false;
  MakeDll.Call<&InstrMakInterface::NewMsg>(Qus, Ans);
}

void LocInstrDllCls::TerminateDll() {
  MakeDllSet(nullptr);
}

void LocInstrDllCls::MsgBoxOb(std::string& Msg, std::string& Ttl) {
  if (Msg == "S1" || Msg == "Vr") return;
  if (Msg == "S2") {
    // An "S2" text carries its words in the title and gives way to a real message: after "S2" with
    // "a", then message "b", then "S2" with "c", LastMessage is "b".
    if (!message_noted_ && !Ttl.empty()) last_message_ = Ttl;
  } else {
    last_message_ = Msg;
    message_noted_ = true;
  }
}

void LocInstrDllCls::GetData(int32_t Question, BoundedArray<int32_t>& Answer,
                             BoundedArray<int32_t>& Reply, bool& Sucess) {
  Sucess = true;
  try {
    switch (Question) {
      case MakeAsk_Settings:
        Reply = Longs({0, OutputSettings.Bits, OutputSettings.Channels, OutputSettings.SampleRate,
                       OutputSettings.RemakeOnChange, OutputSettings.LoopPlay,
                       OutputSettings.LoopDelay});
        break;
      case MakeAsk_SourceStamp:
        Reply = Longs({0, 0});
        break;
      case MakeAsk_InstrumentData: {
        // The number is held to 1 up to the instrument count and written back, so the component
        // learns which instrument it got: asking for 9 of 3 gives number 3.
        int32_t k = std::max<int32_t>(Answer[1], 1);
        if (k > LoadedInstruments.InstrumentCount) k = LoadedInstruments.InstrumentCount;
        Answer[1] = k;
        const LoadedInstrument& instrument = Instrument(k);
        // The reply holds the instrument count at 1, the instrument's Id at 2, the envelope's
        // length at 3 and the envelope itself from 4 on. The length is filled in once the envelope
        // has been made.
        Reply = Longs({0, LoadedInstruments.InstrumentCount, instrument.Id, 0});
        LongLst envelope;
        EncDecClass().MiscHeaderWrite(instrument.List, LoadedInstruments.Password, "", envelope);
        const auto n = static_cast<int32_t>(envelope.Upper());
        if (n < 1) {
          Reply = Longs({0});
          break;
        }
        Reply[3] = n;
        // Envelope values count from 1 and land from element 4: with n = 100 they fill 4 to 103.
        // The sum is made in 64 bits so that a large n cannot overflow.
        Reply.Items.RedimPreserve(int64_t{n} + 4);
        // One block: a list of many megabytes crosses at once.
        std::memcpy(Reply.Items.data() + 4, envelope.data() + 1, sizeof(int32_t) * n);
        break;
      }
      case MakeAsk_InstrumentStamp: {
        int32_t k = Answer[1];
        // Here 0 means the current instrument, and a negative number is refused, whereas the data
        // question above turns both into 1.
        if (k == 0) k = LoadedInstruments.CurrentInstrument;
        if (k > LoadedInstruments.InstrumentCount) k = LoadedInstruments.InstrumentCount;
        Answer[1] = k;
        Reply = Longs({0, Instrument(k).Id});
        break;
      }
      default:
        break;
    }
  } catch (const std::exception&) {
    // Replaces whatever was built so far, so the component never sees a half-made reply, and the
    // exception does not travel into its call.
    Reply = Longs({0});
  }
}

std::unique_ptr<LocInstrDllCls> InstrumentClient;

void CreateInstrumentClient() {
  try {
    InstrumentClient = std::make_unique<LocInstrDllCls>();
  } catch (const std::exception& fault) {
    // When the constructor throws, the assignment never happens and an earlier client would still
    // be held; the reset drops it.
    InstrumentClient.reset();
    ShowMessage(std::string(fault.what()) + "\nError loading Dll Class\nPlease reinstall", "");
  }
}

}  // namespace spindrel
