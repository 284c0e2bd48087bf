// The tune editor's tune commands: the random tune, the tune's picture, the name dialog, saving
// into the tune library and taking a tune from it.
#include <gtest/gtest.h>

#include <QTest>
#include <set>

#include "kids/engine/beats.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_files.h"
#include "kids/ui/library_files.h"
#include "kids/ui/random_tune.h"
#include "kids/ui/tune_edit_frm.h"
#include "kids/ui/tune_library.h"
#include "kids/ui/tune_name_frm.h"
#include "platform/folder_path.h"
#include "platform/picture_file.h"
#include "platform/random.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/image_picture_reader.h"
#include "playback/play_dll.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/fake_pitch_library.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// Fixture for the editor's commands. The editor and the tests work on the same globals, such as
// EditedTune, LoadedTune and ChosenTune, so a test clicks a button and then reads the globals. The
// recording views keep each report as a line of text in Calls, which the checks compare word for
// word.
class TuneLibraryCommandsTest : public KidsUiTest {
 protected:
  TuneLibraryCommandsTest() {
    platform::SetPictureFileReader(&picture_reader_);
    DefaultBeatWave = MakeWave(std::vector<Sample>(2000, 900), std::vector<Sample>(2000, 900));
    DefaultTunePic = ToPictureType(pictures_.Picture("DefaultTunePic"), false);
    NewSong();
    EmbedSongBeats = true;
    // With this off, saving under an original's name is refused. One test turns it on, so it has
    // to be set again for each test.
    AllowEditOriginal = false;
    TuneLibraryCount = 0;
    // The helpers below write straight into these folders, so they must exist before any test body
    // runs.
    for (const std::string& folder : {BeatsFolder, StarsFolder, TunesFolder}) {
      platform::MakeFolderPath(folder);
    }
    // library_ is already loaded here, because members are initialised before the constructor body
    // runs.
    playback::PlayDll = std::make_unique<playback::PlayDllClass>(KidsLoopSource(), *library_);
    SetSoundDriver(true);
    InitTune(EditedTune);
    // The name dialog offers this name and creator at the first save, and the chooser is asked
    // with this name. The differing On and PitchShift values let the overwrite test see whether
    // the steps were really written.
    EditedTune.Name = "Mine";
    EditedTune.CreatedBy = "Me";
    EditedTune.Steps[1].On = 1;
    EditedTune.Steps[3].On = 1;
    EditedTune.Steps[3].PitchShift = 4;
  }
  // The driver is turned off and the player released before the members go, since library_ is
  // destroyed only after this body. The dialog answerer may hold references to a test's locals,
  // and the picture reader is a member, so both registrations are cleared too. Sending the
  // DeferredDelete events destroys widgets left to deleteLater, which otherwise wait for an event
  // loop.
  ~TuneLibraryCommandsTest() override {
    SetSoundDriver(false);
    ReleasePlayer();
    platform::ui::SetFileDialogAnswerer(nullptr);
    platform::SetPictureFileReader(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Writes a stereo beat of constant samples. The length decides the file size: 4 bytes a frame
  // plus a 44-byte header, so 3000 frames give 12,044 bytes. A failed ASSERT in a helper like this
  // leaves only the helper, and the test goes on.
  static void MakeBeat(const std::string& name, int32_t frames) {
    WaveType wave = MakeWave(std::vector<Sample>(size_t(frames), 300),
                             std::vector<Sample>(size_t(frames), 300));
    ASSERT_TRUE(SaveWaveFile(wave, BeatsFolder + name + ".wav"));
  }
  // The format is always BMP, whatever the path ends with. Different colours make the pictures
  // compare as different.
  static void MakeStar(const std::string& path, QColor colour) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  }
  // Reads the file with LoadPictureFile, so an expected picture has the same form as one the
  // editor took from that file.
  static PictureType PictureOf(const std::string& path) {
    PictureType picture;
    LoadPictureFile(picture, path);
    return picture;
  }
  // Overwrites LoadedTune and writes a file, but leaves TuneLibraryCount alone. A count that
  // changes later therefore shows that the folder was read.
  static void MakeLibraryTune(const std::string& file, const std::string& creator) {
    InitTune(LoadedTune);
    LoadedTune.Name = file;
    LoadedTune.CreatedBy = creator;
    TunOpnSavClass files;
    ASSERT_TRUE(files.Save_Tune(TunesFolder + file + ".QvTun").Ok);
  }
  // Counts over the whole life of main_, so a test that repeats a command compares the count
  // before and after it.
  int Plays(const std::string& status) const {
    return int(std::count(main_.Calls.begin(), main_.Calls.end(), "SoundStatus: " + status));
  }

  platform::ui::ImagePictureReader picture_reader_;
  std::unique_ptr<playback::SoundSlotLibrary> library_ =
      playback::SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
  RecordingMainWindow main_;
  RecordingDialogs dialogs_;
  FakePitchLibrary pitch_;
};

TEST_F(TuneLibraryCommandsTest, ScriptedDrawsGiveTheirTune) {
  // B.bmp is picture 2 only when the names are ordered without regard to case; by plain byte order
  // it would come first.
  MakeStar(StarsFolder + "a.bmp", Qt::red);
  MakeStar(StarsFolder + "B.bmp", Qt::green);
  MakeStar(StarsFolder + "c.bmp", Qt::blue);
  MakeBeat("big", 20000);  // 80,044 bytes: drawn again
  MakeBeat("kick", 3000);
  MakeBeat("snare", 3000);
  // A draw picks int(draw * count) from a list. For pitches, 0.5 * 13 gives 6, less 6 is 0; for
  // beats, 0.5 * 3 gives 1, the second file, kick. Within a step the draws are on or off, then
  // beat, then pitch. Step 2 takes 0.2 for off, 0.6 * 2 = 1 for snare and 0.4 * 3 = 1 for pitch 0.
  // Steps 4 and 8 have no on/off draw because the run before them decides it, and step 1 draws its
  // pitch only.
  const std::vector<float> draws = {0.5f, 0.0f, 0.3f,         // picture 2 (B), 8 steps, 3 pitches
                                    0.0f, 0.5f, 0.99f,        // pitches -6, 0, 6
                                    0.3f, 0.0f, 0.5f,  0.9f,  // 2 beats: big, again kick; snare
                                    0.0f,                     // step 1: pitch
                                    0.2f, 0.6f, 0.4f,  0.2f, 0.0f, 0.7f,  // steps 2, 3: off, off
                                    0.0f, 0.0f,  // step 4: on after two off
                                    0.5f, 0.5f, 0.5f,  0.9f, 0.1f, 0.1f,  // steps 5, 6
                                    0.9f, 0.1f, 0.1f,                     // step 7: the fourth on
                                    0.9f, 0.9f};  // step 8: off after four on
  size_t used = 0;
  KidsTuneType tune;
  // at() throws when more draws are asked for than listed, and the check of `used` finds fewer.
  // Together they pin the exact number of draws, so a changed order or an added draw shows up
  // here.
  MakeRandomTune(tune, [&] { return draws.at(used++); });
  EXPECT_EQ(used, draws.size());
  EXPECT_EQ(tune.Name, "New");
  EXPECT_EQ(tune.CreatedBy, "Random");
  EXPECT_EQ(tune.Picture, PictureOf(StarsFolder + "B.bmp"));
  ASSERT_EQ(tune.StepCount, 8);
  std::vector<int32_t> on, pitch, duration, volume;
  std::vector<std::string> beat;
  for (int32_t i = 1; i <= 8; ++i) {
    const KidsStepType& step = tune.Steps[i];
    on.push_back(step.On);
    pitch.push_back(step.PitchShift);
    duration.push_back(step.Duration);
    volume.push_back(step.Volume);
    beat.push_back(step.Beat.Name);
    // Steps that are off get a loaded beat and a pitch as well, so turning one on later gives a
    // sound.
    EXPECT_TRUE(step.Beat.Loaded);
  }
  EXPECT_EQ(on, (std::vector<int32_t>{1, 0, 0, 1, 1, 1, 1, 0}));
  EXPECT_EQ(pitch, (std::vector<int32_t>{-6, 0, 6, -6, 0, -6, -6, 6}));
  EXPECT_EQ(beat, (std::vector<std::string>{"kick", "snare", "kick", "kick", "snare", "kick",
                                            "kick", "snare"}));
  // The duration depends on the steps that follow. Step 1 has two off steps after it and gets 200,
  // step 2 has one and gets 150, step 3 is followed by an on step and gets 70. Step 7 gets 150 for
  // the off step 8, and the last step gets 70.
  EXPECT_EQ(duration, (std::vector<int32_t>{200, 150, 70, 70, 70, 70, 150, 70}));
  EXPECT_EQ(volume, std::vector<int32_t>(8, 100));
}

// Checks the rules instead of fixed results. The run number is the seed, so the number printed
// with a failure is enough to repeat that tune.
TEST_F(TuneLibraryCommandsTest, SeededRunsKeepTheRules) {
  MakeStar(StarsFolder + "a.bmp", Qt::red);
  // At 80,044 bytes this beat is too large to be used and must never turn up in a tune; the others
  // have 2,044 bytes each.
  MakeBeat("big", 20000);
  for (const char* name : {"a", "b", "c", "d", "e"}) MakeBeat(name, 500);
  platform::RandomGenerator random;
  std::set<int32_t> counts;
  for (int run = 0; run < 1000; ++run) {
    random.Seed(run);
    KidsTuneType tune;
    MakeRandomTune(tune, [&] { return random.Next(); });
    const int32_t n = tune.StepCount;
    counts.insert(n);
    // An ASSERT, because n bounds the step indexes used below.
    ASSERT_TRUE(n == 8 || n == 16 || n == 32) << run;
    EXPECT_EQ(tune.Steps[1].On, 1);
    std::set<int32_t> pitches;
    std::set<std::string> beats;
    int on_run = 0;
    int off_run = 0;
    for (int32_t i = 1; i <= n; ++i) {
      const KidsStepType& step = tune.Steps[i];
      // Each counter grows while its state lasts and falls to 0 when the other state comes, so the
      // limits hold for every run of steps, including one that reaches the last step.
      on_run = step.On == 1 ? on_run + 1 : 0;
      off_run = step.On == 1 ? 0 : off_run + 1;
      ASSERT_LE(on_run, 4) << run;
      ASSERT_LE(off_run, 2) << run;
      pitches.insert(step.PitchShift);
      beats.insert(step.Beat.Name);
      EXPECT_GE(step.PitchShift, -6);
      EXPECT_LE(step.PitchShift, 6);
      // The bounds tests keep the look-ahead inside the tune. Step n - 1 before an off last step
      // expects 150, not 200, as there is no second off step after it.
      const bool next_off = i < n && tune.Steps[i + 1].On == 0;
      const bool two_off = next_off && i + 2 <= n && tune.Steps[i + 2].On == 0;
      EXPECT_EQ(step.Duration, two_off ? 200 : next_off ? 150 : 70) << run << " step " << i;
    }
    // Upper limits only, since two draws may pick the same pitch or beat and leave fewer distinct
    // values.
    EXPECT_LE(pitches.size(), 5u);
    EXPECT_LE(beats.size(), 4u);
    EXPECT_EQ(beats.count("big"), 0u);
    EXPECT_EQ(beats.count(""), 0u);
  }
  // The exact set also demands that each of the three lengths comes up at least once in the 1000
  // runs.
  EXPECT_EQ(counts, (std::set<int32_t>{8, 16, 32}));
}

TEST_F(TuneLibraryCommandsTest, RandomTuneWithoutBeatsOrPicturesStillPlays) {
  // The only beat has 120,044 bytes, over the limit, so the first pass has a beat file but none
  // that can be used. The second pass has no beats folder at all.
  MakeBeat("huge", 30000);
  for (const bool with_beats : {true, false}) {
    if (!with_beats) std::filesystem::remove_all(BeatsFolder);
    TuneEditFrm editor(nullptr, pictures_);
    editor.UpdateThisTune();
    // main_ keeps its calls across both passes, so the click is measured against the count just
    // before it.
    const int plays = Plays("Playing Tune");
    editor.RndTuneBtn->click();
    EXPECT_TRUE(editor.TuneChanged);
    EXPECT_EQ(EditedTune.Picture, DefaultTunePic);
    for (int32_t i = 1; i <= EditedTune.StepCount; ++i)
      EXPECT_EQ(EditedTune.Steps[i].Beat.Name, "");
    EXPECT_EQ(Plays("Playing Tune"), plays + 1);
    EXPECT_EQ(editor.TuneNameLbl->text(), "New");
  }
}

// Three clicks: a cancelled dialog, a chosen picture, and a third that only shows where the dialog
// starts after a choice.
TEST_F(TuneLibraryCommandsTest, ChangePicture) {
  const std::string other = folder_.Path() + "/pictures/";
  platform::MakeFolderPath(other);
  MakeStar(other + "sun.bmp", Qt::yellow);
  TuneEditFrm editor(nullptr, pictures_);
  editor.UpdateThisTune();
  std::vector<platform::ui::FileDialogRequest> asked;
  // An empty optional is the answer for Cancel. The tune, its changed mark and the stored folder
  // must then all stay as they were.
  platform::ui::SetFileDialogAnswerer([&](const platform::ui::FileDialogRequest& request) {
    asked.push_back(request);
    return std::optional<std::string>();
  });
  const PictureType before = EditedTune.Picture;
  editor.ChangePicBtn->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Title, "Please select a picture file (32x32) to use");
  EXPECT_EQ(asked[0].InitDir, KidsFolder + "Stars/");
  EXPECT_EQ(asked[0].Filter, "Picture files|*.bmp;*.jpg;*.gif|All files|*.*");
  EXPECT_EQ(asked[0].DefaultExt, "bmp");
  EXPECT_EQ(EditedTune.Picture, before);
  EXPECT_FALSE(editor.TuneChanged);
  // "none" is the default passed in, so getting it back means that no folder was stored.
  EXPECT_EQ(ReadSetting("", "PictureSelectPath", "none"), "none");

