// kidstool: a test probe that runs the children's engine on files.
//
//   kidstool sine OUT
//   kidstool convert IN OUT --rate R --bits B
//   kidstool draw IN OUT.png --size WxH [--view S W] [--mark A B]
//   kidstool start DIR [--bin DIR]
//   kidstool play IN.wav [--lead-in S] [--bin DIR]
//   kidstool render --beat B.wav [--steps N] [--on LIST|all] [--pitch P] [--duration D]
//                   [--volume V] [--tempo T] [--cells RANGES] [--audio A.wav
//                   --audio-cells RANGES] [--bin DIR] OUT.wav
//   kidstool render SONG.QvSng OUT.wav [--bin DIR]
//   kidstool tune-dump FILE [--level L]
//   kidstool tune-demo OUT.QvTun [--outside] [--bin DIR]
//   kidstool song-demo OUT.QvSng --bin DIR
//   kidstool song-dump FILE [--bin DIR]
//   kidstool wma IN.wav OUT.wma [--title T --creator C] [--bin DIR]
//   kidstool record SECONDS L.raw R.raw [--bin DIR]
//   kidstool mail SUBJECT BODY FILE [--bin DIR]
//
// Messages go to standard error. Exit status 0 on success, 1 on failure, 2 for bad arguments.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <string>
#include <string_view>

#include "kids/engine/sine_wave.h"
#include "kids/engine/wave_drawing.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wave_records.h"
#include "platform/message_sink.h"
#include "platform/ui/painter_canvas.h"
#include "tests/common/memory_figure.h"
#include "tests/tools/kidstool/kidstool_args.h"
#include "tests/tools/kidstool/kidstool_companions.h"
#include "tests/tools/kidstool/kidstool_song.h"
#include "tests/tools/kidstool/kidstool_song_file.h"
#include "tests/tools/kidstool/kidstool_tune.h"

using namespace platform;
using namespace totloom;

namespace {

// Writes every message to standard error and remembers that one was shown.
class ToolMessageSink final : public MessageSink {
 public:
  MsgAnswer Ask(const MsgRequest& request) override {
    std::fprintf(stderr, "Message: %s [%s]\n", request.Text.c_str(), request.Title.c_str());
    shown = true;
    return DefaultAnswer(request);
  }
  bool shown = false;
};

ToolMessageSink sink;

int Sine(const KidsArgs& args) {
  if (args.Paths.size() != 1) UsageError("kidstool sine OUT");
  WaveType wave = MakeSineWave();
  return SaveWaveFile(wave, args.Paths[0]) ? 0 : 1;
}

int Convert(const KidsArgs& args) {
  if (args.Paths.size() != 2) UsageError("kidstool convert IN OUT --rate R --bits B");
  const WaveType wave = LoadWaveFile(args.Paths[0], false);
  if (wave.Length < 1) return 1;
  int32_t rate = static_cast<int32_t>(args.Number("rate", 0));
  int32_t bits = static_cast<int32_t>(args.Number("bits", 0));
  WaveType converted = ConvertWaveFormat(wave, rate, bits);
  return SaveWaveFile(converted, args.Paths[1]) ? 0 : 1;
}

// Two numbers of an option given as "A B" (two arguments) or "AxB".
bool Pair(const KidsArgs& args, std::string_view name, int32_t& a, int32_t& b) {
  const auto found = args.Options.find(name);
  if (found == args.Options.end()) return false;
  std::string text;
  for (const std::string& part : found->second) text += part + " ";
  if (std::sscanf(text.c_str(), "%d%*[ x]%d", &a, &b) != 2) UsageError("--" + std::string(name));
  return true;
}

int Draw(const KidsArgs& args) {
  int32_t width = 0, height = 0;
  if (args.Paths.size() != 2 || !Pair(args, "size", width, height)) {
    UsageError("kidstool draw IN OUT.png --size WxH [--view S W] [--mark A B]");
  }
  const WaveType wave = LoadWaveFile(args.Paths[0], false);
  WaveViewType view{.WholeWave = true};
  if (Pair(args, "view", view.StartPos, view.Width)) view.WholeWave = false;
  Pair(args, "mark", view.SelStart, view.SelEnd);
  QImage image(width, height, QImage::Format_RGB32);
  {
    platform::ui::PainterCanvas canvas(image);
    DrawWaveForm(canvas, wave, view);
  }
  return image.save(QString::fromStdString(args.Paths[1]), "PNG") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  SetMessageSink(&sink);
  MemoryFigure_FromEnvironment();
  const std::string_view name = argc > 1 ? argv[1] : "";
  if (name == "draw") {
    QGuiApplication app(argc, argv);
    return Draw(KidsArgs::Parse(argc, argv, 2, {{"view", 2}, {"mark", 2}}));
  }
  if (name == "sine") return Sine(KidsArgs::Parse(argc, argv, 2));
  if (name == "convert") return Convert(KidsArgs::Parse(argc, argv, 2));
  if (name == "start") return Start(KidsArgs::Parse(argc, argv, 2));
  if (name == "play") return Play(KidsArgs::Parse(argc, argv, 2));
  if (name == "render") return Render(KidsArgs::Parse(argc, argv, 2));
  if (name == "tune-dump") return TuneDump(KidsArgs::Parse(argc, argv, 2));
  if (name == "tune-demo") return TuneDemo(KidsArgs::Parse(argc, argv, 2, {{"outside", 0}}));
  if (name == "song-demo") return SongDemo(KidsArgs::Parse(argc, argv, 2));
  if (name == "song-dump") return SongDump(KidsArgs::Parse(argc, argv, 2));
  if (name == "wma") return Wma(KidsArgs::Parse(argc, argv, 2));
  if (name == "record") return Record(KidsArgs::Parse(argc, argv, 2));
  if (name == "mail") return Mail(KidsArgs::Parse(argc, argv, 2));
  UsageError(
      "usage: kidstool sine|convert|draw|start|play|render|tune-dump|tune-demo|song-demo|"
      "song-dump|wma|record|mail ...");
}
