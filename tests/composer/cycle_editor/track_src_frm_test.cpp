// The music-cycle editor's window: its size from the settings, caption, OK, Cancel and the close
// box as the arrangement window uses them, and the source labels.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "composer/cycle_editor/editor_settings.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/raster.h"
#include "composer/cycle_editor/track_src_loader.h"
#include "composer/skin/super_label.h"
#include "platform/ini_file.h"
#include "platform/ui/picture_box.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"
#include "tests/composer/shell/recording_windows.h"

namespace {

// Drives the editor's window and checks it against the settings, the current track and the song.
// Tests of one feature call the handlers on the form from Form(), while the dialog tests build
// their own loader and pass it to EditAsTheArrangementDoes, which plays the caller's part. Both
// work on the song's current track, which Current() gives. A setting written by a test shows after
// the next FillUpForm, so the two go in that order. How a dialog ended is read from OkClicked and
// Cycle_Modified together, and SongChanged tells what the caller made of them.
class TrackSrcFrmTest : public CycleEditorTest {
 protected:
  // The arrangement window's use of the editor as a dialog; answer runs in the modal show.
  void EditAsTheArrangementDoes(TrackSrcLoader& editor, std::function<void(TrackSrcFrm&)> answer) {
    // The editor works on the song's own track, so the copy has to be taken before the form is
    // filled and edited.
    const TrackType saved = Current();
    // The loader is used for several runs, so an edit flagged in an earlier run would otherwise
    // count for this one.
    editor.SetCycle_Modified(false);
    editor.FillUpForm();
    TrackSrcFrm* form = &editor.Form();
    // ShowModal holds until the dialog ends, so the answer is set up first, and it must close the
    // form.
    WhenModalOpens([form, answer](QWidget*) { answer(*form); });
    editor.ShowModal();
    // OK after an edit marks the song, Cancel or the close box after an edit puts the copy back,
    // and without an edit neither line acts.
    if (editor.OkClicked() && editor.Cycle_Modified()) SongChanged = true;
    if (!editor.OkClicked() && editor.Cycle_Modified()) Current() = saved;
  }
};

// Sizes are in twips, 15 to a pixel, with the height first as in the stored text.
struct SizeCase {
  const char* stored;  // nullptr: not stored
  int32_t height;
  int32_t width;
};

// A text without a comma gives 6000 by 8000 whatever its number is, and parts that are no numbers
// end at 4000 by 3000. The size too large for the screen is cut to 14592 by 19200.
TEST_F(TrackSrcFrmTest, TakesItsStoredSizeHeldToTheScreen) {
  const SizeCase cases[] = {
      {.stored = nullptr, .height = 8500, .width = 15000},
      {.stored = "7000", .height = 6000, .width = 8000},
      {.stored = "abc,xyz", .height = 4000, .width = 3000},
      {.stored = "20000,30000", .height = 14592, .width = 19200},
      {.stored = "5000,4000", .height = 5000, .width = 4000},
  };
  for (const SizeCase& c : cases) {
    // A written key stays for the cases after it, so the case with nothing stored has to come
    // first.
    if (c.stored) WriteAppIni(kTrkSrcSection, "1Window Size", c.stored);
    Form().FillUpForm();
    EXPECT_EQ(Form().HeightTwips(), c.height) << (c.stored ? c.stored : "unset");
    EXPECT_EQ(Form().WidthTwips(), c.width) << (c.stored ? c.stored : "unset");
    // The widget's own height is in whole pixels: 14592 / 15 is 972.8, which rounds to 973.
    EXPECT_EQ(Form().height(), qRound(c.height / 15.0));
  }
}

TEST_F(TrackSrcFrmTest, OkStoresOnlyTheSizeOfTheTracksKindAndCancelNothing) {
  UseTrack(TrackKind_StepCycle, {TestTune({0})});
  Form().FillUpForm();
  Form().resize(700, 500);
  // The form keeps its size through Cancel, so the OK further down stores the 700 by 500 pixels
  // set here.
  Form().CancelBtn_Click();
  EXPECT_EQ(Setting("2Window Size"), "(none)");
  EXPECT_EQ(Setting("2Zoom box Position"), "(none)");

  Form().OkBtn_Click();
  EXPECT_TRUE(Form().OkClicked);
  // Height comes first: 500 * 15 is 7500 and 700 * 15 is 10500. The leading 2 goes with the step
  // cycle, and the keys of the other kinds stay unset.
  EXPECT_EQ(Setting("2Window Size"), "7500,10500");
  EXPECT_EQ(Setting("1Window Size"), "(none)");
  EXPECT_EQ(Setting("0Window Size"), "(none)");
}

TEST_F(TrackSrcFrmTest, PlacesTheZoomBoxFromItsSetting) {
  Form().FillUpForm();
  const QFrame* box = Form().ZoomFlotFramPic[1];
  // With no stored position the box sits in the top right corner of the wave display.
  EXPECT_EQ(box->x(), Form().WavDisplayPic->width() - box->width());
  EXPECT_EQ(box->y(), 0);

  // Here the left edge comes first, unlike the window size: 150 / 15 is 10 across and 300 / 15 is
  // 20 down.
  WriteAppIni(kTrkSrcSection, "1Zoom box Position", "150,300");
  Form().FillUpForm();
  EXPECT_EQ(box->x(), 10);
  EXPECT_EQ(box->y(), 20);
}

TEST_F(TrackSrcFrmTest, CaptionNamesTheTrack) {
  UseTrack(TrackKind_BarCycle, {TestTune({0})}, "Bass line");
  // Preserve keeps track 1, which is then copied into the new last place. The count and the
  // current number follow, so that a two-digit number reaches the caption.
  Song.Tracks.RedimPreserve(12);
  Song.Tracks[12] = Song.Tracks[1];
  Song.TrackCount = 12;
  Song.CurTrack = 12;
  Form().FillUpForm();
  EXPECT_EQ(Form().windowTitle().toStdString(), "Music Cycle - (For track: 12.Bass line)");
}

TEST_F(TrackSrcFrmTest, CancelAndTheCloseBoxLetTheCallerPutTheTrackBack) {
  UseTrack(TrackKind_BarCycle, {TestTune({0, 4}), TestTune({2})});
  const TrackType before = Current();
  TrackSrcLoader editor(SuiteVariable("SUITE_BIN_DIR") + "/pictures/TrackSrcFrm");

  EditAsTheArrangementDoes(editor, [](TrackSrcFrm& form) {
    // Choosing another kind is the edit here; without one the caller would have nothing to put
    // back.
    form.CycTypeOpn_Click(TrackKind_StepCycle);
    form.CancelBtn_Click();
  });
  EXPECT_FALSE(editor.OkClicked());
  EXPECT_TRUE(editor.Cycle_Modified());
  EXPECT_EQ(Current(), before);

  EditAsTheArrangementDoes(editor, [](TrackSrcFrm& form) {
    form.CycTypeOpn_Click(TrackKind_SingleFile);
    // Closing the window counts as Cancel: OkClicked stays false and the track comes back.
    form.close();
  });
  EXPECT_FALSE(editor.OkClicked());
  EXPECT_TRUE(editor.Cycle_Modified());
  EXPECT_EQ(Current(), before);
  EXPECT_FALSE(SongChanged);
  // The close box unloaded the window; the next use loads it again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A deferred delete waits for an event loop, which the test body does not run, so it was sent by
  // hand before this check.
  EXPECT_FALSE(editor.Loaded());
  editor.FillUpForm();
  EXPECT_TRUE(editor.Loaded());
}

TEST_F(TrackSrcFrmTest, OkWithoutAnEditLeavesTheSongUnchanged) {
  TrackSrcLoader editor(SuiteVariable("SUITE_BIN_DIR") + "/pictures/TrackSrcFrm");
  EditAsTheArrangementDoes(editor, [](TrackSrcFrm& form) { form.OkBtn->click(); });
  EXPECT_TRUE(editor.OkClicked());
  // OK alone is not enough to mark the song. This has to be checked before the second run, which
  // sets the flag.
  EXPECT_FALSE(SongChanged);

  EditAsTheArrangementDoes(editor, [](TrackSrcFrm& form) {
    form.CycTypeOpn_Click(TrackKind_StepCycle);
    form.OkBtn->click();
  });
  EXPECT_TRUE(SongChanged);
  EXPECT_EQ(Current().Kind, TrackKind_StepCycle);
}

TEST_F(TrackSrcFrmTest, SourceLabelsNameTheNotesWave) {
  Song.LoadedWaves.Redim(2);
  Song.LoadedWaveCount = 2;
  Song.LoadedWaves[1] = LoadedWaveType{.FileName = "Voice.wav", .GroupNo = MyRecordingsGroupNo};
  Song.LoadedWaves[2] = LoadedWaveType{.FileName = "Drum.wav", .GroupNo = 9};
  // The labels read the block that these two numbers name, so the loop changes the source of block
  // 2 in tune 1.
  Form().PropTuneNo = 1;
  Form().PropNoteNo = 2;
  struct Case {
    int32_t source;
    const char* file;
    const char* group;
  };
  // Source numbers count from 1 in the loaded waves and 0 means none. Group 9 has no name to show
  // here, so its label is a dash.
  const Case cases[] = {
      {.source = 0, .file = "Not selected", .group = "Not selected"},
      {.source = 1, .file = "Voice.wav", .group = "My Recording"},
      {.source = 2, .file = "Drum.wav", .group = "-"},
  };
  for (const Case& c : cases) {
    Current().Tunes[1].Blocks[2].SourceNo = c.source;
    Form().SourceLabels_FillUp();
    EXPECT_EQ(Form().WaveSrcFileLbl->text().toStdString(), c.file);
    EXPECT_EQ(Form().WaveSrcGrpLbl->text().toStdString(), c.group);
  }
}

TEST_F(TrackSrcFrmTest, MarkerSpriteKeepsItsBlackClear) {
  const QImage& sprite = Form().SourcePic[0];
  QImage ground(sprite.size(), QImage::Format_RGB32);
  // A ground that is not black lets a clear pixel be told from a black one that was painted.
  ground.fill(QColor(0x12, 0x34, 0x56));
  RasterSprite(ground, Form().MaskPic[0], sprite, 0, 0);
  int clear = 0;
  for (int y = 0; y < sprite.height(); ++y) {
    for (int x = 0; x < sprite.width(); ++x) {
      // The mask drops the alpha byte, so opaque black, 0xFF000000, also counts as black and must
      // show the ground.
      const QRgb want =
          (sprite.pixel(x, y) & 0xFFFFFF) == 0 ? qRgb(0x12, 0x34, 0x56) : sprite.pixel(x, y);
      EXPECT_EQ(ground.pixel(x, y), want) << x << "," << y;
      clear += (sprite.pixel(x, y) & 0xFFFFFF) == 0;
    }
  }
  // If the sprite had no black pixel, the loop would pass without having tested a clear one.
  EXPECT_GT(clear, 0);
}

TEST_F(TrackSrcFrmTest, ControlsGiveTheirTips) {
  CallLog log;
  RecordingMother mother{log};
  InstallMotherWindow(&mother);
  Current().Kind = TrackKind_StepCycle;
  Form().FillUpForm();
  struct TipCase {
    QWidget* control;
    const char* tip;
  };
  const TipCase status_tips[] = {
      {.control = Form().PopBpmLbl, .tip = "Shows ticks per step, and steps per minute."},
      {.control = Form().PosTimeLbl, .tip = "Mouse position display. (Ticks, Seconds)"},
      {.control = Form().HelpBtn, .tip = "Display help related to this window."},
      {.control = Form().CycTypeOpn[1], .tip = "Type of the source for this track"},
      {.control = Form().HeadingLbl, .tip = ""},
  };
  // The text set before each move makes the heading's empty tip a real result: the move must have
  // cleared it.
  for (const TipCase& c : status_tips) {
    // The pointer passing over the control, no button held.
    mother.Tip = "(before)";
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), c.control->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.control, &move);
    EXPECT_EQ(mother.Tip, c.tip) << c.control->objectName().toStdString() << c.tip;
  }
  // The recording window is a local of this test, so it is taken out before it goes. The tooltips
  // below belong to the controls and do not need it.
  InstallMotherWindow(nullptr);
  const TipCase tooltips[] = {
      {.control = Form().TunBlkPlayBtn, .tip = "Play Block"},
      {.control = Form().TunBlkEffBtn, .tip = "Effects - Block"},
      {.control = Form().TunBlkCpyBtn, .tip = "Duplicate"},
  };
  for (const TipCase& c : tooltips) EXPECT_EQ(c.control->toolTip().toStdString(), c.tip);
}

}  // namespace
