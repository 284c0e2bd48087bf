// The recording dialog on fake libraries: the calls of a recording, the poll with its bars and
// texts, stopping, the files read at Finish, Cancel and the close box, the mixer controls, and
// the track command's "Start Recording".
#include "kids/ui/recd_frm.h"

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "kids/engine/choosers.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/recorded_wave.h"
#include "kids/engine/song_model.h"
#include "kids/ui/kids_boxes.h"
#include "tests/common/suite_variable.h"
#include "tests/kids/engine/recording_kids_views.h"
#include "tests/kids/ui/fake_recording_libraries.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// Writes the samples as bare 16-bit values in the machine's byte order, with no header, so three
// samples give six bytes. The stream is a temporary that closes at the end of the statement, so
// the file is complete before the caller lets the dialog read it.
void WriteSamples(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
}

// `length` is the index of the last sample, not a count, so the loop includes it: a length of 2
// gives three samples. The same rule explains the expected Length values below.
std::vector<int16_t> Channel(const SampleArray& samples, int32_t length) {
  std::vector<int16_t> channel;
  for (int32_t i = 0; i <= length; ++i) channel.push_back(samples[i]);
  return channel;
}

class RecdFrmTest : public KidsUiTest {
 protected:
  // RecordPoll and RecordedWave are globals that outlive a dialog, so each test starts by
  // resetting them. The mixer sources must stand here before a dialog is built, because its
  // constructor already reads them.
  RecdFrmTest() {
    RecordPoll = {};
    RecordedWave = WaveType{};
    mixer_.Sources = {{.Name = "Microphone", .Volume = 32768}, {.Name = "Line", .Volume = 0}};
    mixer_.Selected = 0;
  }
  // A dialog prepared as the track command prepares it, recording started.
  std::unique_ptr<Recd_Frm> Recording() {
    auto dialog = std::make_unique<Recd_Frm>(nullptr, pictures_);
    // EXPECT is used because an ASSERT can only return from a void function, and this one hands
    // back the dialog.
    EXPECT_TRUE(dialog->InitilizeForm());
    EXPECT_TRUE(dialog->InitilizeDriver());
    dialog->StartCapture();
    return dialog;
  }
  // The library reports a state and a block count with a new mark.
  void Report(Recd_Frm& dialog, int32_t state, int32_t blocks) {
    capture_.State = state;
    capture_.Blocks = blocks;
    // The poll passes over a reading whose mark and state are both unchanged. Without a new mark,
    // a higher block count in the same state would not be shown.
    ++capture_.Mark;
    dialog.PollCapture();
  }

  RecordingMainWindow window_view_;
  RecordingDialogs dialogs_;
  // A dialog held by a test body is destroyed before these members, so the library call made by
  // its destructor still finds the fake alive.
  FakeCapture capture_;
  FakeMixer mixer_;
};

TEST_F(RecdFrmTest, PreparingCallsTheLibraryInOrder) {
  auto dialog = Recording();
  EXPECT_EQ(dialog->windowTitle(), "Totloom - Record Audio");
  // The whole list is compared, so an extra, missing or reordered call fails as well as a wrong
  // argument.
  EXPECT_EQ(capture_.Calls, (std::vector<std::string>{"Service05", "Service02 7 2 44100 16 70560",
                                                      "Service04", "Service09"}));
  EXPECT_TRUE(dialog->CaptureTimer.isActive());
  EXPECT_TRUE(dialog->AnimTimer.isActive());
  EXPECT_EQ(dialog->Rec_Stat_Lbl->text(), "Now Recording");
  EXPECT_EQ(RecordedWave.Bits, 16);
  EXPECT_EQ(RecordedWave.Channels, 2);
  EXPECT_EQ(RecordedWave.SampleRate, 44100);
  EXPECT_TRUE(dialog->LeftTempFile.ends_with(".WavL"));
  EXPECT_TRUE(dialog->RightTempFile.ends_with(".WavR"));
  EXPECT_EQ(capture_.LeftPath, dialog->LeftTempFile);
  // Destroyed by hand so that the closing library call can be checked while the fake is still in
  // reach.
  dialog.reset();
  EXPECT_EQ(capture_.Calls.back(), "Service03");
}

