// What the music-cycle editor's window tests share.
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

#include <cstdio>
#include <cstdlib>

#include "composer/cycle_editor/editor_settings.h"
#include "composer/engine/local_mixer.h"
#include "composer/skin/image_process_frm.h"
#include "mixer_server/mixer_interface.h"
#include "platform/ini_file.h"
#include "platform/ui/screen_size.h"
#include "tests/common/suite_variable.h"

using namespace platform::localserver;
using namespace blendrick;

Value SourceWaveLog::Invoke(int32_t member, ArgList& args) {
  // Thrown before anything is recorded, so a failed call leaves SentTracks as it was.
  if (Gone) throw AppError(462, "The mixing server has gone");
  // The member is tested first, since the arguments can be read as integers only for the call that
  // has them in that layout. The second argument is the track number.
  if (member == MemberNumber<kMixerMembers, &MixerInterface::InjectTrackData>() &&
      std::get<int32_t>(args[0].Val) == MixTask_SourceWav) {
    SentTracks.push_back(std::get<int32_t>(args[1].Val));
  }
  return Value();
}

TuneType TestTune(std::vector<int32_t> block_ticks, int32_t ticks, int32_t steps) {
  TuneType tune;
  tune.TicksPerCycle = ticks;
  tune.StepsPerCycle = steps;
  tune.Repeats = 1;
  tune.Volume = 100;
  tune.TrimHeight = 100;
  tune.ChangeStamp = 7;
  tune.Blocks.Redim(static_cast<int64_t>(block_ticks.size()));
  for (size_t i = 0; i < block_ticks.size(); ++i) {
    // The vector's first tick goes to block 1. Blocks get stamp 3 and the pattern 7, so the two
    // can be told apart.
    tune.Blocks[static_cast<int64_t>(i + 1)] =
        NoteType{.StartTick = block_ticks[i], .Volume = 100, .TrimHeight = 100, .ChangeStamp = 3};
  }
  tune.BlockCount = static_cast<int32_t>(block_ticks.size());
  // An empty pattern has no current block, shown by 0.
  tune.CurBlock = tune.BlockCount > 0 ? 1 : 0;
  tune.Steps.Redim(steps);
  for (int32_t k = 1; k <= steps; ++k) {
    // For a step, StartTick is the on flag: odd steps are on and even ones off, which makes eight
    // of the default 16.
    tune.Steps[k] = NoteType{.StartTick = k % 2, .Volume = 100, .TrimHeight = 100};
  }
  tune.StepCount = steps;
  tune.CurStep = 1;
  return tune;
}

void CycleEditorTest::SetUp() {
  // Settings left by an earlier test must be gone before the editor is loaded; Form() loads it
  // later, so a test can still write its own first.
  std::remove(AppIniPath().c_str());
  ui::SetScreenSize(QSize(1280, 1024));
  ImageProcessFrm::Load(32, SuiteVariable("SUITE_BIN_DIR") + "/skin");
  Song = SongType{};
  // The values agree with each other: 3.0 s over 200 ticks is 0.015 s a tick.
  Song.CycleTime = 3.0f;
  Song.TicksPerCycle = 200;
  Song.TickTime = 0.015f;
  Song.TempoTickTime = 0.015f;
  Song.Tempo = 100;
  UseTrack(TrackKind_BarCycle, {TestTune({0, 4})});
  SongChanged = false;
  mixer_ = std::make_shared<SourceWaveLog>();
  // The client shares the log with the fixture, which keeps its pointer to read what was sent.
  LocalMixer = std::make_unique<LocalMixerClass>(mixer_);
}

void CycleEditorTest::TearDown() {
  // The window goes first, while the mixing client and the skin images are still there.
  form_.reset();
  LocalMixer.reset();
  ImageProcessFrm::Unload();
  ui::SetScreenSize(std::nullopt);
}

// Replaces all the song's tracks by this one. A window already loaded is not refilled, so tests
// call FillUpForm afterwards.
void CycleEditorTest::UseTrack(uint8_t kind, std::vector<TuneType> tunes, std::string name) {
  Song.Tracks.Redim(1);
  Song.TrackCount = 1;
  Song.CurTrack = 1;
  TrackType& track = Song.Tracks[1];
  track.Kind = kind;
  track.Name = std::move(name);
  track.Tunes.Redim(static_cast<int64_t>(tunes.size()));
  for (size_t i = 0; i < tunes.size(); ++i) track.Tunes[static_cast<int64_t>(i + 1)] = tunes[i];
  track.TuneCount = static_cast<int32_t>(tunes.size());
  track.CurTune = 1;
  // A known starting stamp lets tests count changes: 42 later means two.
  track.ChangeStamp2 = 40;
}

TrackSrcFrm& CycleEditorTest::Form() {
  if (!form_) {
    form_ = std::make_unique<TrackSrcFrm>(SuiteVariable("SUITE_BIN_DIR") + "/pictures/TrackSrcFrm");
  }
  return *form_;
}

std::string CycleEditorTest::Setting(const std::string& key) {
  return ReadAppIni(kTrkSrcSection, key, "(none)");
}
