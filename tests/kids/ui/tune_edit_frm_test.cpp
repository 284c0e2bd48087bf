// The tune editor: the grid as drawn, mouse edits and their plays, the step menu, "Change
// All", the step count, the play markers and the editor opened from a track.
#include "kids/ui/tune_edit_frm.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <algorithm>

#include "kids/engine/beats.h"
#include "kids/engine/choosers.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/wave_files.h"
#include "kids/ui/kids_dialogs.h"
#include "platform/folder_path.h"
#include "playback/play_dll.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/fake_pitch_library.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// Exact colours expected in the drawn grid. KeyCursorsAndBars counts kVolumeFilled pixels to read
// a bar's height and fails on a sampled pixel that is neither bar colour, so a changed shade shows
// up at once.
const QRgb kVolumeFilled = qRgb(1, 52, 175);
const QRgb kVolumeEmpty = qRgb(152, 183, 254);
const QRgb kCursorRed = qRgb(230, 20, 20);

// The editor works on the global EditedTune, so a test prepares that tune, opens an editor on it,
// presses points of the grid and reads the result back from EditedTune. Side effects are read from
// the recorders: status texts and clues from main_.Calls, dialogs from dialogs_.Calls, pitch
// rendering from pitch_.Calls.
class TuneEditTest : public KidsUiTest {
 protected:
  // library_ is already loaded here, since member initializers run before the constructor's body.
  // The player is built on it before the sound driver is switched on. EmbedSongBeats starts true,
  // the state in which no missing-beat sprite is drawn, and the default tune has 16 steps, none of
  // them on.
  TuneEditTest() {
    DefaultBeatWave = MakeWave(std::vector<Sample>(2000, 900), std::vector<Sample>(2000, 900));
    NewSong();
    EmbedSongBeats = true;
    platform::MakeFolderPath(BeatsFolder);
    playback::PlayDll = std::make_unique<playback::PlayDllClass>(KidsLoopSource(), *library_);
    SetSoundDriver(true);
    SetTune(16, {});
  }
  // This body runs before the members are destroyed, so the driver is off and the player released
  // while library_ and the recorders still exist.
  ~TuneEditTest() override {
    SetSoundDriver(false);
    ReleasePlayer();
  }

  // EditedTune of count steps, those listed on.
  static void SetTune(int32_t count, std::initializer_list<int32_t> on) {
    // StepCount and the size of Steps are set together and must agree. Step numbers count from 1,
    // so an entry of `on` has to lie in 1 to count. An editor that is already open does not follow
    // by itself: call its UpdateThisTune afterwards, as ScrollRangeAndLeftMargin does.
    InitTune(EditedTune);
    EditedTune.Name = "Test";
    EditedTune.CreatedBy = "Me";
    EditedTune.StepCount = count;
    EditedTune.Steps.Redim(count);
    for (int32_t i = 1; i <= count; ++i) EditedTune.Steps[i] = NewStep();
    for (int32_t i : on) EditedTune.Steps[i].On = 1;
  }
  // A beat file of the library.
  static void MakeBeat(const std::string& name, int32_t length = 3000) {
    // The samples are 500 where DefaultBeatWave has 900, and the default length is 3000 against
    // 2000, so the two waves differ in both level and length.
    WaveType wave = MakeWave(std::vector<Sample>(size_t(length), 500),
                             std::vector<Sample>(size_t(length), 500));
    // A fatal assertion needs a function returning void and leaves only this helper: after a
    // failed save the test itself runs on. BeatsFolder is joined to the name directly and so must
    // end in a separator.
    ASSERT_TRUE(SaveWaveFile(wave, BeatsFolder + name + ".wav"));
  }
  std::unique_ptr<TuneEditFrm> Open() {
    // The editor has no parent, so the returned pointer is its sole owner. It is not shown; a test
    // that asks isVisible must call show itself.
    auto editor = std::make_unique<TuneEditFrm>(nullptr, pictures_);
    editor->UpdateThisTune();
    return editor;
  }
  static void Click(TuneEditFrm& editor, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // A press without a release is enough, because the grid acts on the press. The point is in
    // TunFramPic's own pixels: unscrolled, step n's column starts at x = 8 + 35 * (n - 1), so x =
    // 88 falls in step 3.
    QTest::mousePress(editor.TunFramPic, button, Qt::NoModifier, at);
  }
  static QRgb Pixel(TuneEditFrm& editor, int x, int y) {
    // The alpha byte is forced to opaque so that the value can equal one made by qRgb; expected
    // values taken from pictures get the same treatment.
    return editor.TunFramPic->Image.pixel(x, y) | 0xFF000000;
  }
  int Plays(const std::string& status) const {
    // Counts exact status texts since the fixture was built, not since the last click. Tests with
    // earlier plays therefore store the count first and compare the difference.
    return int(std::count(main_.Calls.begin(), main_.Calls.end(), "SoundStatus: " + status));
  }

