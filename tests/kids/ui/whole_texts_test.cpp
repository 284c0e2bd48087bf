// Every window and box of the children's composer shows each of its texts whole, in the
// children's face, as a child meets it: the main window, the dialogs, the choosers with and
// without a selection, and the small boxes as their callers fill them. Each is checked in the
// face installed here and in DejaVu Sans, which stands for the wider faces another machine may
// have ("Comic Sans MS" itself, or a general sans-serif face where neither comic face is).
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "kids/engine/file_helpers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/picture.h"
#include "kids/engine/process_values.h"
#include "kids/engine/song_file.h"
#include "kids/engine/song_model.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_files.h"
#include "kids/ui/about_frm.h"
#include "kids/ui/audio_edit_frm.h"
#include "kids/ui/beat_sel_frm.h"
#include "kids/ui/kids_boxes.h"
#include "kids/ui/kids_dialogs.h"
#include "kids/ui/kids_font.h"
#include "kids/ui/recd_frm.h"
#include "kids/ui/song_sel_frm.h"
#include "kids/ui/song_title_frm.h"
#include "kids/ui/tune_edit_frm.h"
#include "kids/ui/tune_library.h"
#include "kids/ui/tune_name_frm.h"
#include "kids/ui/tune_sel_frm.h"
#include "platform/folder_path.h"
#include "platform/picture_file.h"
#include "platform/ui/image_picture_reader.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/ui/fake_recording_libraries.h"
#include "tests/kids/ui/kids_ui_test_env.h"
#include "tests/platform/ui/whole_texts.h"

using namespace totloom;

namespace {

class WholeTextsTest : public KidsUiTest {
 protected:
  ~WholeTextsTest() override {
    KidsFontFamilySet().clear();
    platform::SetPictureFileReader(nullptr);
  }
  WholeTextsTest() {
    platform::SetPictureFileReader(&picture_reader_);
    for (const std::string& folder : {BeatsFolder, TunesFolder, SongsFolder}) {
      platform::MakeFolderPath(folder);
    }
    TuneLibraryCount = 0;
    AllowEditOriginal = false;
    EmbedSongBeats = true;
  }

  void CheckEveryWindow();
  void CheckEveryBox();
  // The faces to check in: the one the program picks here, then a wider one.
  static std::vector<QString> Faces() { return {KidsFontFamily(), "DejaVu Sans"}; }
  // Every text from now on in the face.
  void UseFace(const QString& face) {
    KidsFontFamilySet() = face;
    face_ = face.toStdString();
  }
  // Checks the shown window's texts; a name shows which window a failure is in.
  void Check(QWidget& window, const std::string& name) {
    const std::vector<std::string> cut = CutTexts(window, {.Family = KidsFontFamily()});
    for (const std::string& text : cut) ADD_FAILURE() << face_ << ": " << name << ": " << text;
    std::string shot = "whole_" + name + "_" + face_;
    std::replace(shot.begin(), shot.end(), ' ', '_');
    Grab(window, shot);
  }
  // Checks the box that the command opens, then closes it with its last button.
  void CheckBoxOf(const std::string& name, const std::function<void()>& command) {
    WhenModalOpens([this, name](QWidget* modal) {
      Check(*modal, name);
      modal->close();
    });
    command();
  }
  static void MakeTune(const std::string& name, const std::string& creator) {
    InitTune(LoadedTune);
    LoadedTune.Name = name;
    LoadedTune.CreatedBy = creator;
    LoadedTune.Steps[1].On = 1;
    LoadedTune.Picture = DefaultTunePic;
    ASSERT_TRUE(TunOpnSavClass().Save_Tune(TunesFolder + name + ".QvTun").Ok);
  }
  static void MakeBeat(const std::string& name) {
    WaveType wave = MakeWave(std::vector<Sample>(4410, 500), std::vector<Sample>(4410, 500));
    ASSERT_TRUE(SaveWaveFile(wave, BeatsFolder + name + ".wav"));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(BeatsFolder + name + ".bmp"), "BMP"));
  }

  std::string face_;
  platform::ui::ImagePictureReader picture_reader_;
};

TEST_F(WholeTextsTest, EveryWindowShowsItsTextsWhole) {
  MakeBeat("G_Acoustic Guitar High");
  MakeBeat("Kick");
  for (const QString& face : Faces()) {
    UseFace(face);
    CheckEveryWindow();
  }
}

TEST_F(WholeTextsTest, EveryBoxShowsItsTextsWhole) {
  for (const QString& face : Faces()) {
    UseFace(face);
    CheckEveryBox();
  }
}

