// Old INI tunes and star tunes.
#include "kids/engine/ini_tunes.h"

#include <cmath>
#include <vector>

#include "kids/engine/beats.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/wave_records.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace totloom {

using namespace platform;

namespace {

// The list's entries, cut or padded with empty entries to n.
std::vector<std::string> Entries(const std::string& list, char separator, int32_t n) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (static_cast<int32_t>(entries.size()) < n) {
    if (start > list.size()) {
      entries.emplace_back();
      continue;
    }
    const size_t end = std::min(list.find(separator, start), list.size());
    entries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

// The entry's leading number rounded to a whole number (halves to even); an empty entry is 0.
// Numbers far outside any range read as just outside it.
int32_t WholeNumber(const std::string& entry) {
  const double value = RoundEven(Val(entry));
  if (value > 2e9) return 2000000000;
  if (value < -2e9) return -2000000000;
  return static_cast<int32_t>(value);
}

std::string Repeated(const std::string& value, char separator, int32_t n) {
  std::string list;
  for (int32_t i = 0; i < n; ++i) list += (i > 0 ? std::string(1, separator) : "") + value;
  return list;
}

std::string CreatedByIn(const std::string& path) {
  return ReadIniFile("General", "CreatedBy", "???", path);
}

// Old tunes name their steps' beats in "Instruments"; a star file without "Duration" gives 100
// to its first step only.
enum class IniTuneKind { OldTune, StarTune };

// The step count and the step lists of an INI tune.
void ReadSteps(KidsTuneType& tune, const std::string& path, IniTuneKind kind) {
  const bool star = kind == IniTuneKind::StarTune;
  int32_t n = WholeNumber(ReadIniFile("StepCycle", "NumberOfSteps", "0", path));
  if (n < 1) n = 16;
  if (n > 256) n = 256;
  tune.StepCount = n;
  tune.Steps.Redim(n);
  for (int32_t s = 1; s <= n; ++s) tune.Steps[s] = NewStep();

  const auto list = [&](const char* key, const std::string& def, char separator = ',') {
    return Entries(ReadIniFile("StepCycle", key, def, path), separator, n);
  };
  const std::vector<std::string> on = list("OnPos", "0");
  const std::vector<std::string> pitch = list("PitchShift", "0");
  const std::vector<std::string> duration =
      list("Duration", star ? "100" : Repeated("100", ',', n));
  const std::vector<std::string> volume = list("Volume", Repeated("100", ',', n));
  for (int32_t s = 1; s <= n; ++s) {
    KidsStepType& step = tune.Steps[s];
    const size_t i = static_cast<size_t>(s - 1);
    // The on test uses the number itself: 0.4 switches the step on.
    step.On = Val(on[i]) != 0 ? 1 : 0;
    const int32_t p = WholeNumber(pitch[i]);
    step.PitchShift = p >= -64 && p <= 64 ? p : 0;
    const int32_t d = WholeNumber(duration[i]);
    step.Duration = d >= 0 && d <= 200 ? d : 100;
    const int32_t v = WholeNumber(volume[i]);
    step.Volume = v >= 0 && v <= 1000 ? v : 0;
  }
  if (star) return;
  const std::vector<std::string> names = list("Instruments", Repeated("0", '|', n), '|');
  for (int32_t s = 1; s <= n; ++s) LoadBeat(tune.Steps[s].Beat, names[static_cast<size_t>(s - 1)]);
}

}  // namespace

void ReadOldIniTune(KidsTuneType& tune, const std::string& path, int32_t level) {
  tune.TuneWaveReady = false;
  const std::string file = path.substr(path.find_last_of("/\\") + 1);
  if (file.size() < 6) throw AppError(ErrorNumber::InvalidProcedureCall);
  tune.Name = file.substr(0, file.size() - 6);
  tune.CreatedBy = CreatedByIn(path);
  LoadPictureFile(tune.Picture, LibraryFile(TunesFolder, tune.Name, ".bmp"));
  if (level != 0) {
    tune.StepCount = 0;
    tune.Steps.Redim(0);
    return;
  }
  tune.FileStamp = FileStampText(path);
  ReadSteps(tune, path, IniTuneKind::OldTune);
}

void LoadStarFile(KidsTuneType& tune) {
  tune.TuneWaveReady = false;
  tune.TuneWave = NewWave();
  const std::string path = LibraryFile(StarsFolder, tune.Name, ".QvSta");
  if (path.empty()) {
    tune.Picture = BlankPic;
    tune.FileStamp.clear();
    tune.CreatedBy.clear();
    tune.StepCount = 16;
    tune.Steps.Redim(16);
    // The default tune's steps play at their beat's own length, as new tunes do.
    for (int32_t s = 1; s <= 16; ++s) tune.Steps[s] = NewStep();
    return;
  }
  LoadPictureFile(tune.Picture, LibraryFile(StarsFolder, tune.Name, ".bmp"));
  tune.FileStamp = FileStampText(path);
  tune.CreatedBy = CreatedByIn(path);
  ReadSteps(tune, path, IniTuneKind::StarTune);
}

}  // namespace totloom
