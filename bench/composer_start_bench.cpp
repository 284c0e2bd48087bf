// The composer's start-up: from the program's start to its main window shown with the sample song
// handed to its mixing server. Each start is a new process of this program, copied into a copy
// of the programs' folder under the composer's name, so it finds what the composer finds beside
// it; it starts the composer as the composer's own program does (windows, Main) and reports the
// time from just before its process was started. The sample song then asks for its information:
// that is where the start-up has done its work, and the dialog is closed at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "composer/shell/composer_windows.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/startup_main.h"
#include "platform/files.h"
#include "platform/memory_policy.h"
#include "platform/message_sink.h"
#include "platform/run_program.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Set in a started copy: the clock's count when the benchmark started it.
constexpr char kStartedAt[] = "COMPOSER_START_BENCH_STARTED_AT";
// What a started copy writes beside itself: the seconds its start-up took.
constexpr char kReport[] = "start-up seconds";

double SecondsSince(int64_t started) {
  return std::chrono::duration<double>(Clock::now().time_since_epoch() - Clock::duration(started))
      .count();
}

// The composer's start-up in this process; 0 when the main window exists after it.
int StartComposer(int argc, char** argv, int64_t started) {
  platform::KeepFreedMemory();
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("Songloom");
  QApplication::setQuitOnLastWindowClosed(false);
  // A message would wait for a click: it goes to standard error instead.
  platform::StderrMessageSink messages;
  platform::SetMessageSink(&messages);
  std::optional<double> seconds;
  QTimer closer;
  closer.setInterval(1);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (!seconds) seconds = SecondsSince(started);
      dialog->reject();
    }
  });
  closer.start();
  int code = 1;
  {
    songloom::ComposerWindows windows;
    if (songloom::Main("")) code = 0;
    if (!seconds) seconds = SecondsSince(started);
    // Ended as the user ends it: the main window closed, which unloads the child windows and
    // releases the server.
    if (songloom::Mother_Frm* window = songloom::MainForm()) {
      window->close();
      delete window;
    }
  }
  platform::SetMessageSink(nullptr);
  std::ofstream(platform::ProgramFolder() + "/" + kReport) << *seconds << "\n";
  return code;
}

// A copy of the programs' folder: every entry linked, this program copied in as "songloom", the
// user-guide tips off and a registry of its own, so the composer's server is the one beside it.
class ProgramCopy {
 public:
  ProgramCopy() {
    char folder[] = "/tmp/composer-start-bench-XXXXXX";
    if (!::mkdtemp(folder)) return;
    folder_ = folder;
    for (const fs::directory_entry& entry : fs::directory_iterator(SUITE_BIN_DIR)) {
      const std::string name = entry.path().filename();
      if (name == "songloom" || name == "Work" || name.ends_with(".ini")) continue;
      fs::create_symlink(entry.path(), folder_ / name);
    }
    fs::copy_file(fs::read_symlink("/proc/self/exe"), Program());
    std::ofstream(folder_ / "songloom.ini") << "[General]\r\nShowNewUserGuide=0\r\n";
    fs::create_directory(folder_ / "config");
  }
  ~ProgramCopy() {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  bool Made() const { return !folder_.empty(); }
  fs::path Program() const { return folder_ / "songloom"; }
  fs::path Config() const { return folder_ / "config"; }
  fs::path Report() const { return folder_ / kReport; }

 private:
  fs::path folder_;
};

void BM_ComposerStartUp(benchmark::State& state) {
  ProgramCopy copy;
  if (!copy.Made()) {
    state.SkipWithError("no copy of the programs' folder");
    return;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("XDG_CONFIG_HOME", copy.Config().c_str(), 1);
  for (auto _ : state) {
    fs::remove(copy.Report());
    ::setenv(kStartedAt, std::to_string(Clock::now().time_since_epoch().count()).c_str(), 1);
    const int status = platform::RunProgram({copy.Program().string()}, std::chrono::minutes(2));
    double seconds = 0;
    if (status != 0 || !(std::ifstream(copy.Report()) >> seconds)) {
      state.SkipWithError("the composer did not start");
      break;
    }
    state.SetIterationTime(seconds);
  }
  ::unsetenv(kStartedAt);
}

BENCHMARK(BM_ComposerStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (const char* started = std::getenv(kStartedAt)) {
    return StartComposer(argc, argv, std::strtoll(started, nullptr, 10));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