  std::unique_ptr<playback::SoundSlotLibrary> library_ =
      playback::SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
  RecordingMainWindow main_;
  RecordingDialogs dialogs_;
  FakePitchLibrary pitch_;
};

TEST_F(TuneEditTest, ScrollRangeAndLeftMargin) {
  SetTune(2, {1});
  auto editor = Open();
  EXPECT_EQ(editor->TunFramHScroll->maximum(), 10);
  SetTune(64, {1});
  editor->UpdateThisTune();
  EXPECT_EQ(editor->TunFramHScroll->maximum(), 1734);
  EXPECT_EQ(editor->TunFramHScroll->pageStep(), 316);
  EXPECT_EQ(editor->LeftMargin, 8);
  editor->TunFramHScroll->setValue(100);
  // The margin is 8 minus the scroll value: 8 - 100 = -92.
  EXPECT_EQ(editor->LeftMargin, -92);
  editor->TunFramHScroll->setValue(0);
  // The button's picture starts at x = 9 and y = 25, so grid pixel (24, 32) must match picture
  // pixel (15, 7).
  EXPECT_EQ(editor->LeftMargin, 8);
  // Step 1's button is at LeftMargin + 1.
  EXPECT_EQ(Pixel(*editor, 9 + 15, 32), pictures_.Picture("StpOnPic").pixel(15, 7) | 0xFF000000);
}

TEST_F(TuneEditTest, NoStepOnHidesTheStepControls) {
  auto editor = Open();
  // A child of a window that was never shown is not visible either, so without this call the
  // checks below would pass whatever the editor did.
  editor->show();
  for (QWidget* hidden :
       {static_cast<QWidget*>(editor->ChangeAllBtn), static_cast<QWidget*>(editor->TextImg[0]),
        static_cast<QWidget*>(editor->TextImg[1]), static_cast<QWidget*>(editor->NoteInstrLbl),
        static_cast<QWidget*>(editor->NotePianoLbl)}) {
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  }
  EditedTune.Steps[3].On = 1;
  // Setting On directly bypasses the editor, so the grid has to be redrawn before the controls
  // react. They then stand past the last of 16 columns: 16 * 35 + 8 + 8 = 576.
  editor->DrawTuneGrid();
  EXPECT_TRUE(editor->ChangeAllBtn->isVisible());
  EXPECT_EQ(editor->ChangeAllBtn->x(), 16 * 35 + 8 + 8);
  EXPECT_EQ(editor->TextImg[1]->x(), 16 * 35 + 8 + 8 + 11 + 2);
}

