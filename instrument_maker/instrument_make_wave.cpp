// InstrMakCls: the direct entry that makes one instrument and returns its samples, without
// PlayDll.
#include <algorithm>
#include <exception>
#include <string>

#include "instrument_maker/add_sound_sources.h"
#include "instrument_maker/instr_mak_cls.h"
#include "instrument_maker/instrument_table.h"
#include "platform/text.h"

namespace warpwheel {

namespace {

// Makes one instrument inside the call: the request list is checked, the format stored, the
// instrument fetched from the client through AskClient, its sound sources mixed and the samples
// moved into the caller's arrays. The format must be stored first, because the making reads it
// from the process-wide output variables and not from its arguments. A refused, stopped or
// throwing request ends in one lambda, which leaves length 0 and one-element wave arrays.
constexpr int64_t kInValTop = 13;

bool FormatKnown(int32_t bits, int32_t channels, int32_t rate) {
  return (bits == 8 || bits == 16) && (channels == 1 || channels == 2) &&
         (rate == 11025 || rate == 22050 || rate == 44100);
}

// "Instrument" and the number as the status field shows it: " 3", "-3".
std::string InstrumentText(int32_t number) {
  return "Instrument" + Str(number);
}

BoundedArray<int16_t> SingleZero() {
  return {.Lower = 0, .Items = SampleArray(0)};
}

}  // namespace

void InstrMakCls::InstrumentMakeWave(BoundedArray<int32_t>& InVal, BoundedArray<int32_t>& OutVal,
                                     BoundedArray<int16_t>& WaveL, BoundedArray<int16_t>& WaveR) {
  OutVal = {.Lower = 0, .Items = LongLst(5)};
  const std::string title =
      InVal.Lower <= 1 && InVal.Upper() >= 1 ? InstrumentText(InVal[1]) : std::string("Instrument");
  const auto failed = [&] {
    Report("S1", title);
    Report("S2", "Failed");
    OutVal[4] = 0;
    WaveL = SingleZero();
    WaveR = SingleZero();
  };
  // Past this test elements 1 to 13 exist, so the reads below need no checks. The title is built
  // earlier and therefore tests the bounds itself.
  if (InVal.Upper() != kInValTop || InVal.Lower > 1) return failed();
  try {
    // The format stays for later requests, also when it is refused.
    OutBits = InVal[8];
    OutChannels = InVal[9];
    OutSampleRate = InVal[10];
    if (!FormatKnown(OutBits, OutChannels, OutSampleRate)) return failed();
    for (int i = 1; i <= 3; ++i) OutVal[i] = InVal[7 + i];
    Report("S1", title);
    Report("S2", "Collecting Data");
    BoundedArray<int32_t> question{.Lower = 0, .Items = LongLst(2)};
    question[1] = InVal[1];
    // AskClient serves client calls while it waits, so a stop can arrive even with an answered
    // question.
    if (!AskClient(MakeAsk_InstrumentData, question) || context_.StopMaking) return failed();
    // A number above the count takes the last entry: with 5 instruments, request 9 makes number 5.
    // The copy keeps the make independent of a table reset served during a yield.
    InstrumentType instrument = InstrumentTable[std::min<int32_t>(InVal[1], InstrumentTableCount)];
    int32_t time = InVal[3];
    int32_t pitch = InVal[4];
    int32_t side = InVal[5];
    // The gain arrives as a whole number: 10000 is 1.0 and 5000 is 0.5.
    WaveType wave = AddSoundSources(context_, instrument, time, pitch, InVal[11] / 10000.0, side,
                                    InVal[12], InVal[13] != 0);
    // The caller receives plain samples, so a compacted wave must be expanded before its arrays
    // are moved out.
    ExpandWave(wave);
    if (context_.StopMaking) return failed();
    OutVal[4] = wave.Length;
    OutVal[5] = context_.InstrumentTrimPercent;
    WaveL = {.Lower = 0, .Items = std::move(wave.Left)};
    WaveR = wave.Channels == 2 ? BoundedArray<int16_t>{.Lower = 0, .Items = std::move(wave.Right)}
                               : SingleZero();
    Report("S1", title);
    Report("S2", "Done");
  } catch (const std::exception&) {
    failed();
  }
}

}  // namespace warpwheel
