// LocInstrDllCls, the decoder's client of the instrument-making component: it creates the
// component's InstrMakCls, sends it requests and answers its questions from the loaded
// instrument file while a request runs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "instrument_maker/instrument_maker_interface.h"
#include "wave_core/long_lst.h"

namespace spindrel {

using namespace platform::localserver;
using namespace wavecore;

class LocInstrDllCls final : private warpwheel::InstrMakEvents {
 public:
  // Reseeds the generator, creates InstrMakCls by its class identifier (the instrument-making
  // server) and sends it the loop delay. Error: the creation's.
  LocInstrDllCls();
  // The same with the given InstrMakCls object (in process, for tests).
  explicit LocInstrDllCls(ObjectRef maker);
  ~LocInstrDllCls() override;
  LocInstrDllCls(const LocInstrDllCls&) = delete;
  LocInstrDllCls& operator=(const LocInstrDllCls&) = delete;

  ObjectRef MakeDllGet() const { return MakeDll.Object(); }
  // Nothing releases the component.
  void MakeDllSet(ObjectRef maker);

  // The requests of the component's vocabulary; the batch run sends only its own.
  void PlayMixBeatCompensated(int32_t MusCyNo, int32_t MxbCNo);
  void PlayStop();
  void PlayReplay();
  void UpdateSongParamToPlay() {}
  void SongInitilized();
  void FormatChanged();
  void RangeOrActiveChanged();
  // NewMsg with both arguments by reference: a make request answered at once comes back as the
  // image. Errors: the component's, ObjectRequired after TerminateDll.
  void PostMsgToMakeDll(int32_t& Qus, LongLst& Ans);
  void TerminateDll();

  // The component's last message, or its last "S2" text, since the last request began: noted,
  // never shown.
  const std::string& LastMessage() const { return last_message_; }

 private:
  void MsgBoxOb(std::string& Msg, std::string& Ttl) override;
  // The answers, from LoadedInstruments and the output settings. Sucess is always True; a
  // question that cannot be answered gets the single 0.
  void GetData(int32_t Question, BoundedArray<int32_t>& Answer, BoundedArray<int32_t>& Reply,
               bool& Sucess) override;
  void Send(int32_t code, std::initializer_list<int32_t> answer);

  TypedProxy<warpwheel::kInstrMakMembers> MakeDll;
  std::unique_ptr<EventBinding<warpwheel::kInstrMakEvents>> events_;
  std::string last_message_;
  bool message_noted_ = false;
};

// The batch run's client, from its creation to the end of the run; none when it could not be
// created.
extern std::unique_ptr<LocInstrDllCls> InstrumentClient;

// Creates InstrumentClient. A failure shows its description with "Error loading Dll Class" and
// "Please reinstall" and leaves no client.
void CreateInstrumentClient();

// A request value of the client: a random whole number from 1 to 11, or from -11 to -1.
int32_t RandomPositive();
int32_t RandomNegative();

}  // namespace spindrel
