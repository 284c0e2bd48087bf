// kidstool's start, play and render: the start-up road with printing views, playing a file,
// and a song built in code rendered to a file.
#include "tests/tools/kidstool/kidstool_song.h"

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "kids/engine/kids_views.h"
#include "kids/engine/pitch_shift.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/render.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_model.h"
#include "kids/engine/start_up.h"
#include "kids/engine/wave_files.h"
#include "kids/engine/wave_records.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"
#include "playback/sound_slot_library.h"

using namespace totloom;

namespace {

// Prints every call of the main window on a line.
class PrintingMainWindow final : public MainWindowView {
 public:
  void Show() override { Line("Show"); }
  void DrawTracksAll() override { Line("DrawTracksAll"); }
  void UpdateTempoSliderValue() override { Line("UpdateTempoSliderValue"); }
  void UpdateSongTitle() override { Line("UpdateSongTitle"); }
  void Refresh() override { Line("Refresh"); }
  void ShowHelpClue(const std::string& text) override { Line("HelpClue: " + text); }
  void ShowSoundStatus(const std::string& text, BgrColor color) override {
    // The colour is printed only when it is not 0, so plain status lines stay short.
    Line("SoundStatus: " + text + (color == 0 ? "" : " (colour " + std::to_string(color) + ")"));
  }
  void EnablePlayPosTimer() override { Line("PlayPosTimer"); }
  void ShowBusyPicture(bool visible) override { Line(visible ? "Busy: on" : "Busy: off"); }
  int32_t WindowToken() override { return 1; }
  void LoadTuneFiles() override { Line("LoadTuneFiles"); }

 private:
  static void Line(const std::string& text) { std::printf("%s\n", text.c_str()); }
};

}  // namespace

// The result owns the loaded libraries, while the player and the pitch setting are handed only a
// reference and a raw pointer into it. A caller must therefore keep the result in a local for as
// long as it plays or renders. Without --bin both pointers are null and the folder settings stay
// as they were.
Libraries UseLibraries(const KidsArgs& args) {
  Libraries libraries;
  if (!args.Has("bin")) return libraries;
  const std::string bin = args.Text("bin");
  BeatsFolder = bin + "/Kids/Beats/";
  TunesFolder = bin + "/Kids/Tunes/";
  StarsFolder = bin + "/Kids/Stars/";
  libraries.Slots = playback::SoundSlotLibrary_Load(bin + "/libsoundhatch4.so");
  playback::PlayDll = std::make_unique<playback::PlayDllClass>(KidsLoopSource(), *libraries.Slots);
  libraries.Pitch = Soundhatch5Library_Load(bin + "/libsoundhatch5.so");
  SetPitchLibrary(libraries.Pitch.get());
  return libraries;
}

namespace {

// "1-16,20,30-40" painted on the track's cells; false for a malformed list.
bool PaintCells(KidsTrackType& track, const std::string& ranges) {
  // Walks the text by the character counts %n reports. For "1-16,20" the first scan reads 1 and
  // moves to index 1, the dash branch reads 16 and moves to 4, the comma moves to 5, and 20 ends
  // the list at 7. An empty list paints nothing and counts as well formed.
  size_t at = 0;
  while (at < ranges.size()) {
    int from = 0, to = 0, used = 0;
    if (std::sscanf(ranges.c_str() + at, "%d%n", &from, &used) != 1) return false;
    at += static_cast<size_t>(used);
    to = from;
    if (at < ranges.size() && ranges[at] == '-') {
      if (std::sscanf(ranges.c_str() + at + 1, "%d%n", &to, &used) != 1) return false;
      at += static_cast<size_t>(used) + 1;
    }
    // Checked before painting, so the cell index stays within 1..CellCount. Ranges painted before
    // a bad one stay painted; the callers end the tool on false.
    if (from < 1 || to > CurSong.CellCount || from > to) return false;
    for (int c = from; c <= to; ++c) track.Cells[c] = kCellPainted;
    if (at < ranges.size() && ranges[at] == ',') ++at;
  }
  return true;
}

// The song of render's options: one music track of one beat, and an audio track.
bool BuildSong(const KidsArgs& args) {
  // Works on the song NewSong has just made: tracks 1 and 2 are used here without being sized, so
  // Render calls NewSong first.
  CurSong.Tempo = static_cast<int32_t>(args.Number("tempo", 320));
  CurSong.BeatCount = 1;
  CurSong.Beats.Redim(1);
  CurSong.Beats[1] =
      BeatType{.Name = "beat", .Wave = LoadWaveFile(args.Text("beat"), false), .Loaded = true};
  // A beat without samples makes render end with status 1 before any track is filled in.
  if (CurSong.Beats[1].Wave.Length < 1) return false;

  KidsTrackType& music = CurSong.Tracks[1];
  KidsTuneType& tune = music.Tune;
  tune.StepCount = static_cast<int32_t>(args.Number("steps", 16));
  // The range is checked before the steps are sized from it.
  if (tune.StepCount < 1 || tune.StepCount > 64) UsageError("--steps 1..64");
  tune.Steps.Redim(tune.StepCount);
  const std::string on = args.Text("on", "1");
  for (int32_t s = 1; s <= tune.StepCount; ++s) {
    KidsStepType& step = tune.Steps[s] = NewStep();
    // The commas on both ends make the search match whole numbers only: with "11,3" the key is
    // ",11,3,", which holds ",11," but not ",1,", so step 1 stays off.
    const std::string key = "," + on + ",";
    step.On = on == "all" || key.find("," + std::to_string(s) + ",") != std::string::npos;
    // Every step plays the one beat loaded above, by its 1-based number in the song's list.
    step.BeatNo = 1;
    step.PitchShift = static_cast<int32_t>(args.Number("pitch", 0));
    step.Duration = static_cast<int32_t>(args.Number("duration", 100));
    step.Volume = static_cast<int32_t>(args.Number("volume", 100));
  }
  if (!PaintCells(music, args.Text("cells", "1"))) UsageError("--cells");
  if (args.Has("audio")) {
    KidsTrackType& audio = CurSong.Tracks[2];
    audio.Kind = kAudioTrack;
    audio.Audio = LoadWaveFile(args.Text("audio"), false);
    if (!PaintCells(audio, args.Text("audio-cells", "1"))) UsageError("--audio-cells");
  }
  return true;
}

}  // namespace

