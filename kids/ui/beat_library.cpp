// Reading the beat library, recording its originals and keeping its order.
#include "kids/ui/beat_library.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "kids/engine/file_helpers.h"
#include "kids/engine/picture.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/wave_files.h"
#include "kids/ui/library_files.h"
#include "platform/app_error.h"
#include "platform/file_lookup.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace totloom {

using namespace platform;

namespace {

// Pairs the waves and pictures found in the beats folder into a numbered list, and keeps the order
// and the protected names in one ini file beside them. A reading first records the originals if
// that was never done, then pairs, sorts, settles the selection, fills the list with pictures and
// marks the originals; sounds stay unread until a beat is needed. The list holds lower-case names,
// so a file is looked up again without regard to case before it is read, renamed or deleted. The
// file functions throw on refusal and leave the list alone, so the caller has to read the library
// again after them.
constexpr char kGeneral[] = "General";
constexpr char kProtected[] = "Protected";
// Beyond this many recorded names the rest are not looked at.
constexpr int32_t kMostOriginals = 1000;
constexpr int32_t kFileAlreadyExists = 58;

// Something of that name in the beats folder, letter case not counting.
bool TakenInBeatsFolder(const std::string& file_name) {
  return !FindFileNoCase(BeatsFolder, file_name).empty();
}

// A file name without its extension of four characters (".wav", ".bmp").
std::string Stem(const std::string& file) {
  return file.substr(0, file.size() - 4);
}

// The beats' names: each ".wav" whose lower-case stem a ".bmp" shares, in the waves' order.
std::vector<std::string> PairedNames() {
  // The pictures' stems are gathered first so that each wave can be checked against all of them.
  // Leaving the inner loop at the first match keeps a wave from being listed twice when two
  // pictures differ only in letter case.
  std::vector<std::string> pictures;
  for (const std::string& file : ListLibraryFiles(BeatsFolder, ".bmp")) {
    pictures.push_back(platform::LowerCase(Stem(file)));
  }
  std::vector<std::string> names;
  for (const std::string& file : ListLibraryFiles(BeatsFolder, ".wav")) {
    const std::string name = platform::LowerCase(Stem(file));
    for (const std::string& picture : pictures) {
      if (picture == name) {
        names.push_back(name);
        break;
      }
    }
  }
  return names;
}

// The selection after a reading: kept while it is a place of the list, else the beat named
// (ReselectName after Add and Rename, ChosenName otherwise), else the first.
void FixSelection(BeatLibraryList& list, const std::vector<std::string>& names) {
  // Works on the sorted names because the list is not refilled yet. A valid number is kept as a
  // place, not as a beat: after place 3 of 5 is deleted, 3 selects the former fourth beat. An
  // empty library ends with 0.
  const auto count = int32_t(names.size());
  if (list.SelectedNo >= 1 && list.SelectedNo <= count) return;
  const std::string wanted =
      platform::LowerCase(list.SelectedNo == -1 ? list.ReselectName : list.ChosenName);
  list.SelectedNo = 0;
  for (int32_t k = 1; k <= count; ++k) {
    if (names[size_t(k - 1)] == wanted) {
      list.SelectedNo = k;
      break;
    }
  }
  if (list.SelectedNo == 0 && count > 0) list.SelectedNo = 1;
}

}  // namespace

std::string BeatOrderPath() {
  return BeatsFolder + "QvBeats.ini";
}

std::string BeatFile(const std::string& name, const std::string& extension) {
  return LibraryFile(BeatsFolder, name, extension);
}

// Has to run before the child adds a wave, since every wave present at that moment becomes
// protected, with or without a picture. The flag is written last, so a recording that broke off is
// done again at the next reading.
void InitProtectedList() {
  const std::string path = BeatOrderPath();
  if (Val(ReadIniFile(kGeneral, kProtected, "0", path)) == 1) return;
  const std::vector<std::string> waves = ListLibraryFiles(BeatsFolder, ".wav");
  WriteIniFile(kGeneral, "ProtectedNos", std::to_string(waves.size()), path);
  for (size_t i = 0; i < waves.size(); ++i) {
    WriteIniFile(kProtected, "File" + std::to_string(i + 1), Stem(waves[i]), path);
  }
  WriteIniFile(kGeneral, kProtected, "1", path);
}

void ReadBeatLibrary(BeatLibraryList& list) {
  InitProtectedList();
  std::vector<std::string> names = PairedNames();
  // Sorting comes before the selection is settled, because SelectedNo counts places in display
  // order.
  if (!names.empty()) SortByLibraryOrder(names, BeatOrderPath());
  FixSelection(list, names);
  const auto count = int64_t(names.size());
  list.BeatLibrary.Redim(count);
  list.IsOriginal.Redim(count);
  for (int64_t k = 1; k <= count; ++k) {
    BeatType& beat = list.BeatLibrary[k];
    beat.Name = names[size_t(k - 1)];
    LoadPictureFile(beat.Picture, BeatFile(beat.Name, ".bmp"));
  }
  // The count must be set before the marking, which loops up to it.
  list.BeatLibraryCount = int32_t(count);
  MarkOriginalBeats(list);
}

