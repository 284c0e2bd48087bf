// The children's composer's grabs: its main window after the start-up road (or with a song
// playing), its About box, its choosers and a message box.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kids/engine/choosers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_model.h"
#include "kids/engine/start_up.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_records.h"
#include "kids/ui/about_frm.h"
#include "kids/ui/audio_edit_frm.h"
#include "kids/ui/kids_dialogs.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/main_frm.h"
#include "kids/ui/recd_frm.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/message_sink.h"
#include "platform/ui/image_picture_reader.h"
#include "platform/ui/screen_size.h"
#include "playback/play_dll.h"
#include "tests/common/suite_variable.h"
#include "tests/kids/ui/fake_recording_libraries.h"
#include "tests/tools/window_shot/window_shot.h"

using namespace totloom;

namespace {

int Usage(const std::string& what) {
  std::fprintf(stderr,
               "usage: window_shot %s DIR OUT.png [--bin B] [--size WxH] [--tune FILE] [--song S "
               "[--play]]\n",
               what.c_str());
  return 2;
}

// Presses Play All and follows the play to "Done": each new status text printed, the window
// grabbed while the play marker shows (or at the end, when it never showed).
bool FollowPlayAll(MainFrm& window, const QString& out) {
  QString status = window.SoundStatusLbl->text();
  bool grabbed = false;
  bool saved = true;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (window.SoundStatusLbl->text() != status) {
      status = window.SoundStatusLbl->text();
      std::printf("%s\n", qPrintable(status));
      std::fflush(stdout);
    }
    if (!grabbed && window.PlayPosImg[0]->isVisible()) {
      grabbed = true;
      saved = window.grab().save(out);
    }
    if (status == "Done") QApplication::quit();
  });
  window.PlayAllBtn_Click();
  if (window.PlayPosTimer.isActive()) {
    poll.start();
    QApplication::exec();
  } else {
    std::fprintf(stderr, "window_shot: nothing plays\n");
  }
  return grabbed ? saved : window.grab().save(out);
}

// Grabs the next modal window once it shows, then closes it.
void GrabModal(const QString& out) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, out] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    timer->stop();
    timer->deleteLater();
    modal->grab().save(out);
    modal->close();
  });
  timer->start();
}

// Two seconds of a voice-like sound: a tone rising and falling under three swells.
WaveType SungWave() {
  WaveType wave = NewWave();
  wave.Length = 88200;
  wave.Left.Redim(wave.Length);
  wave.Right.Redim(wave.Length);
  for (int32_t i = 1; i <= wave.Length; ++i) {
    const double t = i / 44100.0;
    const double swell = std::pow(std::sin(M_PI * t * 1.5), 2);
    const double tone = std::sin(2 * M_PI * (220 + 40 * std::sin(3 * t)) * t);
    wave.Left[i] = int16_t(20000 * swell * tone);
    wave.Right[i] = int16_t(14000 * swell * tone);
  }
  return wave;
}

}  // namespace

