// instrtool: one standard instrument's sound source made as a one-source request makes it, or
// the whole instrument, written as a WAVE file.
//
//   instrtool source NAME N OUT.wav [--format BITS,CHANNELS,RATE]
//   instrtool make NAME OUT.wav [--format BITS,CHANNELS,RATE] [--memory-budget BYTES]
//   instrtool mix OUT.wav WEIGHT IN.wav WEIGHT IN.wav ...   (clipping mode, all from 0 s)
//   instrtool serve NAME OUT.wav
//   instrtool sample NAME N OUT.wav   (the stored sample of a wav source, as it is kept)
//
// serve makes the instrument through the running servers: warpwheel (registered, or beside the
// programs in $SUITE_BIN_DIR) is asked for it at once, image only, and its client answers as the
// decoder does; the Longs that come back are written as they are.
//
// The output format is 16 bits, one channel, 44100 samples per second unless --format says
// otherwise. Messages of the making go to standard error; the level reductions to standard
// output.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "instrument_maker/add_sound_sources.h"
#include "instrument_maker/instrument_maker_interface.h"
#include "instrument_maker/make_context.h"
#include "instrument_maker/make_sound_source.h"
#include "instrument_maker/mix_waves.h"
#include "platform/app_error.h"
#include "platform/localserver/local_server.h"
#include "tests/common/standard_instruments.h"
#include "tests/common/suite_variable.h"
#include "tests/instrument_maker/maker_client.h"
#include "wave_core/temp_file_name.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_file.h"

using namespace warpwheel;

namespace {

int Usage() {
  std::cerr << "usage: instrtool source NAME N OUT.wav [--format BITS,CHANNELS,RATE]\n"
               "       instrtool make NAME OUT.wav [--format BITS,CHANNELS,RATE]"
               " [--memory-budget BYTES]\n"
               "       instrtool mix OUT.wav WEIGHT IN.wav [WEIGHT IN.wav]...\n"
               "       instrtool serve NAME OUT.wav\n"
               "       instrtool sample NAME N OUT.wav\n";
  return 2;
}

bool ReadOptions(const std::vector<std::string>& args, std::size_t first, MakeContext& context) {
  OutBits = 16;
  OutChannels = 1;
  OutSampleRate = 44100;
  for (std::size_t i = first; i < args.size(); ++i) {
    if (args[i] == "--format" && i + 1 < args.size()) {
      if (std::sscanf(args[++i].c_str(), "%d,%d,%d", &OutBits, &OutChannels, &OutSampleRate) != 3) {
        return false;
      }
    } else if (args[i] == "--memory-budget" && i + 1 < args.size()) {
      context.MemoryBudget = std::stoll(args[++i]);
    } else {
      return false;
    }
  }
  return true;
}

// Mixes WAVE files with the given add weights; the mix's format is the first file's.
int MixFiles(const std::vector<std::string>& args) {
  MakeContext context;
  const int64_t count = static_cast<int64_t>(args.size() - 2) / 2;
  NumberedArray<WaveType> waves(count);
  NumberedArray<MixEntryType> entries(count);
  for (int64_t k = 1; k <= count; ++k) {
    entries[k].AddWeight = std::stof(args[2 * k]);
    waves[k] = Wave_ReadFile(args[2 * k + 1], 0);
    if (waves[k].Length < 1) {
      std::cerr << "cannot read " << args[2 * k + 1] << "\n";
      return 1;
    }
  }
  WaveType mix = MixWaves(context, waves, entries, false, 100, false, false);
  return Wave_WriteFile(mix, args[1]) ? 0 : 1;
}

// The instrument made by the instrument-making server, its image written as it comes.
int Serve(const std::string& name, const std::string& out) {
  using namespace platform::localserver;
  const std::string server = SuiteVariable("SUITE_BIN_DIR") + "/" + kInstrumentMakerProgram;
  try {
    const auto maker = CreateServerObject(kInstrMakClassId, server);
    MakerClient client({StandardInstrument(name)});
    EventBinding<kInstrMakEvents> binding(maker, client);
    int32_t question = MakeMsg_MakeInstrument;
    BoundedArray<int32_t> answer{.Lower = 0, .Items = {MakeMode_ImageOnly, 1, 0, 100, 100, 0, 0}};
    TypedProxy<kInstrMakMembers>(maker).Call<&InstrMakInterface::NewMsg>(question, answer);
    std::FILE* file = std::fopen(out.c_str(), "wb");
    const std::size_t count = answer.Items.Size();
    const bool written = file && std::fwrite(answer.Items.data(), 4, count, file) == count;
    if (file) std::fclose(file);
    if (!written) {
      std::cerr << "cannot write " << out << "\n";
      return 1;
    }
  } catch (const platform::AppError& error) {
    std::cerr << "error " << error.Number << ": " << error.Description << "\n";
    return 1;
  }
  return 0;
}

// The stored sample of a wav source, so that a check can hand it to sox.
int WriteSample(const std::string& name, const std::string& number, const std::string& out) {
  try {
    InstrumentType instrument = StandardInstrument(name);
    if (!Wave_WriteFile(instrument.SoundSources[std::stoi(number)].WavSample, out)) {
      std::cerr << "cannot write " << out << "\n";
      return 1;
    }
  } catch (const platform::AppError& error) {
    std::cerr << "error " << error.Number << ": " << error.Description << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 4 && args.size() % 2 == 0 && args[0] == "mix") return MixFiles(args);
  if (args.size() == 3 && args[0] == "serve") return Serve(args[1], args[2]);
  if (args.size() == 4 && args[0] == "sample") return WriteSample(args[1], args[2], args[3]);
  MakeContext context;
  const bool source = args.size() >= 4 && args[0] == "source";
  const bool make = args.size() >= 3 && args[0] == "make";
  if (!(source || make) || !ReadOptions(args, source ? 4 : 3, context)) return Usage();
  context.MsgBoxOb = [](const std::string& msg, const std::string& title) {
    if (msg != "S1" && msg != "S2" && msg != "Vr") std::cerr << title << ": " << msg << "\n";
  };
  InitTempFolder();
  try {
    InstrumentType instrument = StandardInstrument(args[1]);
    WaveType wave;
    if (source) {
      SoundSourceType& chosen = instrument.SoundSources[std::stoi(args[2])];
      wave = MakeSoundSource(context, chosen, 100, 100, 1.0, 0, 80, true);
    } else {
      int32_t time = 100;
      int32_t pitch = 100;
      int32_t side = 0;
      wave = AddSoundSources(context, instrument, time, pitch, 1.0, side, 99, true);
      Wave_Expand(wave);
    }
    const std::string& out = args[source ? 3 : 2];
    if (!Wave_WriteFile(wave, out)) {
      std::cerr << "cannot write " << out << "\n";
      return 1;
    }
    std::cout << "SourceTrimPercent=" << context.SourceTrimPercent
              << " InstrumentTrimPercent=" << context.InstrumentTrimPercent << "\n";
  } catch (const platform::AppError& error) {
    std::cerr << "error " << error.Number << ": " << error.Description << "\n";
    return 1;
  }
  return 0;
}