TEST_F(TuneEditTest, KeyCursorsAndBars) {
  SetTune(4, {1, 2, 3, 4});
  // Key clicks give shifts from -12 to 11, so 12 and -13 each lie one beyond an end. The cursor is
  // expected on the end key instead of vanishing.
  EditedTune.Steps[1].PitchShift = 12;   // the upper B
  EditedTune.Steps[2].PitchShift = -13;  // the lower C
  EditedTune.Steps[1].Volume = 0;
  EditedTune.Steps[2].Volume = 100;
  EditedTune.Steps[3].Volume = 200;
  EditedTune.Steps[4].Volume = 250;
  auto editor = Open();
  const int x1 = 8;
  const int x2 = 8 + 35;
  EXPECT_EQ(Pixel(*editor, x1 + 21 + 3, 141 + 1 + 3), kCursorRed);
  EXPECT_NE(Pixel(*editor, x1 + 21 + 3, 213 + 64 + 3), kCursorRed);
  EXPECT_EQ(Pixel(*editor, x2 + 21 + 3, 213 + 64 + 3), kCursorRed);
  EXPECT_NE(Pixel(*editor, x2 + 21 + 3, 141 + 1 + 3), kCursorRed);
  // Samples one pixel in each of the bar's 20 segments, which are 3 pixels apart from y = 293. A
  // segment stands for 10 units of volume: 100 fills 10 of them, 200 fills 20, and 250 is held at
  // 20.
  auto filled = [&](int step) {
    const int b = 8 + (step - 1) * 35 + 3;
    int count = 0;
    for (int j = 0; j < 20; ++j) {
      const QRgb pixel = Pixel(*editor, b + 5, 293 + 3 * j);
      EXPECT_TRUE(pixel == kVolumeFilled || pixel == kVolumeEmpty);
      count += pixel == kVolumeFilled;
    }
    return count;
  };
  EXPECT_EQ(filled(1), 0);
  EXPECT_EQ(filled(2), 10);
  EXPECT_EQ(filled(3), 20);
  EXPECT_EQ(filled(4), 20);
  // The tick shows one pixel each side of the bar.
  const int b = 8 + 3;
  // Step 1 has volume 0, so the filled colour found here belongs to the tick and cannot be part of
  // the level.
  EXPECT_EQ(Pixel(*editor, b - 1, 323), kVolumeFilled);
  EXPECT_EQ(Pixel(*editor, b + 11, 324), kVolumeFilled);
  EXPECT_EQ(Pixel(*editor, b - 2, 323), qRgb(223, 236, 244));
}

TEST_F(TuneEditTest, MissingBeatSpriteOnlyWithBeatsOutside) {
  SetTune(4, {1, 2});
  MakeBeat("Kick");
  LoadBeat(EditedTune.Steps[1].Beat, "Kick");
  // Both beats come from the same load of Kick and are renamed afterwards. They differ in name
  // alone, so the sprite must depend on whether the library has a file of that name.
  EditedTune.Steps[2].Beat = EditedTune.Steps[1].Beat;
  EditedTune.Steps[1].Beat.Name = "KICK";
  EditedTune.Steps[2].Beat.Name = "gone";
  const QRgb sprite_red = pictures_.Picture("SourcePic1").pixel(5, 1) | 0xFF000000;
  for (const bool embedded : {true, false}) {
    EmbedSongBeats = embedded;
    auto editor = Open();
    // The sprite's middle column, at (x - 2 + 5, 78 + 1).
    EXPECT_EQ(Pixel(*editor, 8 + 35 - 2 + 5, 79) == sprite_red, !embedded);
    EXPECT_NE(Pixel(*editor, 8 - 2 + 5, 79), sprite_red);  // "kick" found in any case
  }
}

TEST_F(TuneEditTest, KeyClicksSetThePitchAndPlay) {
  SetTune(4, {2});
  auto editor = Open();
  const int x = 8 + 35;
  int plays = 0;
  // k numbers the keys of an octave from 1. The upper octave starts at y = 141 and gives k - 1,
  // the lower at y = 213 and gives k - 13: key 5 sets 4, then -8. Each click changes the pitch, so
  // each one plays.
  for (int k = 1; k <= 12; ++k) {
    Click(*editor, QPoint(x + editor->KeyX[size_t(k)], 141 + editor->KeyY[size_t(k)]));
    EXPECT_EQ(EditedTune.Steps[2].PitchShift, k - 1);
    Click(*editor, QPoint(x + editor->KeyX[size_t(k)], 213 + editor->KeyY[size_t(k)]));
    EXPECT_EQ(EditedTune.Steps[2].PitchShift, k - 13);
    plays += 2;
    EXPECT_EQ(Plays("Playing Beat"), plays);
  }
  EXPECT_TRUE(editor->TuneChanged);
  // A red border: no change, no play. An off step: nothing.
  Click(*editor, QPoint(x + 25, 141 + 9));
  Click(*editor, QPoint(x - 35 + 25, 141 + 30));
  // The loop's last click was key 12 of the lower octave, 12 - 13 = -1, and neither click above
  // may alter that.
  EXPECT_EQ(EditedTune.Steps[2].PitchShift, -1);
  EXPECT_EQ(Plays("Playing Beat"), plays);
  // The same key twice: two plays, one render.
  Click(*editor, QPoint(x + 21, 141 + 43));
  // Taken after the first of the two clicks, which changed the shift from -1 to 4 and had to
  // render. The second click finds the same pitch and must play without another call to the pitch
  // library.
  const size_t renders = pitch_.Calls.size();
  Click(*editor, QPoint(x + 21, 141 + 43));
  EXPECT_EQ(EditedTune.Steps[2].PitchShift, 4);
  EXPECT_EQ(Plays("Playing Beat"), plays + 2);
  EXPECT_EQ(pitch_.Calls.size(), renders);
}

