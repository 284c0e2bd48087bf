// wavetool: a test probe that runs the engine's wave routines on WAVE files.
//
//   wavetool copy IN OUT
//   wavetool convert IN OUT --rate R --bits B --channels C
//   wavetool pitch IN OUT --semitones S
//   wavetool click OUT --rate R --bits B --channels C
//   wavetool effect IN OUT --set FILE   (the set file's form: wavetool --help)
//
// Exit status 0 on success; on failure the message text on standard error and status 1.
// Each subcommand is one row of the table in main: its name, its paths, its options and the
// routine that runs it.
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "composer/engine/output_format.h"
#include "platform/message_sink.h"
#include "tests/tools/wavetool/wavetool_effect.h"
#include "wave_core/wave_convert.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pitch.h"

using namespace platform;
using namespace wavecore;
using namespace songloom;

namespace {

// The paths and whole-number options of one run, checked against its subcommand's row.
struct Invocation {
  std::vector<std::string> paths;
  std::map<std::string, int32_t, std::less<>> options;
  std::map<std::string, std::string, std::less<>> texts;

  int32_t Option(std::string_view name) const { return options.find(name)->second; }
  const std::string& Text(std::string_view name) const { return texts.find(name)->second; }
};

struct Subcommand {
  std::string_view name;
  std::vector<std::string_view> paths;    // names of the paths, in order (for the usage text)
  std::vector<std::string_view> options;  // every option is required: --name N
  bool (*run)(const Invocation&);
  std::vector<std::string_view> text_options = {};  // required too: --name TEXT
};

// Writes every message to standard error and remembers that one was shown.
class ToolMessageSink final : public MessageSink {
 public:
  MsgAnswer Ask(const MsgRequest& request) override {
    std::fprintf(stderr, "%s\n", request.Text.c_str());
    shown = true;
    return DefaultAnswer(request);
  }
  bool shown = false;
};

ToolMessageSink sink;

bool Fail(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  return false;
}

// The wave of the file (perhaps of no samples), or false after its reason was written out.
bool ReadInput(const std::string& path, WaveType& wave) {
  wave = Wave_ReadFile(path, 0);
  if (wave.Bits != 0) return true;
  if (!sink.shown) Fail("File not found: " + path);
  return false;
}

bool Copy(const Invocation& run) {
  WaveType wave;
  return ReadInput(run.paths[0], wave) && Wave_WriteFile(wave, run.paths[1]);
}

bool Convert(const Invocation& run) {
  WaveType wave;
  if (!ReadInput(run.paths[0], wave)) return false;
  int32_t rate = run.Option("rate");
  int32_t bits = run.Option("bits");
  WaveType converted =
      Wave_SetChannels(Wave_ConvertFormat(wave, rate, bits), run.Option("channels"));
  return Wave_WriteFile(converted, run.paths[1]);
}

bool Pitch(const Invocation& run) {
  WaveType wave;
  if (!ReadInput(run.paths[0], wave)) return false;
  WaveType shifted = Wave_PitchShift(wave, run.Option("semitones"));
  return Wave_WriteFile(shifted, run.paths[1]);
}

bool Click(const Invocation& run) {
  OutSampleRate = run.Option("rate");
  OutBits = run.Option("bits");
  OutChannels = run.Option("channels");
  WaveType click = Wave_MakeDefault();
  return Wave_WriteFile(click, run.paths[0]);
}

// Runs the effect of the set file on the wave, in the wave's own format.
bool Effect(const Invocation& run) {
  EffectSetting setting;
  std::string error;
  if (!ReadEffectSet(run.Text("set"), setting, error)) return Fail(error);
  WaveType wave;
  if (!ReadInput(run.paths[0], wave)) return false;
  OutBits = wave.Bits;
  OutChannels = wave.Channels;
  OutSampleRate = wave.SampleRate;
  WaveType result = ApplyEffectSetting(wave, setting);
  return !sink.shown && Wave_WriteFile(result, run.paths[1]);
}

const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> table = {
      {.name = "copy", .paths = {"IN", "OUT"}, .options = {}, .run = Copy},
      {.name = "convert",
       .paths = {"IN", "OUT"},
       .options = {"rate", "bits", "channels"},
       .run = Convert},
      {.name = "pitch", .paths = {"IN", "OUT"}, .options = {"semitones"}, .run = Pitch},
      {.name = "click", .paths = {"OUT"}, .options = {"rate", "bits", "channels"}, .run = Click},
      {.name = "effect", .paths = {"IN", "OUT"}, .run = Effect, .text_options = {"set"}},
  };
  return table;
}

std::string Usage() {
  std::string text = "usage:";
  for (const Subcommand& command : Subcommands()) {
    text += "\n  wavetool " + std::string(command.name);
    for (std::string_view path : command.paths) text += " " + std::string(path);
    for (std::string_view option : command.options) {
      text += " --" + std::string(option) + " N";
    }
    for (std::string_view option : command.text_options) {
      text += " --" + std::string(option) + " FILE";
    }
  }
  return text + "\n" + kEffectSetHelp;
}

// Fills run from the arguments behind the subcommand's name; false for anything the row does
// not allow, a missing path or option, or an option value that is not a whole number.
bool Parse(const Subcommand& command, int argc, char** argv, Invocation& run) {
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--")) {
      run.paths.emplace_back(arg);
      continue;
    }
    const std::string_view name = arg.substr(2);
    bool text = false;
    for (std::string_view option : command.text_options) text = text || option == name;
    if (text && i + 1 < argc) {
      run.texts[std::string(name)] = argv[++i];
      continue;
    }
    bool known = false;
    for (std::string_view option : command.options) known = known || option == name;
    if (!known || i + 1 >= argc) return false;
    const std::string_view value = argv[++i];
    int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return false;
    run.options[std::string(name)] = number;
  }
  return run.paths.size() == command.paths.size() && run.options.size() == command.options.size() &&
         run.texts.size() == command.text_options.size();
}

}  // namespace

int main(int argc, char** argv) {
  SetMessageSink(&sink);
  const std::string_view name = argc > 1 ? argv[1] : "";
  if (name == "--help") {
    std::printf("%s\n", Usage().c_str());
    return 0;
  }
  for (const Subcommand& command : Subcommands()) {
    if (command.name != name) continue;
    Invocation run;
    if (!Parse(command, argc, argv, run)) break;
    return command.run(run) ? 0 : 1;
  }
  std::fprintf(stderr, "%s\n", Usage().c_str());
  return 1;
}