  platform::ui::SetFileDialogAnswerer([&](const platform::ui::FileDialogRequest& request) {
    asked.push_back(request);
    return std::optional<std::string>(other + "sun.bmp");
  });
  editor.ChangePicBtn->click();
  EXPECT_EQ(EditedTune.Picture, PictureOf(other + "sun.bmp"));
  EXPECT_TRUE(editor.TuneChanged);
  // The OR sets the alpha byte to opaque, as in QColor::rgb(), so only the colour is compared.
  EXPECT_EQ(editor.TunePic->pixmap().toImage().pixel(10, 10) | 0xFF000000,
            QColor(Qt::yellow).rgb());
  // The folder stays in the settings file for the next time, also after a restart.
  EXPECT_EQ(ReadSetting("", "PictureSelectPath", ""), other);
  editor.ChangePicBtn->click();
  EXPECT_EQ(asked.back().InitDir, other);
}

// The real picture dialog opens on the stars folder and lists its pictures.
TEST_F(TuneLibraryCommandsTest, ChangePictureListsTheStars) {
  const QStringList stars = CopyStars();
  // An ASSERT, because stars[2] is used below.
  ASSERT_EQ(stars.size(), 5);
  TuneEditFrm editor(nullptr, pictures_);
  editor.UpdateThisTune();
  // Set up before the click, because the click opens the dialog. No answerer is set in this test,
  // so the real dialog appears.
  ChooseInNextDialog(stars, "tune_picture_dialog", StarsFolder + stars[2].toStdString());
  editor.ChangePicBtn->click();
  EXPECT_EQ(EditedTune.Picture, PictureOf(StarsFolder + stars[2].toStdString()));
  EXPECT_TRUE(editor.TuneChanged);
}

