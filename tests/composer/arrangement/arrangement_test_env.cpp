// The arrangement window tests' shared setting.
#include "tests/composer/arrangement/arrangement_test_env.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSize>

#include "composer/arrangement/design_pictures.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/ruler_steps.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/slider.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/member_table.h"
#include "platform/ui/screen_size.h"
#include "tests/composer/skin/skin_test_store.h"

namespace songloom {

// Stands in for the mixing server, the user's mouse and the input box answers, and sets up the
// song and window the arrangement tests work on. The fixture's constructor gives the global
// LocalMixer a TaskRecorder, so tasks sent by the code under test end up in lists a test can read.
// MakeSong fills the global Song, and Open then builds the window and refreshes it from the
// current state. Song, LocalMixer and the installed main window are shared globals, so their
// setting up and taking down must stay paired.
platform::localserver::Value TaskRecorder::Invoke(int32_t member,
                                                  platform::localserver::ArgList& args) {
  using namespace platform::localserver;
  // Checked first, so a call that fails is not recorded as sent.
  if (Gone) throw platform::AppError(462, "The mixing server has gone");
  if (member ==
      MemberNumber<blendrick::kMixerMembers, &blendrick::MixerInterface::InjectTrackData>()) {
    const int32_t task = std::get<int32_t>(args[0].Val);
    Tasks.push_back(task);
    // The second argument is read as a track only for this task; other tasks are kept by number
    // alone.
    if (task == blendrick::MixTask_TrackData) DataTracks.push_back(std::get<int32_t>(args[1].Val));
  }
  return {};
}

platform::localserver::Value StatusServer::Invoke(int32_t member, platform::localserver::ArgList&) {
  using namespace platform::localserver;
  // Throws a copy, so Failure stays set and later calls fail too.
  if (Failure) throw *Failure;
  if (member ==
      MemberNumber<blendrick::kMixerMembers, &blendrick::MixerInterface::WorkingStatusGet>()) {
    return Value{Status};
  }
  return {};
}

void DragSliderThumb(Slider* slider, const std::vector<QPointF>& offsets,
                     const std::function<void()>& after_move) {
  QWidget* thumb = slider->Thumb;
  // Offsets count from the thumb's place at the press, whatever whole pixel it is drawn at.
  const QPointF start = slider->ThumbRect().topLeft();
  // Mouse positions count from the thumb, which moves during the drag, so its current place is
  // taken off each time. With a start of 20.4 and the thumb now drawn at 25, an offset of 10 is
  // sent as 3 + 10 + 20.4 - 25 = 8.4.
  const auto at = [&](QPointF by) { return QPointF(3, 3) + by + start - QPointF(thumb->pos()); };
  SendMouse(thumb, QEvent::MouseButtonPress, at({0, 0}));
  for (QPointF by : offsets) {
    SendMouse(thumb, QEvent::MouseMove, at(by));
    if (after_move) after_move();
  }
  // Needs at least one offset, as the release happens at the last.
  SendMouse(thumb, QEvent::MouseButtonRelease, at(offsets.back()));
}

std::vector<QPointF> SliderSteps(QPointF by) {
  std::vector<QPointF> steps;
  // For a way of 50 the steps are 5, 10 and so on up to 50; each counts from the press, not from
  // the step before.
  for (int step = 1; step <= 10; ++step) steps.push_back(by * step / 10.0);
  return steps;
}

ScriptedAnswers::ScriptedAnswers() {
  platform::ui::SetInputBoxAnswerer([this](const platform::ui::InputBoxRequest& request) {
    Asked.push_back(request);
    if (Answers.empty()) return std::optional<std::string>();
    std::optional<std::string> answer = Answers.front();
    Answers.pop_front();
    return answer;
  });
}

// The installed function holds this object's address, so it must be taken out before the object
// goes.
ScriptedAnswers::~ScriptedAnswers() {
  platform::ui::SetInputBoxAnswerer({});
}

void MakeSong(int32_t Tracks, int32_t CycleTicks, const std::vector<int32_t>& Positions,
              int32_t TotalTicks) {
  Song = SongType{};
  Song.TrackCount = static_cast<int16_t>(Tracks);
  Song.Tracks.Redim(Tracks);
  Song.TickTime = 0.01f;
  Song.TempoTickTime = 0.01f;
  Song.Tempo = 100;
  Song.TicksPerCycle = 200;
  Song.TotalTicks = TotalTicks;
  Song.CurTrack = Tracks > 0 ? 1 : 0;
  for (int32_t t = 1; t <= Tracks; ++t) {
    TrackType& track = Song.Tracks[t];
    track.Name = "Track " + std::to_string(t);
    track.Active = 1;
    track.Volume = 100;
    track.LengthTicks = CycleTicks;
    track.PlayPosCount = static_cast<int32_t>(Positions.size());
    track.PlayPos.Redim(track.PlayPosCount);
    // Element 0 is filled as well, but the given positions start at 1 and PlayPosCount leaves it
    // out.
    track.PlayPos[0] = {.PosTicks = 0, .Volume = 100, .Side = 0};
    for (int32_t p = 1; p <= track.PlayPosCount; ++p) {
      // The side runs 0, 100, -100 and repeats, so neighbouring positions differ.
      track.PlayPos[p] = {.PosTicks = Positions[p - 1], .Volume = 100, .Side = (p % 3 - 1) * 100};
    }
    track.PicDrawn = true;
  }
}

ArrangementTest::ArrangementTest() {
  platform::ui::SetScreenSize(QSize(1000, 800));
  LoadTestStore();
  BuildRulerStepTable();
  WaveColors_Read();
  InstallMotherWindow(&mother);
  SongChanged = false;
  LocalMixer = std::make_unique<LocalMixerClass>(tasks);
}

ArrangementTest::~ArrangementTest() {
  // The window goes first, while the mixer and the main window it may use are still in place.
  window.reset();
  LocalMixer.reset();
  InstallMotherWindow(nullptr);
  platform::ui::SetScreenSize(std::nullopt);
}

TracksFrm& ArrangementTest::Open(int Width, int Height) {
  window = std::make_unique<TracksFrm>(TracksPictureFolder());
  window->SetShell(&shell);
  window->resize(Width, Height);
  window->show();
  QApplication::processEvents();
  // Runs after the events of showing and resizing are handled; the second round handles what the
  // refresh itself queued.
  RefreshComposerWindows();
  QApplication::processEvents();
  return *window;
}

void ArrangementTest::Grab(const std::string& name) {
  window->grab().save(
      QDir::temp().filePath(QString::fromStdString("arrangement_" + name + ".png")));
}

}  // namespace songloom
