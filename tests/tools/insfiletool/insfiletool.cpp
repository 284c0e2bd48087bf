// insfiletool: a test probe that writes and reads instrument and generator files the way the
// decoder's file class does.
//
//   insfiletool demo FOLDER                  writes, through the file class's saves:
//                                              demo.QvGen, demo.qvins  the standard instruments
//                                                graph, graph-morph, volpan and two-sources
//                                              locked.qvins  the same with the password "Tansy4"
//                                              faulty.qvins  all-inactive and one of kind 6
//   insfiletool dump FILE [--password P]     the file's description, then one line per
//                                            instrument: instrument K "Name": S sources,
//                                            kinds ..., length L s
//   insfiletool old-demo [--version 0|1.1|1.2] FILE
//                                            an old music file (version 1.1 by default): two
//                                            instruments of graph, sine and wav sources, the
//                                            texts and a master beat
//   insfiletool convert IN OUT.qvins         loads IN as the file class does (old music files
//                                            included) and saves its instruments as OUT
//
// Exit status 0 on success; on failure the messages on standard error and status 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "decoder/encoder_common.h"
#include "decoder/files/loaded_instruments.h"
#include "decoder/files/music_type.h"
#include "decoder/files/open_save_class.h"
#include "decoder/files/open_save_class_old.h"
#include "instrument_codec/enc_dec_class.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/files/old_file_writer.h"

using namespace platform;
using namespace spindrel;

namespace {

MusicType Document(const std::vector<std::string>& names, const std::string& password) {
  MusicType music;
  music.InstrumentCount = static_cast<int16_t>(names.size());
  music.Instruments.Redim(music.InstrumentCount);
  for (std::size_t i = 0; i < names.size(); ++i) {
    music.Instruments[static_cast<int64_t>(i) + 1] = StandardInstrument(names[i]);
  }
  music.Password = password;
  music.Description = "Instruments of the decoder's tests";
  return music;
}

bool Saved(const Outcome& outcome, const std::string& path) {
  if (!outcome) std::fprintf(stderr, "%s: %s\n", path.c_str(), outcome.Reason.c_str());
  return static_cast<bool>(outcome);
}

int Demo(const std::string& folder) {
  StderrProgressView progress;
  OpenSaveClass files(progress);
  const std::vector<std::string> demo = {"graph", "graph-morph", "volpan", "two-sources"};
  Music = Document(demo, "");
  bool ok = Saved(files.Save_Music(folder + "/demo.QvGen"), "demo.QvGen");
  ok &= Saved(files.Save_MusicUser(folder + "/demo.qvins"), "demo.qvins");
  Music = Document(demo, "Tansy4");
  ok &= Saved(files.Save_MusicUser(folder + "/locked.qvins"), "locked.qvins");
  Music = Document({"all-inactive", "kind-6"}, "");
  ok &= Saved(files.Save_MusicUser(folder + "/faulty.qvins"), "faulty.qvins");
  return ok ? 0 : 1;
}

int Dump(const std::string& path, const std::string& password) {
  StderrProgressView progress;
  OpenSaveClass files(progress);
  LoadedInstruments.InstrumentCount = 0;
  if (!files.Load_User(path)) return 1;
  std::printf("%s\n", LoadedInstruments.Description.c_str());
  EncDecClass codec;
  for (int16_t k = 1; k <= LoadedInstruments.InstrumentCount; ++k) {
    const LoadedInstrument& entry = LoadedInstruments.Instruments[k];
    LongLst stored = entry.List;
    LongLst list;
    codec.ListOpen(stored, password, list);
    codec.ConvertLongLstToInst(list);
    InstrumentType& instrument = WorkInstrument;
    ComputeInstrumentLength(instrument);
    std::string kinds;
    for (int16_t s = 1; s <= instrument.SoundSourceCount; ++s) {
      kinds += (s > 1 ? ", " : "") + std::to_string(instrument.SoundSources[s].GeneratorKind);
    }
    std::printf("instrument %d \"%s\": %d sources, kinds %s, length %g s\n", k, entry.Name.c_str(),
                instrument.SoundSourceCount, kinds.c_str(), instrument.InstrumentLength);
  }
  return 0;
}

int OldDemo(const std::string& version, const std::string& path) {
  StderrProgressView progress;
  WriteOldDemoMusic(version, path, progress);
  return 0;
}

// A path without a folder cannot be read as an old music file: every path is made absolute.
int Convert(const std::string& in, const std::string& out) {
  StderrProgressView progress;
  OpenSaveClass files(progress);
  if (!files.Load_Music(std::filesystem::absolute(in).string())) return 1;
  Music = TransferMusic;
  return Saved(files.Save_MusicUser(std::filesystem::absolute(out).string()), out) ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: insfiletool demo FOLDER\n"
               "       insfiletool dump FILE [--password P]\n"
               "       insfiletool old-demo [--version 0|1.1|1.2] FILE\n"
               "       insfiletool convert IN OUT.qvins\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "demo") return Demo(args[1]);
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1], "");
    if (args.size() == 4 && args[0] == "dump" && args[2] == "--password") {
      return Dump(args[1], args[3]);
    }
    if (args.size() == 2 && args[0] == "old-demo") return OldDemo("1.1", args[1]);
    if (args.size() == 4 && args[0] == "old-demo" && args[1] == "--version") {
      return OldDemo(args[2], args[3]);
    }
    if (args.size() == 3 && args[0] == "convert") return Convert(args[1], args[2]);
  } catch (const AppError& error) {
    std::fprintf(stderr, "%s\n", error.Description.c_str());
    return 1;
  }
  return Usage();
}