TEST_F(TuneLibraryCommandsTest, NameDialog) {
  TuneNameFrm dialog(nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), " Enter Tune Name and your name");
  // Characters that can't stand in a file name turn into "_" as they are typed, one for one, so
  // the length and the cursor fit the typed text.
  QTest::keyClicks(dialog.NameTxt, "a/b:c");
  EXPECT_EQ(dialog.NameTxt->text(), "a_b_c");
  EXPECT_EQ(dialog.NameTxt->cursorPosition(), 5);
  // Typing in the middle must leave the cursor behind the new character, at 3, and not throw it to
  // the end when the text is replaced.
  dialog.NameTxt->setCursorPosition(2);
  QTest::keyClicks(dialog.NameTxt, "?");
  EXPECT_EQ(dialog.NameTxt->text(), "a__b_c");
  EXPECT_EQ(dialog.NameTxt->cursorPosition(), 3);
  // The creator is not used as a file name, so its slash stays.
  dialog.CreatedTxt->setText("Ann/Bo");
  EXPECT_EQ(dialog.CreatedTxt->text(), "Ann/Bo");
  for (const auto& [control, clue] :
       {std::pair<QWidget*, std::string>{dialog.NameTxt, "Type the name of this Tune here"},
        {dialog.CreatedTxt, "You can type your name here"},
        {dialog.Label1, ""}}) {
    // Moves off the control first, so that the next move enters it and brings its clue. Label1
    // expects an empty clue.
    MoveMouse(&dialog, QPoint(2, 2));
    MoveMouse(control);
    EXPECT_EQ(main_.Calls.back(), "HelpClue: " + clue) << control->objectName().toStdString();
  }
  // A name of blanks counts as no name: the message comes, the dialog stays open and OkClicked
  // stays false.
  dialog.NameTxt->setText("   ");
  dialog.OkBtn->click();
  EXPECT_EQ(dialogs_.Calls.back(), "ShowMessage: Please enter a Tune name. |  | Totloom");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.OkClicked);
  dialog.NameTxt->setText("Tune");
  dialog.OkBtn->click();
  EXPECT_TRUE(dialog.OkClicked);
  EXPECT_FALSE(dialog.isVisible());
  dialog.show();
  Grab(dialog, "tune_name");
}