TEST_F(TuneEditTest, BarClicks) {
  SetTune(4, {1});
  auto editor = Open();
  struct Case {
    int y;
    int32_t value;
  };
  // The bar runs from 200 at y = 292 down to 0 at y = 352. A plain linear scale would give about
  // 97 at 323 and 93 at 324, yet both middle rows must give exactly 100.
  for (const Case& c : {Case{.y = 292, .value = 200}, Case{.y = 352, .value = 0},
                        Case{.y = 323, .value = 100}, Case{.y = 324, .value = 100}}) {
    Click(*editor, QPoint(8 + 5, c.y));
    EXPECT_EQ(EditedTune.Steps[1].Volume, c.value) << c.y;
    Click(*editor, QPoint(8 + 25, c.y));
    EXPECT_EQ(EditedTune.Steps[1].Duration, c.value) << c.y;
  }
  const int plays = Plays("Playing Beat");
  // Four heights with two bars each make 8 plays; the click at 324 plays although the value is 100
  // already.
  EXPECT_EQ(plays, 8);
  // Between the columns: no change, a play.
  EditedTune.TuneWaveReady = true;
  Click(*editor, QPoint(8 + 15, 300));
  EXPECT_EQ(Plays("Playing Beat"), plays + 1);
  // The flag was set by hand above. A click that changes no value must leave it, or the tune would
  // be rendered again for nothing.
  EXPECT_TRUE(EditedTune.TuneWaveReady);
  // The gap between steps and the borders of the step buttons: nothing.
  Click(*editor, QPoint(8 + 32, 30));
  Click(*editor, QPoint(8 + 10, 24));
  Click(*editor, QPoint(8 + 10, 39));
  EXPECT_EQ(EditedTune.Steps[1].On, 1);
  EXPECT_EQ(EditedTune.Steps[2].On, 0);
  // A step button: toggled and the tune played after its lead-in.
  Click(*editor, QPoint(8 + 35 + 10, 30));
  EXPECT_EQ(EditedTune.Steps[2].On, 1);
  EXPECT_EQ(Plays("Playing Tune"), 1);
  EXPECT_TRUE(editor->PlayPosTimer.isActive());
}

TEST_F(TuneEditTest, StepMenu) {
  SetTune(4, {1, 4});
  auto editor = Open();
  // StepMenuClick acts on MenuStep, which a right click on the grid normally sets; here it is set
  // directly so that no menu has to open.
  editor->MenuStep = 4;
  // Step 4 is the tune's last, and the move is still refused with the message that the next step
  // is ON. Both refusals must leave TuneChanged false.
  editor->StepMenuClick(4);
  EXPECT_EQ(dialogs_.Calls.back(),
            "ShowMessage: Next step is ON, | Can not move this. | Move Failed!");
  editor->StepMenuClick(6);
  EXPECT_EQ(dialogs_.Calls.back(),
            "ShowMessage: Last step is ON, | Can not move that to insert. | Insert Step Failed!");
  EXPECT_FALSE(editor->TuneChanged);
  editor->StepMenuClick(7);  // the last step only turned off
  EXPECT_EQ(EditedTune.Steps[4].On, 0);
  EXPECT_TRUE(editor->TuneChanged);
  editor->MenuStep = 1;
  editor->StepMenuClick(1);
  EXPECT_EQ(EditedTune.Steps[2].On, 1);
  editor->StepMenuClick(0);
  EXPECT_EQ(EditedTune.Steps[1].On, 1);
  // The menu's enabling follows the step under a right click.
  QTimer::singleShot(0, [&] {
    EXPECT_FALSE(editor->StepMoveMnu[3]->isEnabled());
    EXPECT_EQ(editor->MenuStep, 3);
    editor->StepPopMnu->close();
  });
  Click(*editor, QPoint(8 + 70 + 10, 30), Qt::RightButton);
  EXPECT_EQ(editor->MenuStep, 0);
}