void WholeTextsTest::CheckEveryWindow() {
  MainFrm& window = OpenMainWindow();
  Check(window, "MainFrm");

  {
    SongTitleFrm dialog(&window);
    dialog.NameTxt->setText("Untitled");
    dialog.CreatedTxt->setText("Your name here");
    dialog.show();
    Check(dialog, "SongTitleFrm");
  }
  ASSERT_TRUE(OpenSaveClass().Save_Song(SongsFolder + "My first song.QvSng").Ok);
  for (int32_t mode : {kOpenMode, kSaveMode}) {
    SongSelFrm chooser(&window);
    chooser.InitilizeThisWindow(mode);
    chooser.SongNameTxt->setText("Untitled");
    chooser.show();
    Check(chooser, mode == kOpenMode ? "SongSelFrm_open" : "SongSelFrm_save");
  }

  MakeTune("Happy", "Quillavant");
  MakeTune("Rainy Day", "Me");
  TuneLibraryCount = 0;
  {
    TuneSelFrm chooser(&window, pictures_);
    chooser.LoadTuneFiles();
    chooser.show();
    Check(chooser, "TuneSelFrm_none");
    chooser.ChosenName = "Rainy Day";
    chooser.LoadTuneFiles();
    Check(chooser, "TuneSelFrm_chosen");
  }

  {
    BeatSelFrm chooser(&window, pictures_);
    chooser.List.ChosenName = "g_acoustic guitar high";
    chooser.LoadBeatFiles();
    chooser.show();
    Check(chooser, "BeatSelFrm_long_name");
  }

  InitTune(EditedTune);
  EditedTune.Name = "Rainy Day";
  EditedTune.CreatedBy = "Me";
  {
    TuneEditFrm editor(&window, pictures_);
    editor.UpdateThisTune();
    editor.show();
    Check(editor, "TuneEditFrm");
  }
  {
    TuneNameFrm dialog(&window);
    dialog.show();
    Check(dialog, "TuneNameFrm");
  }
  {
    FakeCapture capture;
    FakeMixer mixer;
    mixer.Sources = {{.Name = "Microphone", .Volume = 32768}, {.Name = "Line", .Volume = 0}};
    Recd_Frm recorder(&window, pictures_);
    ASSERT_TRUE(recorder.InitilizeForm());
    recorder.show();
    Check(recorder, "Recd_Frm");
  }
  CurSong.Tracks[2].Kind = kAudioTrack;
  CurSong.Tracks[2].Audio =
      MakeWave(std::vector<Sample>(8000, 900), std::vector<Sample>(8000, 900));
  {
    AudioEditFrm editor(&window, pictures_);
    editor.UpdateFormWithCurrentTrack(2);
    editor.show();
    Check(editor, "AudioEditFrm");
  }
  {
    About_Frm about(&window);
    about.show();
    Check(about, "About_Frm");
  }
}

void WholeTextsTest::CheckEveryBox() {
  MainFrm& window = OpenMainWindow();
  KidsDialogs dialogs(&window, pictures_);
  CheckBoxOf("Msg1BtnFrm",
             [&] { dialogs.ShowMessage("Please enter the Song Title.", "", " Totloom"); });
  CheckBoxOf("Msg1Btn2NoteFrm", [&] {
    dialogs.ShowMessage("A song with this name already exists.", "Please type another name.",
                        " Totloom");
  });
  CheckBoxOf("MsgYesNoFrm", [&] {
    dialogs.AskYesNo("Are you sure to delete this Tune?", "Tune name: Rainy Day",
                     " Confirm Delete Tune");
  });
  CheckBoxOf("InputBoxFrm", [&] {
    dialogs.AskText("16", "Enter the Number of Steps:", "(Enter between 2 to 64)", " Totloom");
  });
  CheckBoxOf("InputBoxFrm_no_note",
             [&] { dialogs.AskText("Rainy Day", "Enter the new name:", "", " Totloom"); });
  // The boxes their callers fill themselves.
  KidsSongChanged = true;
  CheckBoxOf("SaveConfirmFrm", [&] { window.NewBtn_Click(); });
  CheckBoxOf("Msg3BtnFrm_add_track", [&] { window.TrackAddBtn_Click(); });
  CheckBoxOf("Msg3BtnFrm_add_audio", [&] { window.TrackAddRecBtn_Click(); });
  window.ButtonTrackNo = 1;
  CheckBoxOf("Msg3BtnFrm_tune", [&] { window.TrackTuneBtn_Click(); });
}

}  // namespace