void MarkOriginalBeats(BeatLibraryList& list) {
  const IniFileContents ini(BeatOrderPath());
  const double recorded = RoundEven(Val(ini.Read(kGeneral, "ProtectedNos", "0")));
  // The limit is applied while the number is still a double, so a huge value in the file cannot
  // overflow the int32_t. Zero or a negative number marks nothing.
  const auto n = int32_t(std::min<double>(recorded, kMostOriginals));
  for (int32_t i = 1; i <= n; ++i) {
    const std::string name =
        platform::LowerCase(ini.Read(kProtected, "File" + std::to_string(i), ""));
    for (int32_t k = 1; k <= list.BeatLibraryCount; ++k) {
      if (list.BeatLibrary[k].Name == name) list.IsOriginal[k] = 1;
    }
  }
}

void LoadLibraryBeatWave(BeatLibraryList& list, int32_t beat_no) {
  BeatType& beat = list.BeatLibrary[beat_no];
  const std::string path = BeatFile(beat.Name, ".wav");
  beat.Wave = path.empty() ? WaveType{} : LoadWaveFile(path, false);
  WaveType& wave = beat.Wave;
  // Three seconds in samples, computed in 64 bits: at 44100 a second the limit is 132300, and a
  // longer sound loses the rest in memory only. The file keeps its full length.
  const int64_t limit = int64_t{3} * wave.SampleRate;
  if (wave.Length > limit) {
    wave.Length = int32_t(limit);
    wave.Left.RedimPreserve(limit);
    if (wave.Channels == 2) wave.Right.RedimPreserve(limit);
  }
  beat.Loaded = true;
}

void WriteBeatOrder(const BeatLibraryList& list) {
  std::vector<std::string> names;
  for (int32_t k = 1; k <= list.BeatLibraryCount; ++k) names.push_back(list.BeatLibrary[k].Name);
  WriteLibraryOrder(names, BeatOrderPath());
}

// The selection is not moved along; the caller sets SelectedNo to the new place itself.
void SwapLibraryBeats(BeatLibraryList& list, int32_t a, int32_t b) {
  std::swap(list.BeatLibrary[a], list.BeatLibrary[b]);
  std::swap(list.IsOriginal[a], list.IsOriginal[b]);
}

float BeatDuration(const BeatType& beat) {
  if (beat.Wave.SampleRate <= 0) return 0;
  return float(beat.Wave.Length) / float(beat.Wave.SampleRate);
}

std::string FreeBeatFileName(const std::string& title) {
  std::string name = title;
  // The prefix goes before the original title each time, not before the last try: with "boom.wav"
  // and "New1boom.wav" taken, the result is "New2boom.wav".
  for (int n = 1; TakenInBeatsFolder(name); ++n) name = "New" + std::to_string(n) + title;
  return name;
}

void CopyIntoBeatsFolder(const std::string& source, const std::string& file_name) {
  if (TakenInBeatsFolder(file_name)) throw AppError(kFileAlreadyExists, "File already exists");
  std::error_code error;
  std::filesystem::copy_file(source, BeatsFolder + file_name, error);
  if (error) throw FileError(error.value());
}

void RenameBeatFile(const std::string& name, const std::string& new_name,
                    const std::string& extension) {
  const std::string own = BeatFile(name, extension);
  if (own.empty()) throw FileError(ENOENT);
  const std::string taken = FindFileNoCase(BeatsFolder, new_name + extension);
  // Finding the beat's own file is allowed, so a change of letter case alone, "Boom" to "boom",
  // goes through. The check is needed because a rename may silently replace an existing file.
  if (!taken.empty() && taken != own) throw AppError(kFileAlreadyExists, "File already exists");
  std::error_code error;
  std::filesystem::rename(own, BeatsFolder + new_name + extension, error);
  if (error) throw FileError(error.value());
}

void DeleteBeatFiles(const std::string& name) {
  for (const char* extension : {".wav", ".bmp"}) {
    const std::string file = BeatFile(name, extension);
    std::error_code error;
    // remove returns false without an error when the file has already gone, and that counts as
    // deleted. Only a real refusal throws, and a refusal on the wave leaves the picture untouched.
    if (!file.empty() && !std::filesystem::remove(file, error) && error) {
      throw FileError(error.value());
    }
  }
}

}  // namespace totloom