// The order at the end matters: the sound driver is turned off and the player released while the
// slot library it was built on is still loaded, and the view is unset before the local window goes
// away. The libraries are declared first, so they are destroyed last.
int Start(const KidsArgs& args) {
  if (args.Paths.size() != 1) UsageError("kidstool start DIR [--bin DIR]");
  const Libraries libraries = UseLibraries(args);
  PrintingMainWindow window;
  SetMainWindowView(&window);
  const bool started = Main(args.Paths[0], "totloom");
  SetSoundDriver(false);
  ReleasePlayer();
  SetMainWindowView(nullptr);
  return started ? 0 : 1;
}

int Play(const KidsArgs& args) {
  if (args.Paths.size() != 1) UsageError("kidstool play IN.wav [--lead-in S] [--bin DIR]");
  const Libraries libraries = UseLibraries(args);
  const WaveType wave = LoadWaveFile(args.Paths[0], false);
  if (wave.Length < 1) return 1;
  SetSoundDriver(true);
  PlayWaveWithLeadIn(wave, static_cast<float>(args.Number("lead-in", 0)), "Playing", false);
  // Noted before the wait, because afterwards the state is stopped whether or not playing ever
  // began.
  const bool started = playback::PlayState != playback::kPlayStopped;
  while (playback::PlayState != playback::kPlayStopped) {
    // The loop asks the player to update its position every 20 ms and ends once the play state
    // reads stopped.
    playback::PlayDll->UpdatePlayPosition();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  SetSoundDriver(false);
  ReleasePlayer();
  return started ? 0 : 1;
}

int Render(const KidsArgs& args) {
  // Option values are not paths, so "--beat B.wav OUT.wav" leaves one path and "SONG.QvSng
  // OUT.wav" leaves two. Mixed forms, such as two paths with --beat, get the usage text. In both
  // accepted forms the output is the last path.
  const bool from_file = args.Paths.size() == 2 && !args.Has("beat");
  if (!from_file && (args.Paths.size() != 1 || !args.Has("beat"))) {
    UsageError(
        "kidstool render --beat B.wav [--steps N] [--on LIST|all] [--pitch P] [--duration D] "
        "[--volume V] [--tempo T] [--cells RANGES] [--audio A.wav --audio-cells RANGES] "
        "[--bin DIR] OUT.wav | kidstool render SONG.QvSng OUT.wav [--bin DIR]");
  }
  const Libraries libraries = UseLibraries(args);
  DefaultBeatWave = NewWave();
  NewSong();
  if (from_file && !OpenSaveClass().Load_Song(args.Paths[0])) return 1;
  if (!from_file && !BuildSong(args)) return 1;
  RenderSong();
  std::printf("SongFirstCell=%d Length=%d\n", SongFirstCell, CurSong.SongWave.Length);
  // The pitch setting is a raw pointer, so it is cleared before the local libraries are destroyed.
  SetPitchLibrary(nullptr);
  // An empty rendering is not saved and gives status 1, as a failed save does.
  return CurSong.SongWave.Length > 0 && SaveWaveFile(CurSong.SongWave, args.Paths.back()) ? 0 : 1;
}
