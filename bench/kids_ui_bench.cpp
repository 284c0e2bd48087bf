// The children's main window's hot paths: a resize with its layout and grid, a full grid
// redraw of painted tracks, one drag step, one play-marker tick, the raised tune picture, and
// how soon Play All sounds a painted two-minute song (goals: 6 s to render it, 0.1 s rendered),
// and a long tune on a beat of the child's own, saved and opened again, exported as a WAVE file
// and played with Play All (goal: each at most 3 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <cstdlib>

#include "bench/kids_bench_tune.h"
#include "kids/engine/beats.h"
#include "kids/engine/pitch_shift.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_model.h"
#include "kids/engine/start_up.h"
#include "kids/engine/wave_records.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/main_frm.h"
#include "kids/ui/raised_tune_picture.h"
#include "kids/ui/song_sel_frm.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/ui/file_dialog.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"

using namespace totloom;

namespace {

// One window over a song of twelve painted tracks, made once.
struct Bench {
  Bench() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = new QApplication(argc, argv);
    AppPath = platform::PrivateTempFolder();
    AppName = "totloom_bench";
    pictures.Load(std::string(SUITE_BIN_DIR) + "/pictures/totloom");
    NewSong();
    CurSong.TrackCount = 12;
    CurSong.Tracks.RedimPreserve(12);
    for (int32_t t = 1; t <= 12; ++t) {
      InitTrack(t);
      for (int32_t c = 1; c <= 640; ++c) {
        if (c % 40 < 25) CurSong.Tracks[t].Cells[c] = kCellPainted;
      }
    }
    window = new MainFrm(pictures);
    window->Show();
    window->showNormal();
    window->resize(1920, 1080);
  }
  int argc = 1;
  char name[8] = "bench";
  char* argv[2] = {name, nullptr};
  QApplication* app;
  KidsPictures pictures;
  MainFrm* window;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void BM_ResizeAt1920(benchmark::State& state) {
  Bench& bench = Shared();
  bool wide = false;
  for (auto _ : state) {
    bench.window->resize(wide ? 1920 : 1900, 1080);
    bench.window->repaint();
    wide = !wide;
  }
}
BENCHMARK(BM_ResizeAt1920)->Unit(benchmark::kMillisecond);

void BM_DrawTracksAll(benchmark::State& state) {
  Bench& bench = Shared();
  for (auto _ : state) bench.window->DrawTracksAll();
}
BENCHMARK(BM_DrawTracksAll)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
  Bench& bench = Shared();
  QWidget* grid = bench.window->TrackPic;
  bench.window->Painting = true;
  bench.window->PaintTrackNo = 1;
  bench.window->PaintStartCell = 2;
  bench.window->PaintDownY = 40;
  bench.window->CurrentTool = 1;
  int32_t tool = 1;
  for (auto _ : state) {
    // Alternate brush and eraser so each step changes the cells.
    tool = 3 - tool;
    bench.window->CurrentTool = tool;
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), QPointF(60, 40), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    grid->repaint();
  }
  bench.window->Painting = false;
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_PlayMarkerTick(benchmark::State& state) {
  Bench& bench = Shared();
  for (auto _ : state) {
    bench.window->PlayPosTimer_Tick();
    bench.window->PlayPosImg[0]->repaint();
  }
}
BENCHMARK(BM_PlayMarkerTick)->Unit(benchmark::kMicrosecond);

void BM_MakeRaisedTunePicture(benchmark::State& state) {
  KidsTuneType tune;
  InitTune(tune);
  for (auto _ : state) benchmark::DoNotOptimize(MakeRaisedTunePicture(tune));
}
BENCHMARK(BM_MakeRaisedTunePicture)->Unit(benchmark::kMicrosecond);

// Six tracks painted over all 640 cells (two minutes at 100 %), each with a named tune of four
// steps on that sound the default beat at their own pitch, played on the dummy sound back end.
void PaintTwoMinuteSong() {
  MakeDefaultBeat();
  NewSong();
  CurSong.TrackCount = 6;
  CurSong.Tracks.RedimPreserve(6);
  for (int32_t t = 1; t <= 6; ++t) {
    InitTrack(t);
    KidsTrackType& track = CurSong.Tracks[t];
    track.Tune.Name = "Tune " + std::to_string(t);
    for (int32_t s = t; s <= 16; s += 4) {
      track.Tune.Steps[s].On = 1;
      track.Tune.Steps[s].PitchShift = t - 3;
    }
    for (int32_t c = 1; c <= 640; ++c) track.Cells[c] = kCellPainted;
  }
  // The sound and pitch libraries of the programs' folder, set up once (a tick before may have
  // made a player of its own).
  static std::unique_ptr<playback::SoundSlotLibrary> library;
  if (library != nullptr) return;
  library = playback::SoundSlotLibrary_Load(std::string(SUITE_BIN_DIR) + "/libsoundhatch4.so");
  static std::unique_ptr<PitchLibrary> pitch =
      Soundhatch5Library_Load(std::string(SUITE_BIN_DIR) + "/libsoundhatch5.so");
  SetPitchLibrary(pitch.get());
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  playback::PlayDll = std::make_unique<playback::PlayDllClass>(KidsLoopSource(), *library);
  SetSoundDriver(true);
}

