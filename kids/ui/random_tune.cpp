// Making a random tune.
#include "kids/ui/random_tune.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "kids/engine/beats.h"
#include "kids/engine/picture.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_records.h"
#include "kids/ui/library_files.h"
#include "platform/numbers.h"

namespace totloom {

using namespace platform;

namespace {

// A random whole number below n.
int32_t Below(const std::function<float()>& next, int32_t n) {
  // With next() below 1 the result runs from 0 to n - 1: a fraction of 0.5 and an n of 13 give
  // 6.5, which becomes 6.
  return int32_t(Int(double(next()) * n));
}

// A file whose size cannot be read counts as being at the limit, so the draw passes it over like a
// large one.
uintmax_t FileBytes(const std::string& path) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  return error ? kRandomBeatBytes : bytes;
}

}  // namespace

// A picture that loads but is blank is replaced by the default too, as is the empty path passed
// when the stars folder has no pictures.
void LoadTunePicture(PictureType& picture, const std::string& path) {
  LoadPictureFile(picture, path);
  if (!picture.Present || picture.Blank) picture = DefaultTunePic;
}

void MakeRandomTune(KidsTuneType& tune, const std::function<float()>& next) {
  tune.CreatedBy = "Random";
  tune.Name = "New";

  const std::vector<std::string> stars = ListLibraryFiles(StarsFolder, ".bmp");
  const int32_t n_stars = int32_t(stars.size());
  // The draw is rounded, then held to 1..n_stars: with 5 files, 0.05 gives 0.25, rounds to 0 and
  // is raised to 1. The upper bound comes last, so that an empty folder ends at 0 and no element
  // is read.
  const int32_t r = std::min(std::max(CLng(double(next()) * n_stars), 1), n_stars);
  LoadTunePicture(tune.Picture, r >= 1 ? StarsFolder + stars[size_t(r - 1)] : std::string());

  const int32_t pick = Below(next, 100) + 1;
  // pick runs from 1 to 100: 39 values give 8 steps, 50 give 16 and 11 give 32.
  const int32_t count = pick < 40 ? 8 : pick < 90 ? 16 : 32;
  tune.StepCount = count;
  tune.Steps.Redim(count);
  for (int32_t i = 1; i <= count; ++i) tune.Steps[i] = NewStep();

  const int32_t k = Below(next, 4) + 2;
  std::vector<int32_t> pitches;
  // Two to five pitches, each from -6 to 6; the same one may come twice.
  for (int32_t j = 0; j < k; ++j) pitches.push_back(Below(next, 13) - 6);

  const std::vector<std::string> waves = ListLibraryFiles(BeatsFolder, ".wav");
  const int32_t n_waves = int32_t(waves.size());
  std::vector<uintmax_t> bytes;
  for (const std::string& wave : waves) bytes.push_back(FileBytes(BeatsFolder + wave));
  // Only a file under the limit ends the redraws: without one no file is drawn.
  const bool any_small =
      std::any_of(bytes.begin(), bytes.end(), [](uintmax_t b) { return b < kRandomBeatBytes; });
  const int32_t m = Below(next, 4) + 1;
  std::vector<BeatType> beats(static_cast<size_t>(m));
  for (BeatType& beat : beats) {
    beat.Wave = NewWave();
    if (!any_small) continue;
    // file counts from 1, while bytes and waves share indexes from 0. Several beats may draw the
    // same file.
    int32_t file = Below(next, n_waves) + 1;
    while (bytes[size_t(file - 1)] >= kRandomBeatBytes) file = Below(next, n_waves) + 1;
    const std::string& name = waves[size_t(file - 1)];
    LoadBeat(beat, name.substr(0, name.size() - 4));
  }

  int32_t on_run = 0;
  int32_t off_run = 0;
  for (int32_t i = 1; i <= count; ++i) {
    KidsStepType& step = tune.Steps[i];
    step.Volume = 100;
    step.BeatNo = 0;
    if (i == 1) {
      step.On = 1;
      step.Beat = beats[0];
    } else {
      if (off_run == 2) {
        step.On = 1;
      } else if (on_run == 4) {
        step.On = 0;
      } else {
        // 34 of the 100 values, 0 to 33, turn the step off. This draw is skipped after two off
        // steps or four on steps in a row, where the state is forced.
        step.On = Below(next, 100) <= 33 ? 0 : 1;
      }
      step.Beat = beats[size_t(Below(next, m))];
    }
    if (step.On == 1) {
      ++on_run;
      off_run = 0;
    } else {
      ++off_run;
      on_run = 0;
    }
    step.PitchShift = pitches[size_t(Below(next, k))];
  }

  // This needs a second pass, because a duration depends on the next two steps. On, off, off, on
  // gives 200, 150, 70 for the first three; the last step gets 70.
  for (int32_t i = 1; i <= count; ++i) {
    int32_t duration = 70;
    if (i < count && tune.Steps[i + 1].On == 0) {
      duration = i + 2 > count || tune.Steps[i + 2].On == 1 ? 150 : 200;
    }
    tune.Steps[i].Duration = duration;
  }
  tune.TuneWaveReady = false;
}

}  // namespace totloom
