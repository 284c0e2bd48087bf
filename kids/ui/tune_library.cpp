// Reading the tune library and keeping its order.
#include "kids/ui/tune_library.h"

#include <utility>
#include <vector>

#include "kids/engine/kids_views.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/ui/library_files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace totloom {

using namespace platform;

NumberedArray<KidsTuneType> TuneLibrary;
NumberedArray<TuneLibraryEntry> TuneLibraryEntries;
int32_t TuneLibraryCount = 0;

namespace {

constexpr char kOrderSection[] = "SortOrder";
constexpr char kTuneExtension[] = ".QvTun";

}  // namespace

std::string TuneOrderPath() {
  return TunesFolder + "QvTunes.ini";
}

void ReadTuneLibrary(TunOpnSavClass& reader) {
  const std::vector<std::string> files = ListLibraryFiles(TunesFolder, kTuneExtension);
  const size_t count = files.size();
  std::vector<std::pair<std::string, int32_t>> tunes;
  for (const std::string& file : files) {
    const std::string name = file.substr(0, file.size() - 6);
    const double position = Val(ReadIniFile(kOrderSection, name, "1000000", TuneOrderPath()));
    // A position beyond a whole number's range counts as the last place.
    tunes.emplace_back(name, std::abs(position) < 2e9 ? CLng(position) : 1000000);
  }
  // Neighbours swap until a pass swaps none: equal positions keep the names' order.
  for (bool swapped = count > 1; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < count; ++i) {
      if (tunes[i].second > tunes[i + 1].second) {
        std::swap(tunes[i], tunes[i + 1]);
        swapped = true;
      }
    }
  }
  TuneLibrary.Redim(int64_t(count));
  TuneLibraryEntries.Redim(int64_t(count));
  for (size_t i = 0; i < count; ++i) {
    const std::string path = TunesFolder + tunes[i].first + kTuneExtension;
    const bool readable = reader.Load_Tune(path, 0);
    TuneLibrary[int64_t(i + 1)] = LoadedTune;
    TuneLibraryEntries[int64_t(i + 1)] = {.File = path, .Readable = readable};
  }
  TuneLibraryCount = int32_t(count);
}

void LoadTuneLibrary(TunOpnSavClass& reader) {
  MainWindowView* window = MainWindow();
  if (window != nullptr) window->ShowBusyPicture(true);
  ReadTuneLibrary(reader);
  ShowHelpClue("");
  if (window != nullptr) window->ShowBusyPicture(false);
}

void WriteTuneOrder() {
  const std::string path = TuneOrderPath();
  WriteIniFile(kOrderSection, "", "", path);
  for (int32_t k = 1; k <= TuneLibraryCount; ++k) {
    // An empty key would remove the whole section again.
    if (TuneLibrary[k].Name.empty()) continue;
    WriteIniFile(kOrderSection, TuneLibrary[k].Name, std::to_string(k), path);
  }
}

bool IsOriginalTune(const KidsTuneType& tune) {
  std::string first = tune.CreatedBy.substr(0, 10);
  for (char& c : first) c = char(std::tolower(static_cast<unsigned char>(c)));
  return first == "quillavant";
}

void SwapLibraryTunes(int32_t a, int32_t b) {
  std::swap(TuneLibrary[a], TuneLibrary[b]);
  std::swap(TuneLibraryEntries[a], TuneLibraryEntries[b]);
}

}  // namespace totloom