TEST_F(RecdFrmTest, DeviceNotReadyIsToldAndNoTrackComes) {
  // Two ways to fail: Service02 answers 0, or Service02 passes and Service04 answers 5. A nonzero
  // answer from Service04 is therefore not success by itself. Both must end in the same message.
  for (const auto& [s02, s04] : {std::pair{0, 1}, std::pair{1, 5}}) {
    capture_.Service02Result = s02;
    capture_.Service04Result = s04;
    // Both lists are emptied on each pass, or the second pass would also see the first one's
    // message and calls.
    capture_.Calls.clear();
    dialogs_.Calls.clear();
    MainFrm& window = OpenMainWindow();
    // The answer is armed before the command runs, because the command does not return until its
    // modal window has closed.
    WhenModalOpens([](QWidget* modal) { dynamic_cast<KidsBox*>(modal)->Buttons.at(1)->click(); });
    window.TrackAddRecBtn_Click();
    EXPECT_EQ(dialogs_.Calls, std::vector<std::string>{"ShowMessage: Failed to create DirectX "
                                                       "Sound Capture Buffer. |  | Totloom"});
    EXPECT_EQ(CurSong.TrackCount, 2);
    // Even a recorder that failed to prepare releases the library.
    EXPECT_EQ(capture_.Calls.back(), "Service03");
  }
}

TEST_F(RecdFrmTest, RecordingThatDoesNotStartGivesNoTrack) {
  // Preparing succeeds and only the start is refused, so unlike a device that is not ready, the
  // dialog still opens and it is Finish that reports the failure.
  capture_.Service09Result = 0;
  MainFrm& window = OpenMainWindow();
  WhenModalOpens([](QWidget* modal) {
    // The recorder's answer is armed inside the first one, before the click that leads to the
    // recorder. Armed after the click it would come too late.
    WhenModalOpens([](QWidget* recorder) {
      auto* dialog = dynamic_cast<Recd_Frm*>(recorder);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->Rec_Stat_Lbl->text(), "Ready");
      EXPECT_FALSE(dialog->AnimTimer.isActive());
      dialog->RecFinishBtn->click();
    });
    dynamic_cast<KidsBox*>(modal)->Buttons.at(1)->click();
  });
  window.TrackAddRecBtn_Click();
  EXPECT_EQ(dialogs_.Calls,
            std::vector<std::string>{"ShowMessage: Recording Failed. |  | Totloom"});
  EXPECT_EQ(CurSong.TrackCount, 2);
  EXPECT_FALSE(KidsSongChanged);
}

TEST_F(RecdFrmTest, PausedMarkShowsOnceAndAStopRemovesIt) {
  auto dialog = Recording();
  // State 3 is the paused one, and each block counts 0.2 seconds: 12 blocks make 2.4 seconds and
  // 13 make 2.6.
  Report(*dialog, 3, 12);
  EXPECT_EQ(dialog->Dur_Lbl[0]->text().toStdString(), FormatTimeText(2.4f) + " [P]");
  EXPECT_EQ(dialog->Rec_Stat_Lbl->text(), "Recording Paused");
  // A second paused report must rebuild the text with one mark, not add another behind the first.
  Report(*dialog, 3, 13);
  EXPECT_EQ(dialog->Dur_Lbl[0]->text().toStdString(), FormatTimeText(2.6f) + " [P]");
  // An unchanged mark and state leave everything as it is.
  const size_t calls = capture_.Calls.size();
  // A text the dialog would not write itself: any redraw by the next poll would replace it.
  dialog->Dur_Lbl[0]->setText("kept");
  dialog->PollCapture();
  EXPECT_EQ(dialog->Dur_Lbl[0]->text(), "kept");
  // Puts the marked text back so that the stop has a mark to remove.
  dialog->Dur_Lbl[0]->setText(QString::fromStdString(FormatTimeText(2.6f) + " [P]"));
  dialog->StopCapture();
  // The count was taken before the idle poll, so this one extra call belongs to the stop and the
  // idle poll recorded none.
  EXPECT_EQ(capture_.Calls.size(), calls + 1);
  EXPECT_EQ(dialog->Dur_Lbl[0]->text().toStdString(), FormatTimeText(2.6f));
  EXPECT_EQ(dialog->Rec_Stat_Lbl->text(), "Recording Done");
}

