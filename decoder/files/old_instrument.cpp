// Reading one instrument of an old music file: its sources, length, stamp and colour.
#include "decoder/encoder_common.h"
#include "decoder/files/old_values.h"
#include "decoder/files/open_save_class_old.h"
#include "decoder/files/random_id.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/random.h"

namespace spindrel {

using namespace platform;

namespace {

std::string Mix(int32_t instrument_no, const char* part) {
  return "Mix" + std::to_string(instrument_no) + part;
}

// A value in [0, 1) that depends on the seed alone, from a generator of its own: the shared one
// is left where it was.
double SeededRandom(double seed) {
  RandomGenerator generator;
  generator.Seed(seed);
  return generator.Next();
}

// The lists of sources are read before the instrument's length, stamp and, for old instruments,
// their volume: nothing in an old file sets it, and a volume of 0 would make them silent.
void Finish(InstrumentType& instrument) {
  instrument.InstrumentStamp = Get_RandomId();
  ComputeInstrumentLength(instrument);
  instrument.InstrumentVolume = 100;
}

}  // namespace

int16_t OpenSaveClassOld::SourceCount(int32_t instrument_no, const std::string& section) {
  const int32_t count = Kept(WholeNumber(MusDb_GetEntry(section, "No of Beats", "1")), 1, 20, 1);
  // As with instruments: every source a program wrote has entries of its own, and one source
  // may come from defaults alone.
  const auto held = held_sections_.find(instrument_no);
  if (count > 1 && (held == held_sections_.end() || std::ssize(held->second) < count)) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  return static_cast<int16_t>(count);
}

void OpenSaveClassOld::ReadInstrumentV11(InstrumentType& instrument, int32_t instrument_no) {
  const std::string section = Mix(instrument_no, "-G");
  instrument.SoundSourceCount = SourceCount(instrument_no, section);
  instrument.InstrumentMark = 1;
  instrument.SoundSources.Redim(instrument.SoundSourceCount);
  instrument.Name = MusDb_GetEntry(section, "Name", "*");
  instrument.InstrumentColor = WholeNumber(MusDb_GetEntry(section, "Color", "1"));
  for (int32_t m = 1; m <= instrument.SoundSourceCount; ++m) {
    MusDb_ReadSoundSource(instrument.SoundSources[m], instrument_no, m);
  }
  Finish(instrument);
}

void OpenSaveClassOld::ReadInstrumentV0(InstrumentType& instrument, int32_t instrument_no) {
  const std::string section = Mix(instrument_no, "-General");
  instrument.SoundSourceCount = SourceCount(instrument_no, section);
  instrument.InstrumentMark = 1;
  instrument.SoundSources.Redim(instrument.SoundSourceCount);
  instrument.Name = MusDb_GetEntry(section, "Name", "*");
  const int32_t same_effects =
      Kept(WholeNumber(MusDb_GetEntry(Mix(instrument_no, "-Gen"), "SameEE", "1")), 0, 1, 1);
  for (int32_t m = 1; m <= instrument.SoundSourceCount; ++m) {
    MusDb_ReadSoundSourceV0(instrument.SoundSources[m], instrument_no, m);
  }
  if (same_effects == 1) {
    const SoundSourceType& first = instrument.SoundSources[1];
    for (int32_t m = 2; m <= instrument.SoundSourceCount; ++m) {
      SoundSourceType& source = instrument.SoundSources[m];
      const int32_t equalizer_order = source.Equalizers[1].OrderNo;
      source.Equalizers[1] = first.Equalizers[1];
      source.Equalizers[1].OrderNo = equalizer_order;
      const int32_t echo_order = source.Echos[1].OrderNo;
      source.Echos[1] = first.Echos[1];
      source.Echos[1].OrderNo = echo_order;
    }
  }
  Finish(instrument);

  // The colour follows from the name, the length and the number of sources.
  int64_t name_sum = 0;
  for (const char c : instrument.Name) name_sum += static_cast<uint8_t>(c);
  const double r = SeededRandom(static_cast<double>(-100 - name_sum));
  const double g = SeededRandom(RoundEven(-100 - instrument.InstrumentLength * 1000));
  const double b = SeededRandom(-instrument.SoundSourceCount);
  instrument.InstrumentColor = CLng(r * 255) + 256 * CLng(g * 255) + 65536 * CLng(b * 255);
}

}  // namespace spindrel