TEST_F(TuneEditTest, StepCount) {
  SetTune(3, {1, 3});
  EditedTune.Steps[2].Volume = 50;
  auto editor = Open();
  EXPECT_EQ(editor->StepNosCmb->currentText(), "Other...");
  // Item 0 stands for 8 steps. The added steps repeat the old ones in turn: 4 copies 1, 5 copies
  // 2, and 8 copies 2 again, which is off with volume 50.
  editor->StepNosCmb->setCurrentIndex(0);
  editor->StepCountClick();
  ASSERT_EQ(EditedTune.StepCount, 8);
  std::vector<int32_t> on, volume;
  for (int32_t i = 1; i <= 8; ++i) {
    on.push_back(EditedTune.Steps[i].On);
    volume.push_back(EditedTune.Steps[i].Volume);
  }
  EXPECT_EQ(on, (std::vector<int32_t>{1, 0, 1, 1, 0, 1, 1, 0}));
  EXPECT_EQ(volume, (std::vector<int32_t>{100, 50, 100, 100, 50, 100, 100, 50}));
  EXPECT_EQ(Plays("Playing Tune"), 1);

  struct Case {
    std::vector<std::string> answers;
    int32_t count;
    std::vector<std::string> messages;
  };
  // The cases run in order on one tune, so the last two expect the 64 left by the second. An
  // invalid answer brings a message and a new question, an empty one ends the questions without a
  // change, and 10.5 is taken as 10.
  const Case cases[] = {
      {.answers = {"abc", "10.5"}, .count = 10, .messages = {"abc is not valid,"}},
      {.answers = {"64"}, .count = 64, .messages = {}},
      {.answers = {"65", ""}, .count = 64, .messages = {"65 is not valid,"}},
      {.answers = {""}, .count = 64, .messages = {}},
  };
  for (const Case& c : cases) {
    dialogs_.Calls.clear();
    dialogs_.TextAnswers = c.answers;
    editor->StepNosCmb->setCurrentIndex(4);
    editor->StepCountClick();
    EXPECT_EQ(EditedTune.StepCount, c.count);
    std::vector<std::string> messages;
    for (const std::string& call : dialogs_.Calls) {
      if (call.starts_with("ShowMessage: "))
        messages.push_back(call.substr(13, call.find(" |") - 13));
    }
    EXPECT_EQ(messages, c.messages);
  }
  // The empty answer selects the unchanged count's item again.
  EXPECT_EQ(editor->StepNosCmb->currentText(), "64 Steps");
}

TEST_F(TuneEditTest, ChosenBeatsFillLaterSteps) {
  MakeBeat("Kick");
  MakeBeat("Snare");
  SetTune(6, {1, 3, 5});
  LoadBeat(EditedTune.Steps[5].Beat, "Snare");
  auto editor = Open();
  dialogs_.ChosenName = "Kick";
  // x = 88 and y = 90 hit the beat icon of step 3. The choice spreads to the later steps without a
  // beat, whether on or off: 4 and 6 take Kick, 5 keeps its Snare, and the earlier steps 1 and 2
  // stay unnamed.
  Click(*editor, QPoint(8 + 70 + 10, 90));
  EXPECT_EQ(dialogs_.Calls.back(), "ChooseBeat: ");
  std::vector<std::string> names;
  for (int32_t i = 1; i <= 6; ++i) names.push_back(EditedTune.Steps[i].Beat.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"", "", "Kick", "Kick", "Snare", "Kick"}));
  EXPECT_TRUE(EditedTune.Steps[4].Beat.Loaded);
  EXPECT_TRUE(editor->TuneChanged);
  EXPECT_EQ(Plays("Playing Beat"), 0);
  dialogs_.ChosenName = "Snare";
  // Unlike the icon, this replaces the beat of every step, including those that already have one.
  editor->ChangeAllClick();
  for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(EditedTune.Steps[i].Beat.Name, "Snare");
}