// Answers the name dialogs one after another: each entry fills the boxes and ends the dialog
// with OK, or with Cancel when the name is "<cancel>"; the boxes as shown are kept.
void AnswerNameDialogs(std::vector<std::pair<std::string, std::string>> answers,
                       std::vector<std::pair<std::string, std::string>>& shown) {
  // Ends the chain: after the last entry no further dialog is answered.
  if (answers.empty()) return;
  WhenModalOpens([answers, &shown](QWidget* modal) mutable {
    auto* dialog = static_cast<TuneNameFrm*>(modal);
    shown.emplace_back(dialog->NameTxt->text().toStdString(),
                       dialog->CreatedTxt->text().toStdString());
    // A copy, not a reference, because the next line erases the entry it comes from.
    const auto [name, creator] = answers.front();
    answers.erase(answers.begin());
    // The next answer must be in place before the click below, since a refused save opens the
    // following dialog from within that click. `shown` is held by reference and has to outlive the
    // chain.
    AnswerNameDialogs(answers, shown);
    if (name == "<cancel>") {
      dialog->CancelBtn->click();
      return;
    }
    dialog->NameTxt->setText(QString::fromStdString(name));
    dialog->CreatedTxt->setText(QString::fromStdString(creator));
    dialog->OkBtn->click();
  });
}