// Presses Play All, timed; false, with the benchmark failed, when nothing plays.
bool PlaysAll(benchmark::State& state, MainFrm& window) {
  state.ResumeTiming();
  window.PlayAllBtn_Click();
  if (playback::PlayState == playback::kPlayPlaying) return true;
  state.SkipWithError("nothing plays");
  return false;
}

void PressPlayAll(benchmark::State& state, bool rendered) {
  Bench& bench = Shared();
  PaintTwoMinuteSong();
  bench.window->PlayAllBtn_Click();
  for (auto _ : state) {
    state.PauseTiming();
    StopPlay();
    if (!rendered) {
      CurSong.SongWaveReady = false;
      for (int32_t t = 1; t <= CurSong.TrackCount; ++t) {
        CurSong.Tracks[t].TrackWaveReady = false;
        CurSong.Tracks[t].Tune.TuneWaveReady = false;
      }
    }
    if (!PlaysAll(state, *bench.window)) break;
  }
  StopPlay();
}

void BM_PlayAllCold(benchmark::State& state) {
  PressPlayAll(state, false);
}
BENCHMARK(BM_PlayAllCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlayAllRendered(benchmark::State& state) {
  PressPlayAll(state, true);
}
BENCHMARK(BM_PlayAllRendered)->Unit(benchmark::kMillisecond);

// The tune editor's 64 steps on the child's beat, no two alike in pitch, duration or volume,
// put on a track painted for 20 s, saved once; then, for each pass, the song opened again.
void ReopenLongTuneSong() {
  static const std::string path = [] {
    PaintTwoMinuteSong();
    BeatsFolder = AppPath + "/long_tune_beats/";  // empty: the song holds its beat
    SongsFolder = AppPath + "/long_tune_songs/";
    platform::MakeFolderPath(SongsFolder);
    NewSong();
    KidsTuneType tune;
    InitTune(tune);
    tune.Name = "Long";
    tune.StepCount = 64;
    tune.Steps.Redim(64);
    const BeatType beat{
        .Name = "mine", .FileStamp = "12/18/2026,06:00:00", .Wave = VoiceBeat(3), .Loaded = true};
    for (int32_t s = 1; s <= 64; ++s) {
      KidsStepType& step = tune.Steps[s] = NewStep();
      step.On = 1;
      step.Beat = beat;
      SetLongTuneStep(step, s);
    }
    StoreTuneBeats(CurSong, tune);
    CurSong.Tracks[1].Tune = tune;
    for (int32_t c = 1; c <= 107; ++c) CurSong.Tracks[1].Cells[c] = kCellPainted;
    const std::string file = SongsFolder + "Long.QvSng";
    OpenSaveClass().Save_Song(file);
    return file;
  }();
  OpenSaveClass().Load_Song(path);
  CurSong.Title = "Long";
}

void BM_ExportLongTuneReopened(benchmark::State& state) {
  Bench& bench = Shared();
  const std::string out = AppPath + "/long_tune.wav";
  platform::ui::SetFileDialogAnswerer(
      [&](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(out); });
  for (auto _ : state) {
    state.PauseTiming();
    ReopenLongTuneSong();
    SongSelFrm chooser(bench.window);
    chooser.InitilizeThisWindow(kSaveMode);
    state.ResumeTiming();
    chooser.SavWavBtn->click();
    state.PauseTiming();
    if (!CurSong.SongWaveReady || CurSong.SongWave.Length < 1) {
      state.SkipWithError("nothing exported");
      break;
    }
    state.ResumeTiming();
  }
  platform::ui::SetFileDialogAnswerer(nullptr);
}
BENCHMARK(BM_ExportLongTuneReopened)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PlayAllLongTuneReopened(benchmark::State& state) {
  Bench& bench = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    StopPlay();
    ReopenLongTuneSong();
    if (!PlaysAll(state, *bench.window)) break;
  }
  StopPlay();
}
BENCHMARK(BM_PlayAllLongTuneReopened)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