TEST_F(TuneEditTest, MarkersFollowThePlay) {
  SetTune(4, {1, 2, 3, 4});
  auto editor = Open();
  editor->show();
  editor->PlayTune(0);
  ASSERT_TRUE(editor->PlayPosTimer.isActive());
  // The tick is called directly, so the test need not wait for the timer. The step reached depends
  // on the play's progress, which is why MarkerStep is read instead of assumed.
  editor->PlayPosTimerTick();
  EXPECT_TRUE(editor->MarkersShown);
  EXPECT_TRUE(editor->PlayingStepImg->isVisible());
  EXPECT_EQ(editor->PlayingStepImg->x(), (editor->MarkerStep - 1) * 35 + 8);
  // A marker's press toggles the step under it.
  const int32_t marked = editor->MarkerStep;
  QTest::mousePress(editor->PlayingStepImg, Qt::LeftButton);
  EXPECT_EQ(EditedTune.Steps[marked].On, 0);
  // A step play hides them.
  editor->PlayStepSound(EditedTune.Steps[1]);
  EXPECT_FALSE(editor->MarkersShown);
  EXPECT_FALSE(editor->PlayingStepImg->isVisible());
  EXPECT_FALSE(editor->PlayPosTimer.isActive());
  // A right click on an unloaded beat plays nothing yet renders the step.
  MakeBeat("Kick");
  // The beat gets a name but no loaded wave, and the step is marked as not rendered. The first
  // right click loads and renders it silently; the second finds it ready and plays.
  EditedTune.Steps[2].Beat = BeatType{.Name = "Kick"};
  EditedTune.Steps[2].StepWaveReady = false;
  const int plays = Plays("Playing Step");
  Click(*editor, QPoint(8 + 35 + 10, 90), Qt::RightButton);
  EXPECT_EQ(Plays("Playing Step"), plays);
  EXPECT_TRUE(EditedTune.Steps[2].StepWaveReady);
  // Loaded now, it plays.
  Click(*editor, QPoint(8 + 35 + 10, 90), Qt::RightButton);
  EXPECT_EQ(Plays("Playing Step"), plays + 1);
}

