// Reading the tune library and keeping its order.
#include "kids/ui/tune_library.h"

#include <cctype>
#include <utility>
#include <vector>

#include "kids/engine/kids_views.h"
#include "kids/engine/process_values.h"
#include "kids/ui/library_files.h"
#include "platform/busy_pointer.h"

namespace totloom {

using namespace platform;

// Holds the tune library in two arrays that run in parallel from 1 to TuneLibraryCount: entry k
// tells the file of tune k and whether it could be read. ReadTuneLibrary fills both, and
// SwapLibraryTunes must exchange both, or a tune would be tied to another's file. WriteTuneOrder
// then stores the order reached.
NumberedArray<KidsTuneType> TuneLibrary;
NumberedArray<TuneLibraryEntry> TuneLibraryEntries;
int32_t TuneLibraryCount = 0;

namespace {

constexpr char kTuneExtension[] = ".QvTun";

}  // namespace

std::string TuneOrderPath() {
  return TunesFolder + "QvTunes.ini";
}

void ReadTuneLibrary(TunOpnSavClass& reader) {
  std::vector<std::string> names = ListLibraryFiles(TunesFolder, kTuneExtension);
  // Cuts the six characters of the extension, so "Waltz.QvTun" becomes "Waltz"; the order is
  // looked up by these bare names.
  for (std::string& name : names) name.resize(name.size() - 6);
  SortByLibraryOrder(names, TuneOrderPath());
  const auto count = int64_t(names.size());
  TuneLibrary.Redim(count);
  TuneLibraryEntries.Redim(count);
  for (int64_t k = 1; k <= count; ++k) {
    const std::string path = TunesFolder + names[size_t(k - 1)] + kTuneExtension;
    const bool readable = reader.Load_Tune(path, 0);
    // An unreadable file keeps its place too, marked by Readable, so that the two arrays stay in
    // step.
    TuneLibrary[k] = LoadedTune;
    TuneLibraryEntries[k] = {.File = path, .Readable = readable};
  }
  TuneLibraryCount = int32_t(count);
}

void LoadTuneLibrary(TunOpnSavClass& reader) {
  const BusyPointerScope busy;
  MainWindowView* window = MainWindow();
  if (window != nullptr) window->ShowBusyPicture(true);
  ReadTuneLibrary(reader);
  ShowHelpClue("");
  if (window != nullptr) window->ShowBusyPicture(false);
}

void WriteTuneOrder() {
  std::vector<std::string> names;
  for (int32_t k = 1; k <= TuneLibraryCount; ++k) names.push_back(TuneLibrary[k].Name);
  WriteLibraryOrder(names, TuneOrderPath());
}

bool IsOriginalTune(const KidsTuneType& tune) {
  std::string first = tune.CreatedBy.substr(0, 10);
  // The cast matters for letters outside ASCII: tolower is undefined for a negative char. A
  // creator shorter than ten characters simply compares unequal.
  for (char& c : first) c = char(std::tolower(static_cast<unsigned char>(c)));
  return first == "quillavant";
}

void SwapLibraryTunes(int32_t a, int32_t b) {
  std::swap(TuneLibrary[a], TuneLibrary[b]);
  std::swap(TuneLibraryEntries[a], TuneLibraryEntries[b]);
}

}  // namespace totloom
