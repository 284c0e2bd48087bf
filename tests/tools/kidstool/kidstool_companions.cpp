// kidstool's wma, record and mail: the companion libraries of --bin (else of the tool's own
// folder) driven through the engine's bindings.
#include "tests/tools/kidstool/kidstool_companions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "kids/engine/capture_library.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/song_mail.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wma_export.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/numbers.h"

using namespace platform;
using namespace totloom;

namespace {

// The library file of --bin, or of the tool's own folder.
std::string LibraryPath(const KidsArgs& args, const std::string& file) {
  return (args.Has("bin") ? args.Text("bin") : ProgramFolder()) + "/" + file;
}

// Prints a library call's result on a line; true when it is 1.
bool Reported(const char* call, int32_t result) {
  std::printf("%s: %d\n", call, result);
  return result == 1;
}

// The recording window's capture, from opening the device to releasing it.
int Capturing(CaptureLibrary& library, double seconds, const std::string& left,
              const std::string& right) {
  constexpr int32_t kRate = 44100;
  library.Service05();
  // 0.4 seconds of 16-bit stereo, as the window asks for.
  if (!Reported("Service02", library.Service02(0, 2, kRate, 16, CLng(0.4 * kRate * 4))) ||
      !Reported("Service04", library.Service04())) {
    library.Service03();
    return 1;
  }
  if (!Reported("Service09", library.Service09(left, right))) {
    library.Service03();
    return 1;
  }
  // The library counts whole 0.2-second blocks; the device delivers in real time, so a minute
  // past the asked length means it stopped delivering.
  const int32_t wanted = CLng(seconds * 5);
  const auto give_up = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(CLng(seconds * 1000)) + std::chrono::minutes(1);
  int32_t state = 0, mark = 0, unused = 0, blocks = 0;
  int16_t left_peak = 0, right_peak = 0;
  while (blocks < wanted && std::chrono::steady_clock::now() < give_up) {
    library.Service01(state, mark, unused, blocks);
    library.Service07(left_peak, right_peak);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  library.Service10();
  library.Service03();
  std::printf("Blocks: %d\n", blocks);
  return blocks >= wanted ? 0 : 1;
}

}  // namespace

int Wma(const KidsArgs& args) {
  if (args.Paths.size() != 2) {
    UsageError("kidstool wma IN.wav OUT.wma [--title T --creator C] [--bin DIR]");
  }
  const std::unique_ptr<WmaLibrary> library =
      Soundhatch7Library_Load(LibraryPath(args, "libsoundhatch7.so"));
  SetWmaLibrary(library.get());
  const WaveType wave = LoadWaveFile(args.Paths[0], false);
  CurSong.Title = args.Text("title");
  CurSong.CreatedBy = args.Text("creator");
  DeleteFileIfExists(args.Paths[1]);
  WriteWmaFile(wave, args.Paths[1]);
  SetWmaLibrary(nullptr);
  return FileExists(args.Paths[1]) ? 0 : 1;
}

int Record(const KidsArgs& args) {
  if (args.Paths.size() != 3) UsageError("kidstool record SECONDS L.raw R.raw [--bin DIR]");
  char* end = nullptr;
  const double seconds = std::strtod(args.Paths[0].c_str(), &end);
  if (*end != '\0' || !(seconds > 0 && seconds <= 600)) UsageError("SECONDS: 0 to 600");
  const std::unique_ptr<CaptureLibrary> library =
      Soundhatch3Library_Load(LibraryPath(args, "libsoundhatch3.so"));
  try {
    return Capturing(*library, seconds, args.Paths[1], args.Paths[2]);
  } catch (const AppError& error) {
    std::fprintf(stderr, "%s\n", error.Description.c_str());
    return 1;
  }
}

int Mail(const KidsArgs& args) {
  if (args.Paths.size() != 3) UsageError("kidstool mail SUBJECT BODY FILE [--bin DIR]");
  const std::unique_ptr<MailLibrary> library =
      Soundhatch0Library_Load(LibraryPath(args, "libsoundhatch0.so"));
  try {
    return Reported("Qv0Service02",
                    library->Qv0Service02(0, "", args.Paths[0], args.Paths[1], args.Paths[2]))
               ? 0
               : 1;
  } catch (const AppError& error) {
    std::fprintf(stderr, "%s\n", error.Description.c_str());
    return 1;
  }
}