TEST_F(TuneLibraryCommandsTest, SaveRefusalsAndOverwrites) {
  // The creator decides what is an original: Star's marks it as one, in capitals too, while Rock
  // is an own tune.
  MakeLibraryTune("Rock", "Me");
  MakeLibraryTune("Star", "QUILLAVANT tunes");
  TuneEditFrm editor(nullptr, pictures_);
  editor.UpdateThisTune();
  std::vector<std::pair<std::string, std::string>> shown;

  // Blank creator: its message and the dialog again; then Cancel writes nothing.
  AnswerNameDialogs({{"Fresh", " "}, {"<cancel>", ""}}, shown);
  editor.SaveTuneBtn->click();
  EXPECT_EQ(shown,
            (std::vector<std::pair<std::string, std::string>>{{"Mine", "Me"}, {"Fresh", ""}}));
  EXPECT_EQ(dialogs_.Calls.back(),
            "ShowMessage: Enter a your name in \"Created By\" box. |  | Totloom");
  EXPECT_FALSE(FileExists(TunesFolder + "Fresh.QvTun"));

  // An original's name is refused; an own tune's is asked, No asks for a name again.
  dialogs_.Calls.clear();
  shown.clear();
  dialogs_.YesNoAnswer = 0;
  // Both names differ from the files only in letter case and still count as taken. The third
  // dialog shows "ROCK" again, so the refused name is not lost.
  AnswerNameDialogs({{"star", "Me"}, {"ROCK", "Me"}, {"<cancel>", ""}}, shown);
  editor.SaveTuneBtn->click();
  ASSERT_EQ(dialogs_.Calls.size(), 2u);
  EXPECT_EQ(dialogs_.Calls[0],
            "ShowMessage: An Original Quillavant Tune is there with this name \"star\"\r\n | "
            "Please enter another name for this Tune and save. | Totloom");
  EXPECT_EQ(dialogs_.Calls[1], "AskYesNo: Another Tune is there with this name: ROCK");
  EXPECT_EQ(shown.back(), (std::pair<std::string, std::string>{"ROCK", "Me"}));

  // Yes overwrites the file of that name in its own letter case.
  dialogs_.Calls.clear();
  dialogs_.YesNoAnswer = 1;
  AnswerNameDialogs({{"ROCK", "Ann"}}, shown);
  // Saving into the library neither sets nor clears the changed mark, so its value before the
  // click is kept for comparison.
  const bool changed = editor.TuneChanged;
  editor.SaveTuneBtn->click();
  EXPECT_EQ(editor.TuneChanged, changed);
  // The edited tune takes the spelling typed, while the file stays "Rock.QvTun" and no second file
  // appears.
  EXPECT_EQ(EditedTune.Name, "ROCK");
  EXPECT_EQ(editor.CreatedByLbl->text(), "Ann");
  EXPECT_EQ(ListLibraryFiles(TunesFolder, ".QvTun"),
            (std::vector<std::string>{"Rock.QvTun", "Star.QvTun"}));
  TunOpnSavClass files;
  ASSERT_TRUE(files.Load_Tune(TunesFolder + "Rock.QvTun", 0));
  EXPECT_EQ(LoadedTune.Name, "Rock");  // a library tune is named by its file
  EXPECT_EQ(LoadedTune.CreatedBy, "Ann");
  ASSERT_EQ(LoadedTune.StepCount, EditedTune.StepCount);
  for (int32_t i = 1; i <= LoadedTune.StepCount; ++i) {
    EXPECT_EQ(LoadedTune.Steps[i].On, EditedTune.Steps[i].On);
    EXPECT_EQ(LoadedTune.Steps[i].PitchShift, EditedTune.Steps[i].PitchShift);
  }
  // The library was read again.
  ASSERT_EQ(TuneLibraryCount, 2);

  // With originals open for editing, an original's name is asked about.
  AllowEditOriginal = true;
  dialogs_.Calls.clear();
  dialogs_.YesNoAnswer = 0;
  AnswerNameDialogs({{"Star", "Me"}, {"<cancel>", ""}}, shown);
  editor.SaveTuneBtn->click();
  EXPECT_EQ(dialogs_.Calls,
            (std::vector<std::string>{"AskYesNo: Another Tune is there with this name: Star"}));
}

