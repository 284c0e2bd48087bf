// Dumping and making tune files.
#include "tests/tools/kidstool/kidstool_tune.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "kids/engine/pitch_shift.h"
#include "kids/engine/process_values.h"
#include "kids/engine/render.h"
#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_records.h"

using namespace totloom;

int TuneDump(const KidsArgs& args) {
  if (args.Paths.size() != 1) UsageError("kidstool tune-dump FILE [--level L]");
  TunOpnSavClass files;
  // The loaded tune arrives in the global LoadedTune, which is read only after loading succeeded.
  if (!files.Load_Tune(args.Paths[0], static_cast<int32_t>(args.Number("level", 0)))) return 1;
  const KidsTuneType& tune = LoadedTune;
  std::printf("Name=%s\nCreatedBy=%s\nStepCount=%d\nTuneWaveReady=%d\n", tune.Name.c_str(),
              tune.CreatedBy.c_str(), tune.StepCount, tune.TuneWaveReady ? 1 : 0);
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    const KidsStepType& step = tune.Steps[s];
    // A tune's step carries its beat itself, so the beat's name is printed here where song-dump
    // prints a number.
    std::printf("Step %d: On=%d PitchShift=%d Duration=%d Volume=%d Beat=%s\n", s, step.On,
                step.PitchShift, step.Duration, step.Volume, step.Beat.Name.c_str());
  }
  return 0;
}

int TuneDemo(const KidsArgs& args) {
  if (args.Paths.size() != 1) UsageError("kidstool tune-demo OUT.QvTun [--outside] [--bin DIR]");
  // Declared at function level so that the library outlives the rendering that uses it through the
  // raw pointer.
  std::unique_ptr<PitchLibrary> pitch;
  if (args.Has("bin")) {
    pitch = Soundhatch5Library_Load(args.Text("bin") + "/libsoundhatch5.so");
    SetPitchLibrary(pitch.get());
  }
  EmbedSongBeats = !args.Has("outside");
  DefaultBeatWave = NewWave();
  NewSong();
  InitTune(LoadedTune);
  LoadedTune.Name = "Demo";
  LoadedTune.CreatedBy = "kidstool";
  const char* names[] = {"Low", "Mid", "High"};
  for (int32_t b = 0; b < 3; ++b) {
    WaveType wave = NewWave();
    const int32_t length = 4410;
    wave.Length = length;
    wave.Left.Redim(length);
    wave.Right.Redim(length);
    for (int32_t i = 1; i <= length; ++i) {
      const auto value =
          static_cast<Sample>(std::sin(i * 0.03 * (b + 1)) * 12000 * (length - i) / length);
      wave.Left[i] = value;
      wave.Right[i] = value;
    }
    // Low goes on steps 1 and 13, Mid on 5 and High on 9, since adding 12 to 5 or 9 passes 16.
    for (int32_t s = 1 + b * 4; s <= 16; s += 12) {
      KidsStepType& step = LoadedTune.Steps[s];
      step.On = 1;
      step.Beat = BeatType{.Name = names[b], .Wave = wave, .Picture = BlankPic, .Loaded = true};
    }
  }
  // Rendered before saving, so that the tune's wave is there for the file to take in.
  RenderTune(LoadedTune);
  TunOpnSavClass files;
  const Outcome saved = files.Save_Tune(args.Paths[0]);
  SetPitchLibrary(nullptr);
  if (!saved) std::fprintf(stderr, "%s\n", saved.Reason.c_str());
  return saved ? 0 : 1;
}