TEST_F(TuneEditTest, EditTuneFromATrack) {
  MakeBeat("Kick");
  MainFrm& window = OpenMainWindow();
  KidsDialogs dialogs(&window, pictures_);
  // From here dialogs are real ones instead of recorded ones. The view points to a local object,
  // so it is reset to nullptr before the test ends.
  SetDialogsView(&dialogs);
  KidsTrackType& track = CurSong.Tracks[1];
  track.Tune.Steps[1].On = 1;
  struct Case {
    const char* how;
    bool changed;
  };
  // The accepted case must come last: the two before it expect the track's pitch still 0 and the
  // song without beats.
  for (const Case& c :
       {Case{.how = "cancel", .changed = false}, Case{.how = "close", .changed = false},
        Case{.how = "ok", .changed = true}}) {
    // The answer has to be arranged before EditTune, which does not return until the window
    // closes. It edits EditedTune directly, so TuneChanged is set by hand too.
    WhenModalOpens([&c](QWidget* modal) {
      auto* editor = static_cast<TuneEditFrm*>(modal);
      EXPECT_EQ(editor->windowTitle(), " Edit Tune");
      LoadBeat(EditedTune.Steps[1].Beat, "Kick");
      EditedTune.Steps[1].PitchShift = 5;
      editor->TuneChanged = true;
      if (std::string(c.how) == "ok") editor->OkBtn->click();
      if (std::string(c.how) == "cancel") editor->CancelBtn->click();
      if (std::string(c.how) == "close") editor->close();
    });
    bool is_new = false;
    EXPECT_EQ(EditTune(track.Tune, is_new), c.changed) << c.how;
    EXPECT_EQ(track.Tune.Steps[1].PitchShift, c.changed ? 5 : 0) << c.how;
    // Accepting also enters the step's beat in the song's own list, where it becomes beat 1 and
    // the step's BeatNo; leaving the editor any other way adds nothing.
    EXPECT_EQ(CurSong.BeatCount, c.changed ? 1 : 0) << c.how;
  }
  EXPECT_EQ(CurSong.Beats[1].Name, "Kick");
  EXPECT_EQ(track.Tune.Steps[1].BeatNo, 1);
  SetDialogsView(nullptr);
  // The last answering timer goes with this application.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TuneEditTest, CluesStayAfterTheMouseMoves) {
  SetTune(4, {1});
  auto editor = Open();
  editor->show();
  struct Case {
    QWidget* control;
    QPoint at;
    const char* clue;
  };
  const Case cases[] = {
      {.control = editor->ChangePicBtn,
       .at = QPoint(5, 5),
       .clue = "Click that button to change picture of this Tune"},
      {.control = editor->OkBtn, .at = QPoint(5, 5), .clue = "Click Ok after editing Tune"},
      {.control = editor->TunePic,
       .at = QPoint(5, 5),
       .clue = "Picture of this Tune, Click 'Change picture' button to change it"},
      {.control = editor->StepNosLbl,
       .at = QPoint(2, 2),
       .clue = "Click on the arrow to change the number of steps"},
      {.control = editor->TestPlayBtn,
       .at = QPoint(5, 5),
       .clue = "Play button, click on it to play this Tune"},
      {.control = editor->TunFramPic,
       .at = QPoint(8 + 10, 30),
       .clue = "Click on a step to make in ON/OFF"},
      {.control = editor->TunFramPic,
       .at = QPoint(8 + 10, 150),
       .clue = "Click on a piano key to change pitch"},
      {.control = editor->TunFramPic,
       .at = QPoint(8 + 10, 90),
       .clue = "Click on the icon to choose an instrument beat"},
      {.control = editor->TunFramPic,
       .at = QPoint(8 + 5, 300),
       .clue = "Volume Slider, Click on the slider to change Volume"},
      {.control = editor->TunFramPic,
       .at = QPoint(8 + 25, 300),
       .clue = "Duration slider, Click on the slider to change Duration"},
      {.control = editor->CancelBtn, .at = QPoint(5, 5), .clue = ""},
      {.control = editor.get(), .at = QPoint(2, 2), .clue = ""},
  };
  for (const Case& c : cases) {
    // The editor's bare corner has an empty clue. Going there first clears the previous control's
    // clue, which would otherwise still be the last one recorded when a control such as CancelBtn
    // gives none.
    MoveMouse(editor.get(), QPoint(2, 2));
    MoveMouse(c.control, c.at);
    std::string last;
    for (const std::string& call : main_.Calls) {
      if (call.starts_with("HelpClue: ")) last = call.substr(10);
    }
    EXPECT_EQ(last, c.clue) << c.control->objectName().toStdString();
  }
}

TEST_F(TuneEditTest, Grabs) {
  MakeBeat("Kick");
  for (const int32_t count : {2, 16, 64}) {
    SetTune(count, {});
    // Turns on steps 1, 3, 4, 6, 7, 9 and so on, leaving out 2, 5, 8. With 2 steps just the first
    // is on.
    for (int32_t i = 1; i <= count; i += 1 + i % 3) {
      KidsStepType& step = EditedTune.Steps[i];
      step.On = 1;
      // The remainders spread the values while keeping them in range: pitch from -12 to 11, volume
      // and duration from 0 to 200. Step 6 gets pitch 30 % 24 - 12 = -6, volume 222 % 201 = 21 and
      // duration 318 % 201 = 117.
      step.PitchShift = (i * 5) % 24 - 12;
      step.Volume = (i * 37) % 201;
      step.Duration = (i * 53) % 201;
      if (i % 2 == 1) LoadBeat(step.Beat, "Kick");
    }
    auto editor = Open();
    editor->setWindowTitle(" Edit Tune");
    editor->show();
    Grab(*editor, "tune_edit_" + std::to_string(count));
  }
}

}  // namespace