TEST_F(TuneLibraryCommandsTest, SavingAnOriginalStartsEmptyAndANewNameIsListed) {
  // The creator marks the edited tune as an original, so both boxes start empty instead of
  // offering its name and creator.
  EditedTune.CreatedBy = "Quillavant starter tunes";
  TuneEditFrm editor(nullptr, pictures_);
  editor.UpdateThisTune();
  std::vector<std::pair<std::string, std::string>> shown;
  AnswerNameDialogs({{"My Song", "Ann"}}, shown);
  editor.SaveTuneBtn->click();
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
  ASSERT_EQ(TuneLibraryCount, 1);
  EXPECT_EQ(TuneLibrary[1].Name, "My Song");
  EXPECT_EQ(TuneLibrary[1].CreatedBy, "Ann");
}

TEST_F(TuneLibraryCommandsTest, ChooseFromCollections) {
  TuneEditFrm editor(nullptr, pictures_);
  editor.UpdateThisTune();
  // The recording dialogs only report a choice, so the test fills ChosenTune itself. StepCount and
  // the size of Steps are set together, as the step numbers must match the array.
  InitTune(ChosenTune);
  ChosenTune.Name = "Picked";
  ChosenTune.StepCount = 8;
  ChosenTune.Steps.RedimPreserve(8);
  dialogs_.ChosenName = "Picked";
  editor.SelTuneBtn->click();
  EXPECT_EQ(dialogs_.Calls.back(), "ChooseTune: Mine");
  EXPECT_EQ(EditedTune.Name, "Picked");
  EXPECT_EQ(editor.TuneNameLbl->text(), "Picked");
  EXPECT_EQ(editor.StepNosCmb->currentText(), "8 Steps");
  EXPECT_TRUE(editor.TuneChanged);
  // Taking a tune from the library does not play it, unlike the random tune.
  EXPECT_EQ(Plays("Playing Tune"), 0);
  // Nothing chosen: nothing changes.
  dialogs_.ChosenName.clear();
  // ChosenTune is still named "Picked", so a copy made in spite of the empty answer would replace
  // "Kept".
  EditedTune.Name = "Kept";
  editor.SelTuneBtn->click();
  EXPECT_EQ(EditedTune.Name, "Kept");
}

TEST_F(TuneLibraryCommandsTest, RandomTuneGrab) {
  // One colour for all three, so the grab shows the same picture whichever is drawn.
  for (int i = 1; i <= 3; ++i)
    MakeStar(StarsFolder + "s" + std::to_string(i) + ".bmp", Qt::magenta);
  for (const char* name : {"a", "b", "c"}) MakeBeat(name, 800);
  TuneEditFrm editor(nullptr, pictures_);
  editor.UpdateThisTune();
  editor.RndTuneBtn->click();
  editor.setWindowTitle(" Edit Tune");
  editor.show();
  Grab(editor, "tune_edit_random");
}

}  // namespace
