// Writes the children's starter tunes into the program folder's tune library: each built from
// the starter beats, rendered, and saved by the tune file writer with its beats and cycle inside,
// its picture (the first beat's) beside it.
//
//   make_kids_tunes PROGRAM_FOLDER
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kids/engine/beats.h"
#include "kids/engine/pitch_shift.h"
#include "kids/engine/process_values.h"
#include "kids/engine/render.h"
#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_records.h"
#include "platform/ui/image_picture_reader.h"

using namespace totloom;

namespace {

// Builds a few short tunes from data tables and writes each as a tune file with a picture beside
// it. WriteTune works on the global LoadedTune: it sets it up anew, loads a beat into each wanted
// step, renders, and saves. main must first set the folders, the picture reader, the pitch library
// and the default wave, since loading and rendering come after and share these globals.
struct StarterStep {
  int32_t Step;
  const char* Beat;
  int32_t PitchShift = 0;
};

// Steps must not be empty: WriteTune takes the tune's picture from the first one.
struct StarterTune {
  const char* Name;
  std::vector<StarterStep> Steps;
};

bool WriteTune(const StarterTune& starter) {
  InitTune(LoadedTune);
  LoadedTune.Name = starter.Name;
  LoadedTune.CreatedBy = "Quillavant starter tunes";
  for (const StarterStep& wanted : starter.Steps) {
    KidsStepType& step = LoadedTune.Steps[wanted.Step];
    LoadBeat(step.Beat, wanted.Beat);
    // The load is judged by the beat's own flag, and a missing beat ends the tune before anything
    // of it is written.
    if (!step.Beat.Loaded) {
      std::fprintf(stderr, "no starter beat %s\n", wanted.Beat);
      return false;
    }
    step.On = 1;
    step.PitchShift = wanted.PitchShift;
  }
  // First means first in the starter's list, not the lowest step number. The reference points into
  // LoadedTune and is used again below for the name of the picture to copy.
  const BeatType& first = LoadedTune.Steps[starter.Steps.front().Step].Beat;
  LoadedTune.Picture = first.Picture;
  RenderTune(LoadedTune);
  const std::string base = TunesFolder + starter.Name;
  TunOpnSavClass files;
  if (const platform::Outcome saved = files.Save_Tune(base + ".QvTun"); !saved) {
    std::fprintf(stderr, "cannot write %s: %s\n", base.c_str(), saved.Reason.c_str());
    return false;
  }
  std::error_code error;
  // Overwriting lets the program run again over its earlier output, and the error argument makes a
  // failed copy come back as a value instead of an exception.
  std::filesystem::copy_file(BeatsFolder + first.Name + ".bmp", base + ".bmp",
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) std::fprintf(stderr, "cannot write %s.bmp\n", base.c_str());
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_kids_tunes PROGRAM_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  // The closing slash is needed, as file names are joined straight on to these folders.
  BeatsFolder = folder + "/Kids/Beats/";
  TunesFolder = folder + "/Kids/Tunes/";
  platform::ui::ImagePictureReader pictures;
  // The reader is handed over by address, so it is a local of main and outlives all the loading.
  platform::SetPictureFileReader(&pictures);
  const std::unique_ptr<PitchLibrary> pitch =
      Soundhatch5Library_Load(folder + "/libsoundhatch5.so");
  // The unique_ptr keeps ownership and the engine gets a bare pointer, which is why it is set back
  // to null below before the library is released.
  SetPitchLibrary(pitch.get());
  DefaultBeatWave = NewWave();
  EmbedSongBeats = true;

  const StarterTune tunes[] = {
      {.Name = "Rock Beat",
       .Steps = {{.Step = 1, .Beat = "Kick Drum"},
                 {.Step = 4, .Beat = "Kick Drum"},
                 {.Step = 5, .Beat = "Snare"},
                 {.Step = 9, .Beat = "Kick Drum"},
                 {.Step = 11, .Beat = "Kick Drum"},
                 {.Step = 13, .Beat = "Snare"}}},
      {.Name = "Guitar Walk",
       .Steps = {{.Step = 1, .Beat = "G_Acoustic Guitar High"},
                 {.Step = 3, .Beat = "G_Acoustic Guitar High", .PitchShift = 2},
                 {.Step = 5, .Beat = "G_Acoustic Guitar High", .PitchShift = 4},
                 {.Step = 7, .Beat = "G_Acoustic Guitar High", .PitchShift = 5},
                 {.Step = 9, .Beat = "G_Acoustic Guitar High", .PitchShift = 7},
                 {.Step = 11, .Beat = "G_Acoustic Guitar High", .PitchShift = 5},
                 {.Step = 13, .Beat = "G_Acoustic Guitar High", .PitchShift = 4},
                 {.Step = 15, .Beat = "G_Acoustic Guitar High", .PitchShift = 2}}},
      {.Name = "Bell Song",
       .Steps = {{.Step = 1, .Beat = "Bell"},
                 {.Step = 3, .Beat = "Low Pluck"},
                 {.Step = 5, .Beat = "Bell", .PitchShift = 4},
                 {.Step = 7, .Beat = "Low Pluck"},
                 {.Step = 9, .Beat = "Bell", .PitchShift = 7},
                 {.Step = 11, .Beat = "Low Pluck"},
                 {.Step = 13, .Beat = "Bell", .PitchShift = 12},
                 {.Step = 15, .Beat = "Low Pluck", .PitchShift = -5}}},
  };
  for (const StarterTune& tune : tunes) {
    // The first failure ends the run; tunes already written stay in the folder.
    if (!WriteTune(tune)) return 1;
  }
  SetPitchLibrary(nullptr);
  return 0;
}
