// InstrMakCls: the make driver, one make request from the settings to the hand-over.
#include <exception>
#include <string>

#include "instrument_maker/add_sound_sources.h"
#include "instrument_maker/instr_mak_cls.h"
#include "instrument_maker/instrument_table.h"
#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/maker_fault.h"

namespace warpwheel {

using namespace playwick;

namespace {

// Takes one make request from the settings to the hand-over: the client supplies the instrument,
// the result goes into LastWave_, and PlayDll receives copies of its samples. Codes other than 100
// and 110 skip the making and hand over the wave LastWave_ already holds. Steps that serve client
// calls are followed by a look at StopMaking, and a stopped or unanswered request ends with a
// status text. Standard exceptions also end as status texts.
BoundedArray<int16_t> FromPositionZero(const SampleArray& samples) {
  return {.Lower = 0, .Items = samples};
}

}  // namespace

void InstrMakCls::ReportTrim(int32_t percent) {
  Report("Vr", percent != 0 ? std::to_string(percent) + "%" : "Ok");
}

bool InstrMakCls::HandOver(int32_t mode) {
  // Mode 1 gives neither play nor loop, mode 2 play alone, and 0, 3 or more both.
  const bool play = mode != MakeMode_ImageOnly;
  const bool loop = play && mode != MakeMode_PlayOnce;
  if (loop && context_.StopMaking) return false;
  const bool built = PlayDll.Call<&PlayDllInterface::WriteWaveMemo>(
      LastWave_.Bits, LastWave_.Channels, LastWave_.SampleRate, LastWave_.Length,
      FromPositionZero(LastWave_.Left), FromPositionZero(LastWave_.Right), play, loop);
  // Counted only when PlayDll reports an image built. The return value stays true either way, as
  // false means stopped.
  if (built) ++BuiltHandOvers;
  return true;
}

void InstrMakCls::MakeRequest(int32_t Code, BoundedArray<int32_t>& Answer) {
  const auto ended = [this](const std::string& text) {
    Report("S1", "");
    Report("S2", text);
  };
  try {
    if (!SettingsKnown) AskSettings();
    if (Code == MakeMsg_MakeSoundSource || Code == MakeMsg_MakeInstrument) {
      const bool source = Code == MakeMsg_MakeSoundSource;
      Report("S1", source ? "Sound source" : "Instrument Def.");
      Report("S2", "Collecting Data");
      const bool answered = AskClient(MakeAsk_InstrumentData, Answer);
      // Tested before the answer, because a stop also ends the question and would otherwise be
      // shown as "Failed".
      if (context_.StopMaking) return ended("Making Stopped");
      if (!answered) return ended("Failed");
      // The lowered number is written back into the caller's list: with 5 instruments, 9 becomes
      // 5.
      if (Answer[1] > InstrumentTableCount) Answer[1] = InstrumentTableCount;
      // A copy is made from: client calls served during the make may reset the table.
      InstrumentType instrument = InstrumentTable[Answer[1]];
      if (source) {
        if (Answer[2] > instrument.SoundSourceCount) Answer[2] = instrument.SoundSourceCount;
        // Making changes fields of the source while it runs, so it works on this copy.
        WorkSource = instrument.SoundSources[Answer[2]];
        LastWave_ = MakeSoundSource(context_, WorkSource, Answer[3], Answer[4], 1.0, 0, 80, true);
      } else {
        int32_t time = Answer[3];
        int32_t pitch = Answer[4];
        int32_t side = 0;
        LastWave_ = AddSoundSources(context_, instrument, time, pitch, 1.0, side, 99, true);
      }
      // LastWave_ already holds the stopped make's result here; returning keeps it from being
      // handed over.
      if (context_.StopMaking) return ended("Making Stopped");
      ReportTrim(source ? context_.SourceTrimPercent : context_.InstrumentTrimPercent);
    }
    ExpandWave(LastWave_);
    if (!HandOver(Answer[0])) return ended("Making Stopped");
    scratch_.ReleaseScratchEntries(0);
  } catch (const std::exception& fault) {
    Report("S1", "Error");
    Report("S2", FaultDescription(fault));
  }
}

}  // namespace warpwheel