TEST_F(RecdFrmTest, SixtySecondsStopByThemselvesAndOkTakesTheRecording) {
  auto dialog = Recording();
  // The samples are put at the paths the dialog gave the library, ready for Finish to read.
  WriteSamples(capture_.LeftPath, {1, 2, 3});
  WriteSamples(capture_.RightPath, {-1, -2, -3});
  // 299 blocks are 59.8 seconds, just under the limit, so the start is still the last call. Block
  // 300 makes 60 seconds, and the poll itself then stops the recording.
  Report(*dialog, 2, 299);
  EXPECT_EQ(capture_.Calls.back(), "Service09");
  // The highest 16-bit sample value, which must fill the bar up to row 0.
  capture_.LeftLevel = 32767;
  Report(*dialog, 2, 300);
  EXPECT_EQ(capture_.Calls.back(), "Service10");
  EXPECT_EQ(dialog->Rec_Stat_Lbl->text(), "Recording Done");
  EXPECT_FALSE(dialog->AnimTimer.isActive());
  EXPECT_EQ(dialog->RecFinishBtn->text(), "OK");
  // The left bar reaches the top in red, the silent right one shows nothing; the progress bar
  // reaches the right edge.
  EXPECT_EQ(QColor(dialog->RecShowLPic->Point(5, 0)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(dialog->RecShowRPic->Point(5, 224)), QColor(Qt::white));
  EXPECT_EQ(QColor(dialog->RecProgressPic->Point(446, 16)), QColor(0, 0, 255));
  Grab(*dialog, "recording_stopped");
  dialog->show();
  dialog->RecFinishBtn->click();
  EXPECT_EQ(capture_.Calls.back(), "Service10");
  EXPECT_TRUE(dialog->RecordOk);
  EXPECT_TRUE(dialog->isHidden());
  // Three samples were written, so the last index is 2.
  EXPECT_EQ(RecordedWave.Length, 2);
  EXPECT_EQ(Channel(RecordedWave.Right, 2), (std::vector<int16_t>{-1, -2, -3}));
  // The dialog still exists here, so it is Finish that removes the files after reading them, not
  // the destructor.
  EXPECT_FALSE(FileExists(capture_.LeftPath));
  EXPECT_FALSE(FileExists(capture_.RightPath));
  EXPECT_EQ(window_view_.Calls.back(), "Refresh");
}

TEST_F(RecdFrmTest, BarsAndProgressFollowThePoll) {
  auto dialog = Recording();
  // 16384 is half of full scale. Rows count down from 0 at the top to 224 at the bottom, so the
  // bar's edge falls near row 112: row 114 is filled and row 110 is not.
  capture_.LeftLevel = 16384;
  capture_.RightLevel = 0;
  Report(*dialog, 2, 150);  // 30 seconds
  // Half the height of the left bar in red; the progress bar half way.
  EXPECT_EQ(QColor(dialog->RecShowLPic->Point(20, 224)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(dialog->RecShowLPic->Point(20, 114)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(dialog->RecShowLPic->Point(20, 110)), QColor(Qt::white));
  // 30 of 60 seconds fill half of a bar whose right edge is near 446, so the edge lies between the
  // two points checked.
  EXPECT_EQ(QColor(dialog->RecProgressPic->Point(222, 16)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(dialog->RecProgressPic->Point(226, 16)), QColor(Qt::white));
  // Paused: blue bars.
  Report(*dialog, 3, 150);
  // Levels and block count are the same as before; only the state changed, and with it the colour.
  EXPECT_EQ(QColor(dialog->RecShowLPic->Point(20, 224)), QColor(0, 0, 255));
  // The bird: three ticks one frame, two the other.
  std::vector<bool> first_shown;
  for (int tick = 0; tick < 10; ++tick) {
    // The tick is called directly with no event loop running between calls, so the real timer
    // cannot add ticks and the sequence is exact.
    dialog->AnimTimer_Tick();
    first_shown.push_back(!dialog->AnimImg[0]->isHidden());
  }
  // The opening run of the first picture lasts four ticks. After it the steady rhythm shows: three
  // ticks hidden, two shown.
  EXPECT_EQ(first_shown,
            (std::vector<bool>{true, true, true, true, false, false, false, true, true, false}));
  // One of the two pictures is visible at a time, never both or neither.
  EXPECT_NE(dialog->AnimImg[1]->isHidden(), dialog->AnimImg[0]->isHidden());
  Grab(*dialog, "recording");
}

TEST_F(RecdFrmTest, CancelAndCloseBoxTakeNothingAndLeaveNoFiles) {
  for (bool close_box : {false, true}) {
    auto dialog = Recording();
    // Files are written so that there is something to clean up.
    WriteSamples(capture_.LeftPath, {1, 2, 3});
    WriteSamples(capture_.RightPath, {1, 2, 3});
    dialog->show();
    if (close_box) {
      dialog->close();
    } else {
      dialog->Cancel_Btn->click();
    }
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_FALSE(dialog->RecordOk);
    // Closing only hides the dialog; the files stay until it is destroyed.
    EXPECT_TRUE(FileExists(capture_.LeftPath));
    // Emptied here so that the list compared below holds just what the destructor calls.
    capture_.Calls.clear();
    dialog.reset();
    EXPECT_EQ(capture_.Calls, std::vector<std::string>{"Service03"});
    EXPECT_FALSE(FileExists(capture_.LeftPath));
    EXPECT_FALSE(FileExists(capture_.RightPath));
    // The samples were on disk but never read into the shared wave.
    EXPECT_EQ(RecordedWave.Length, 0);
  }
}

TEST_F(RecdFrmTest, StartRecordingAddsTheRecordedTrack) {
  MainFrm& window = OpenMainWindow();
  WhenModalOpens([this](QWidget* modal) {
    WhenModalOpens([this](QWidget* recorder) {
      // Only the left file is written, yet the right channel is expected to hold these samples: a
      // recording with the left file alone fills both sides.
      WriteSamples(capture_.LeftPath, {5, 6, 7, 8});
      dynamic_cast<Recd_Frm*>(recorder)->RecFinishBtn->click();
    });
    dynamic_cast<KidsBox*>(modal)->Buttons.at(1)->click();
  });
  window.TrackAddRecBtn_Click();
  // Tracks count from 1, so the new one is number 3. The test stops here if it was not added,
  // before reading that entry.
  ASSERT_EQ(CurSong.TrackCount, 3);
  const KidsTrackType& track = CurSong.Tracks[3];
  EXPECT_EQ(track.Kind, kAudioTrack);
  EXPECT_EQ(track.Audio.Length, 3);
  EXPECT_EQ(Channel(track.Audio.Right, 3), (std::vector<int16_t>{5, 6, 7, 8}));
  EXPECT_TRUE(KidsSongChanged);
  // Adding a track means the song's wave no longer counts as ready.
  EXPECT_FALSE(CurSong.SongWaveReady);
}

TEST_F(RecdFrmTest, CluesOfTheControls) {
  auto dialog = Recording();
  dialog->show();
  struct Case {
    QWidget* control;
    const char* clue;
  };
  const Case cases[] = {
      {.control = dialog->AnimImg[0], .clue = "Recording bird"},
      {.control = dialog->Cancel_Btn, .clue = "This will stop and cancel the recording"},
      {.control = dialog->Dur_Lbl[0], .clue = "Shows the recorded duration"},
      {.control = dialog->RecFinishBtn, .clue = "This will stop and bring the recording to track"},
      {.control = dialog->Rec_Stat_Lbl, .clue = "Recording status"},
      {.control = dialog->RecShowLPic, .clue = "This should show moving up-down when you sing"},
      {.control = dialog->RecShowRPic, .clue = "This should show moving up-down when you sing"},
      {.control = dialog->VolumeSliderImg, .clue = "Recording Volume slider"},
      {.control = dialog->VolumePrtImg, .clue = "Slide this pointer to adjust Recording Volume"},
      {.control = dialog->HelpBtn, .clue = ""},
  };
  for (const Case& c : cases) {
    // Each control is entered from the same spot. This matters for the two level pictures, which
    // follow each other with the same clue.
    MoveMouse(dialog.get(), QPoint(300, 230));
    MoveMouse(c.control);
    EXPECT_EQ(window_view_.Calls.back(), std::string("HelpClue: ") + c.clue)
        << c.control->objectName().toStdString();
  }
}

TEST_F(RecdFrmTest, MixerReadingPlacesThePointer) {
  struct Case {
    int32_t volume;
    QString label;
    double left;
  };
  // The pointer travels 220 pixels from 272. The percentage is rounded before the pointer is
  // placed: 32768 of 65535 is 50.0008 percent, taken as 50, which gives exactly 110 pixels.
  for (const Case& c : {Case{.volume = 65535, .label = "100%", .left = 272 + 220},
                        Case{.volume = 0, .label = "0%", .left = 272},
                        Case{.volume = 32768, .label = "50%", .left = 272 + 110}}) {
    // Volume and selection are set before the dialog is built, since its constructor takes the
    // reading.
    mixer_.Sources[1].Volume = c.volume;
    mixer_.Selected = 1;
    Recd_Frm dialog(nullptr, pictures_);
    EXPECT_EQ(dialog.VolumeLbl->text(), c.label);
    EXPECT_DOUBLE_EQ(dialog.VolumePointerLeft(), c.left);
    EXPECT_EQ(dialog.MixerRecSrcCmb->currentText(), "Line");
    EXPECT_TRUE(dialog.MixerRecSrcCmb->isEnabled());
  }
  EXPECT_TRUE(mixer_.Calls.empty());  // a reading's selection is no click
}

TEST_F(RecdFrmTest, DraggingThePointerSetsTheVolume) {
  Recd_Frm dialog(nullptr, pictures_);
  dialog.show();
  const int readings = mixer_.Readings;
  // Dragged far past either end the pointer stops there.
  QTest::mousePress(dialog.VolumePrtImg, Qt::LeftButton, {}, QPoint(5, 9));
  QTest::mouseMove(dialog.VolumePrtImg, QPoint(-400, 9));
  EXPECT_DOUBLE_EQ(dialog.VolumePointerLeft(), 272);
  EXPECT_EQ(dialog.VolumeLbl->text(), "0%");
  dialog.VolumePointerMove(900);
  EXPECT_DOUBLE_EQ(dialog.VolumePointerLeft(), 492);
  EXPECT_EQ(dialog.VolumeLbl->text(), "100%");
  // Dragging changes only the pointer and the label; the mixer hears of it on release.
  EXPECT_TRUE(mixer_.Calls.empty());
  // To 57 %: 125 of the 220 pixels.
  dialog.VolumePointerMove(5 + 125 - 220);
  EXPECT_EQ(dialog.VolumeLbl->text(), "57%");
  QTest::mouseRelease(dialog.VolumePrtImg, Qt::LeftButton, {}, QPoint(5, 9));
  EXPECT_FALSE(dialog.PointerDragging);
  // The rounded percentage is what gets sent: 57 percent of 65535 is 37354.95, rounded to 37355.
  EXPECT_EQ(mixer_.Calls, std::vector<std::string>{"Service24 0 37355"});
  // The release takes one fresh reading, and the label must still say 57% after it.
  EXPECT_EQ(mixer_.Readings, readings + 1);
  EXPECT_EQ(dialog.VolumeLbl->text(), "57%");
}

TEST_F(RecdFrmTest, ListRowsKeepTheirSources) {
  // The blank name gets no row, so row 1 of the list is source 2. A row number passed on as a
  // source would pick the wrong one.
  mixer_.Sources = {{.Name = "CD"}, {.Name = "   "}, {.Name = "Mic", .Volume = 65535}};
  mixer_.Selected = -1;
  Recd_Frm dialog(nullptr, pictures_);
  ASSERT_EQ(dialog.MixerRecSrcCmb->count(), 2);
  EXPECT_EQ(dialog.MixerRecSrcCmb->itemText(1), "Mic");
  EXPECT_EQ(dialog.MixerRecSrcCmb->currentIndex(), -1);
  EXPECT_EQ(dialog.VolumeLbl->text(), "Vol%");
  // Setting the row from code sends nothing to the mixer; the handler called next makes the single
  // call expected below.
  dialog.MixerRecSrcCmb->setCurrentIndex(1);
  dialog.MixerRecSrcCmb_Click();
  EXPECT_EQ(mixer_.Calls, std::vector<std::string>{"Service22 2"});
  EXPECT_EQ(dialog.MixerRecSrcCmb->currentText(), "Mic");
  EXPECT_EQ(dialog.VolumeLbl->text(), "100%");
  EXPECT_EQ(dialog.SelectedSource, 2);
}

TEST_F(RecdFrmTest, NoMixerReadingShowsFailed) {
  // With no sources the reading fails, and the dialog shows one placeholder row and disables both
  // controls.
  mixer_.Sources.clear();
  Recd_Frm dialog(nullptr, pictures_);
  EXPECT_EQ(dialog.MixerRecSrcCmb->count(), 1);
  EXPECT_EQ(dialog.MixerRecSrcCmb->itemText(0), "Failed");
  EXPECT_FALSE(dialog.MixerRecSrcCmb->isEnabled());
  EXPECT_FALSE(dialog.VolumePrtImg->isEnabled());
  EXPECT_EQ(dialog.VolumeLbl->text(), "Vol%");
}

// The real libraries: SDL's disk back end records from a sox-made stereo file, and the mixer
// library finds no sound card.
TEST_F(KidsUiTest, RealLibraryRecordsFromTheDiskBackEnd) {
  const std::string bin = SuiteVariable("SUITE_BIN_DIR");
  const std::string microphone = folder_.File("microphone.raw");
  // Two seconds of stereo with a different tone on each side, so that swapped channels would not
  // go unnoticed.
  ASSERT_EQ(std::system(("sox -n -r 44100 -b 16 -c 2 -e signed-integer -t raw '" + microphone +
                         "' synth 2 sine 440 sine 660 vol 0.5")
                            .c_str()),
            0);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILEIN", microphone.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "5", 1);
  // The environment is set before this because SDL looks there for its audio driver and disk file
  // when audio starts.
  const auto capture = Soundhatch3Library_Load(bin + "/libsoundhatch3.so");
  const auto mixer = Soundhatch6Library_Load(bin + "/libsoundhatch6.so");
  SetCaptureLibrary(capture.get());
  SetRecordingMixer(mixer.get());
  // This test does not use the fixture above, so it has to reset the poll state itself.
  RecordPoll = {};
  {
    // The inner block destroys the dialog while the libraries are still set, because its
    // destructor calls the capture library.
    Recd_Frm dialog(nullptr, pictures_);
    EXPECT_EQ(dialog.MixerRecSrcCmb->itemText(0), "Failed");
    EXPECT_FALSE(dialog.MixerRecSrcCmb->isEnabled());
    ASSERT_TRUE(dialog.InitilizeForm());
    ASSERT_TRUE(dialog.InitilizeDriver());
    dialog.StartCapture();
    ASSERT_EQ(dialog.Rec_Stat_Lbl->text(), "Now Recording");
    // Waits until a second has been recorded.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The deadline keeps a library that delivers nothing from hanging the test; the check after
    // the loop tells a timeout from success.
    while (dialog.RecordedSeconds < 1.0f && std::chrono::steady_clock::now() < deadline) {
      dialog.PollCapture();
      QTest::qWait(5);
    }
    ASSERT_GE(dialog.RecordedSeconds, 1.0f);
    dialog.Finish();
    EXPECT_TRUE(dialog.RecordOk);
  }
  // The views are taken back before `capture` and `mixer` go out of scope, so no global pointer is
  // left to a destroyed library.
  SetCaptureLibrary(nullptr);
  SetRecordingMixer(nullptr);
  std::ifstream file(microphone, std::ios::binary);
  std::vector<int16_t> frames(2 * 44100);
  file.read(reinterpret_cast<char*>(frames.data()), std::streamsize(frames.size() * 2));
  // Length is the last index, so one is added to get the count. This guards the loop below, which
  // reads a full second from each channel.
  ASSERT_GE(RecordedWave.Length + 1, 44100);
  for (int32_t i = 0; i < 44100; ++i) {
    // The file interleaves the channels: frame 3 has its left sample at index 6 and its right one
    // at 7. Comparing from index 0 also shows that nothing was lost at the start, and ASSERT stops
    // at the first difference instead of reporting thousands.
    ASSERT_EQ(RecordedWave.Left[i], frames[size_t(2 * i)]) << i;
    ASSERT_EQ(RecordedWave.Right[i], frames[size_t(2 * i + 1)]) << i;
  }
}

}  // namespace