int TotloomShot(const std::string& what, const ShotArgs& args) {
  if (args.size() < 2) return Usage(what);
  const std::string dir = std::filesystem::absolute(args[0]).string();
  const QString out = QString::fromStdString(args[1]);
  std::string bin = SuiteVariable("SUITE_BIN_DIR");
  int width = 860;
  int height = 584;
  std::string tune_file;
  std::string song;
  bool play = false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--play") {
      play = true;
    } else if (i + 1 == args.size()) {
      return Usage(what);
    } else if (args[i] == "--bin") {
      bin = args[++i];
    } else if (args[i] == "--tune") {
      tune_file = args[++i];
    } else if (args[i] == "--song") {
      song = args[++i];
    } else if (args[i] != "--size" ||
               std::sscanf(args[++i].c_str(), "%dx%d", &width, &height) != 2) {
      return Usage(what);
    }
  }
  if (play && (song.empty() || what != "totloom")) return Usage(what);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "window_shot";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QApplication::setApplicationName("Totloom");
  // A screen that holds the asked size.
  platform::ui::SetScreenSize(QSize(std::max(width, 1920), std::max(height, 1080)));
  platform::StderrMessageSink messages;
  platform::SetMessageSink(&messages);
  platform::ui::ImagePictureReader picture_reader;
  platform::SetPictureFileReader(&picture_reader);
  KidsPictures pictures;
  if (const platform::Outcome loaded = pictures.Load(bin + "/pictures/totloom"); !loaded) {
    std::fprintf(stderr, "window_shot: %s\n", loaded.Reason.c_str());
    return 1;
  }
  if (!platform::MakeFolderPath(dir)) {
    std::fprintf(stderr, "window_shot: cannot make %s\n", dir.c_str());
    return 1;
  }
  // The choosers show the starter tunes and beats; the tune editor and a played song the beats.
  const char* library = what == "totloom-tunes" ? "/Kids/Tunes"
                        : what == "totloom-tuneedit" || what == "totloom-beats" || play
                            ? "/Kids/Beats"
                            : nullptr;
  if (library != nullptr) {
    std::error_code error;
    std::filesystem::create_directories(dir + library, error);
    std::filesystem::copy(bin + library, dir + library,
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive,
                          error);
  }
  // The window opens at the asked size, in the normal state.
  AppPath = dir;
  AppName = "totloom";
  WriteSetting("MainWindow", "Size",
               std::to_string(width * 15) + "," + std::to_string(height * 15));
  WriteSetting("MainWindow", "Position", "0,0");
  WriteSetting("MainWindow", "WindowState", "0");

  MainFrm window(pictures);
  KidsDialogs dialogs(&window, pictures);
  SetMainWindowView(&window);
  SetDialogsView(&dialogs);
  // A play sounds through the sound library of the programs' folder.
  std::unique_ptr<playback::SoundSlotLibrary> sound_library;
  if (play) {
    sound_library = playback::SoundSlotLibrary_Load(bin + "/libsoundhatch4.so");
    playback::PlayDll = std::make_unique<playback::PlayDllClass>(KidsLoopSource(), *sound_library);
  }
  if (!Main(dir, "totloom")) return 1;
  if (!song.empty()) {
    if (!totloom::OpenSaveClass().Load_Song(song)) return 1;
    CurSong.Title = std::filesystem::path(song).stem().string();
    window.DrawTracksAll();
    window.UpdateTempoSliderValue();
    window.UpdateSongTitle();
  }
  bool saved = true;
  if (play) {
    saved = FollowPlayAll(window, out);
  } else if (what == "totloom") {
    saved = window.grab().save(out);
  } else if (what == "totloom-about") {
    About_Frm about(&window);
    GrabModal(out);
    about.exec();
  } else if (what == "totloom-tunes") {
    GrabModal(out);
    std::string name = "Rock Beat";
    ChooseTune(name);
  } else if (what == "totloom-audioedit") {
    // The editor on a recording with a stretch of it selected.
    CurSong.Tracks[1].Kind = kAudioTrack;
    CurSong.Tracks[1].Audio = SungWave();
    AudioEditFrm editor(&window, pictures);
    editor.UpdateFormWithCurrentTrack(1);
    editor.WavePicMouseDown(120);
    editor.WavePicMouseUp(230);
    editor.show();
    saved = editor.grab().save(out);
  } else if (what == "totloom-tuneedit") {
    // The tune of the file with the beats it names, or a new tune.
    TunOpnSavClass tunes;
    InitTune(LoadedTune);
    if (!tune_file.empty() && !tunes.Load_Tune(tune_file, 0)) return 1;
    EditedTune = LoadedTune;
    GrabModal(out);
    dialogs.EditTune(" Edit Tune", false);
  } else if (what == "totloom-beats") {
    GrabModal(out);
    std::string name;
    ChooseBeat(name);
  } else if (what == "totloom-record") {
    // Twenty seconds into a recording, the child singing loudly on the left.
    FakeCapture capture;
    FakeMixer mixer;
    mixer.Sources = {{.Name = "Microphone", .Volume = 45000}, {.Name = "Line In", .Volume = 0}};
    mixer.Selected = 0;
    Recd_Frm recorder(&window, pictures);
    recorder.InitilizeForm();
    recorder.InitilizeDriver();
    recorder.StartCapture();
    capture.State = 2;
    capture.Mark = 1;
    capture.Blocks = 100;
    capture.LeftLevel = 26000;
    capture.RightLevel = 18000;
    recorder.PollCapture();
    recorder.show();
    saved = recorder.grab().save(out);
  } else if (what.starts_with("totloom-songs") || what == "totloom-title") {
    // A few saved songs to list; the chooser or the title dialog grabbed as its button opens it.
    for (const char* song : {"Birthday", "Drums", "Rain on the roof"}) {
      std::ofstream(SongsFolder + song + ".QvSng") << song;
    }
    GrabModal(out);
    if (what == "totloom-songs-open") window.OpenBtn_Click();
    if (what == "totloom-songs-save") window.SaveBtn_Click();
    if (what == "totloom-title") window.SongTitleChgBtn_Click();
  } else {
    GrabModal(out);
    ShowMessage("Please paint on the track.", "Use the paint button and draw on the track.", "");
  }
  if (play) {
    SetSoundDriver(false);
    ReleasePlayer();
  }
  SetDialogsView(nullptr);
  SetMainWindowView(nullptr);
  platform::SetPictureFileReader(nullptr);
  platform::SetMessageSink(nullptr);
  if (!saved) std::fprintf(stderr, "window_shot: cannot write %s\n", args[1].c_str());
  return saved ? 0 : 1;
}
