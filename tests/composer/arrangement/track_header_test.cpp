// The track header boxes, composed by pixels, and the current track's edit box in use: sliders,
// the active ball, renaming and the track menu.
#include <gmock/gmock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "composer/arrangement/header_box.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/sprites.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/track_edit.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/slider.h"
#include "composer/skin/trans_display.h"
#include "mixer_server/mixer_interface.h"
#include "tests/composer/arrangement/arrangement_test_env.h"
#include "tests/composer/skin/text_places.h"

using namespace songloom;

namespace {

// Checks the track header in its two forms: the still picture composed for a track, and the live
// edit box that lies over the current track's header. The still pictures are built from plain
// coloured sprites and searched for those colours. The edit box tests fill Song, open the window,
// act with mouse, keys or Track_Select, and then compare Song, the widgets, the recorded mixer
// tasks and the SongChanged flag. Filling the box from a track must leave the last two untouched,
// while a real edit changes both.
const QRgb kPanColour = qRgb(250, 0, 0);
const QRgb kLevelColour = qRgb(0, 0, 250);
const QRgb kKindColour = qRgb(0, 250, 0);

// Sprites of one plain colour each, so that a pointer's first pixel is its corner.
class SolidSprites {
 public:
  SolidSprites() {
    Fill(2, {20, 20}, qRgb(200, 0, 100));
    Fill(3, {20, 20}, qRgb(100, 200, 0));
    Fill(4, {22, 15}, qRgb(255, 255, 255));
    Fill(5, {93, 19}, qRgb(255, 255, 255));
    // The three kind icons share a colour, so a search finds whichever one was drawn.
    for (int slot : {20, 21, 22}) Fill(slot, {90, 12}, kKindColour);
    Fill(15, {7, 16}, kPanColour);
    Fill(16, {15, 7}, kLevelColour);
  }
  HeaderSprites Sprites() const { return {source_, mask_}; }

 private:
  void Fill(int slot, QSize size, QRgb colour) {
    source_[slot] = QImage(size, QImage::Format_RGB32);
    source_[slot].fill(colour);
    // The mask has to match its sprite in size and shape, so it is made from the finished picture.
    mask_[slot] = Sprite_MakeMask(source_[slot]);
  }
  // Indexed by slot number, the highest used being 22. Slots that were not filled hold empty
  // images.
  std::array<QImage, 23> source_;
  std::array<QImage, 23> mask_;
};

// One pixel narrower than the 193 pixels of the composed box.
QImage Back(int height) {
  QImage back(192, height, QImage::Format_RGB32);
  back.fill(qRgb(120, 110, 115));
  return back;
}

// The first column (scanning x) or row (scanning y) within the rectangle that holds colour.
int First(const QImage& box, QRect area, QRgb colour, bool columns) {
  // The outer loop runs along the direction asked for, so the first hit is the leftmost column or
  // the topmost row. The alpha byte is left out of the comparison.
  for (int a = 0; a < (columns ? area.width() : area.height()); ++a) {
    for (int b = 0; b < (columns ? area.height() : area.width()); ++b) {
      const int x = area.left() + (columns ? a : b);
      const int y = area.top() + (columns ? b : a);
      if ((box.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
        return columns ? x : y;
      }
    }
  }
  // No pixel can have this coordinate, so it tells that the colour is absent.
  return -1;
}

TrackType HeaderTrack(int32_t side, int32_t volume, int32_t trim, uint8_t kind = 1) {
  TrackType track;
  track.Name = "Bass";
  track.Active = 1;
  track.Side = side;
  track.Volume = volume;
  track.TrimHeight = trim;
  track.Kind = kind;
  return track;
}

}  // namespace

// Text needs the application.
class TrackHeaderBox : public ::testing::Test {
 protected:
  QtTestApp app;
};

TEST_F(TrackHeaderBox, GaugePointersByPixels) {
  const SolidSprites sprites;
  // The pan pointer moves one pixel for 4 of side, from x 72 at -100 to 122 at 100. The level
  // pointers climb from y 76 at zero: one pixel for 4 of volume, so 100 gives 51, and one for 2 of
  // trim, so 80 gives 36. Half pixels appear too: side -50 would be 84.5 and is drawn at 84.
  const struct {
    int32_t side, volume, trim;
    int pan_x, volume_y, trim_y;
  } cases[] = {
      {.side = -100, .volume = 0, .trim = 0, .pan_x = 72, .volume_y = 76, .trim_y = 76},
      {.side = 0, .volume = 100, .trim = 80, .pan_x = 97, .volume_y = 51, .trim_y = 36},
      {.side = 100, .volume = 200, .trim = 100, .pan_x = 122, .volume_y = 26, .trim_y = 26},
      {.side = -50, .volume = 150, .trim = 50, .pan_x = 84, .volume_y = 38, .trim_y = 51},
  };
  for (const auto& c : cases) {
    const QImage box = HeaderBox_Compose(3, HeaderTrack(c.side, c.volume, c.trim), false, Back(90),
                                         sprites.Sprites());
    ASSERT_EQ(box.size(), QSize(193, 90));
    EXPECT_EQ(First(box, QRect(60, 60, 80, 25), kPanColour, true), c.pan_x) << c.side;
    // Volume and trim pointers have the same colour, so each search is kept to the columns of its
    // own gauge.
    EXPECT_EQ(First(box, QRect(136, 10, 15, 80), kLevelColour, false), c.volume_y) << c.volume;
    EXPECT_EQ(First(box, QRect(160, 10, 15, 80), kLevelColour, false), c.trim_y) << c.trim;
    EXPECT_EQ(First(box, QRect(0, 0, 193, 90), kKindColour, false), 22);
  }
  // The gauges' grey reaches both corners of each rectangle, and no further.
  const QImage box =
      HeaderBox_Compose(3, HeaderTrack(0, 100, 80), false, Back(90), sprites.Sprites());
  for (QPoint corner : {QPoint(72, 67), QPoint(128, 82), QPoint(136, 26), QPoint(150, 82),
                        QPoint(160, 26), QPoint(174, 82)}) {
    EXPECT_EQ(box.pixel(corner) & 0xFFFFFF, 0xC0C0C0u) << corner.x() << "," << corner.y();
  }
  // One pixel right of the pan gauge and one below the trim gauge, where a rectangle drawn too
  // large would show.
  EXPECT_NE(box.pixel(129, 82) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_NE(box.pixel(174, 83) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(TrackHeaderBox, FoldedOtherKindsAndLongNames) {
  const SolidSprites sprites;
  const QImage folded =
      HeaderBox_Compose(1, HeaderTrack(0, 100, 100), true, Back(28), sprites.Sprites());
  EXPECT_EQ(folded.height(), 28);
  // In the low row the kind icon moves up from row 22 to 18.
  EXPECT_EQ(First(folded, folded.rect(), kKindColour, false), 18);
  EXPECT_EQ(First(folded, folded.rect(), kPanColour, false), -1) << "no gauges";
  EXPECT_EQ(First(folded, folded.rect(), kLevelColour, false), -1);

  const QImage other =
      HeaderBox_Compose(1, HeaderTrack(0, 100, 100, 3), false, Back(90), sprites.Sprites());
  EXPECT_EQ(First(other, other.rect(), kKindColour, false), -1) << "no icon for kind 3";

  TrackType wide = HeaderTrack(0, 100, 100);
  // Forty of the widest letters are far longer than the label, so the name has to be cut.
  wide.Name = std::string(40, 'W');
  const QImage cut = HeaderBox_Compose(1, wide, false, Back(90), sprites.Sprites());
  // The name's ink reaches both ends of the name label (26..118) and nothing beyond.
  const auto inked = [&cut](int x) {
    for (int y = 2; y < 21; ++y) {
      // The label is white, so any other colour in the column is ink.
      if ((cut.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    }
    return false;
  };
  EXPECT_TRUE(inked(27));
  EXPECT_TRUE(inked(117));
  // The first column right of the label still holds the background exactly.
  EXPECT_EQ(cut.pixel(119, 10), Back(90).pixel(119, 10));
}

namespace {

class CurTrackEditBox : public ArrangementTest {
 protected:
  // Other kinds of mixer task are not counted, and the count runs from the start of the test.
  int DataTasks() const {
    return static_cast<int>(
        std::count(tasks->Tasks.begin(), tasks->Tasks.end(), blendrick::MixTask_TrackData));
  }
};

}  // namespace

TEST_F(CurTrackEditBox, FilledFromTheCurrentTrack) {
  MakeSong(3, 50, {0, 400}, 2000);
  Song.Tracks[2].Side = -40;
  Song.Tracks[2].Volume = 120;
  Song.Tracks[2].TrimHeight = 70;
  Song.Tracks[2].Active = 0;
  TracksFrm& w = Open();
  // Selecting the track moves the edit box to its row and fills it, which is what the checks below
  // look at.
  Track_Select(2);
  EXPECT_TRUE(w.TrackEditPic->isVisible());
  EXPECT_EQ(w.TrackEditPic->y(), w.TrackRows[2].RowTop);
  EXPECT_EQ(w.TrackEditPic->height(), 90);
  EXPECT_EQ(w.TrackNameTxt->Text().toStdString(), "Track 2");
  EXPECT_EQ(w.TrackActiveChk->Value(), 0);
  EXPECT_EQ(w.CyPanSlider->Value(), -40);
  // The vertical sliders hold the negated value, so that up, the smaller slider value, is louder
  // or higher: 120 becomes -120.
  EXPECT_EQ(w.CyVolumeSlider->Value(), -120);
  EXPECT_EQ(w.CyHeightSlider->Value(), -70);
  EXPECT_EQ(w.DisplayLbl->text(), "");
  EXPECT_EQ(w.TrackTextPic[2]->pixmap().size(), QSize(193, 90));
  // Filling sets the same sliders that a user drags. Were that taken for an edit, just selecting a
  // track would send data and mark the song as changed.
  EXPECT_TRUE(tasks->Tasks.empty()) << "a fill is no edit";
  EXPECT_FALSE(SongChanged);
  Grab("edit_box");
}

TEST_F(CurTrackEditBox, AValueBeyondTheSliderStaysTheSongs) {
  MakeSong(2, 50, {0}, 2000);
  Song.Tracks[2].Volume = 250;
  TracksFrm& w = Open();
  Track_Select(2);
  EXPECT_EQ(w.CyVolumeSlider->Value(), -200) << "shown at the top";
  // Leaving and coming back fills the slider twice with a volume it cannot show. Writing the
  // slider's 200 back would lose the song's 250.
  Track_Select(1);
  Track_Select(2);
  EXPECT_EQ(Song.Tracks[2].Volume, 250);
  EXPECT_TRUE(tasks->Tasks.empty());
  EXPECT_FALSE(SongChanged);
}

TEST_F(CurTrackEditBox, ASliderDragSendsOnceAtItsEnd) {
  MakeSong(2, 50, {0}, 2000);
  TracksFrm& w = Open();
  std::vector<std::string> readouts;
  // The label is read at each step of the drag, since its text changes again at the release.
  DragSliderThumb(w.CyVolumeSlider, SliderSteps({0, -60}),
                  [&] { readouts.push_back(w.DisplayLbl->text().toStdString()); });
  EXPECT_EQ(Song.Tracks[1].Volume, 200);
  // During the drag the readout names the quantity; after the release, below, only the number is
  // left.
  EXPECT_THAT(readouts.front(), ::testing::MatchesRegex("Volume: 1[0-9][0-9]%"));
  EXPECT_NE(readouts.front(), readouts.back());
  EXPECT_EQ(readouts.back(), "Volume: 200%");
  EXPECT_EQ(w.DisplayLbl->text(), "200%");
  EXPECT_EQ(DataTasks(), 1);
  EXPECT_THAT(tasks->DataTracks, ::testing::ElementsAre(1));
  // The stamp rises once for the whole drag, like the send.
  EXPECT_EQ(Song.Tracks[1].ChangeStamp, 1);
  EXPECT_TRUE(SongChanged);

  // Away and back to where it started: nothing.
  SongChanged = false;
  const int32_t pan_before = Song.Tracks[1].Side;
  // The pan goes out and back before the release. Since the value ends where it began, there is
  // nothing to send or to save.
  DragSliderThumb(w.CyPanSlider, {{20, 0}, {0, 0}},
                  [&] { readouts.push_back(w.DisplayLbl->text().toStdString()); });
  // The last readout belongs to the step back, so the one before it shows the pan while it was
  // moved.
  EXPECT_EQ(readouts[readouts.size() - 2].substr(0, 10), "Pan: Right");
  EXPECT_EQ(Song.Tracks[1].Side, pan_before);
  EXPECT_EQ(DataTasks(), 1);
  EXPECT_FALSE(SongChanged);

  DragSliderThumb(w.CyPanSlider, SliderSteps({-100, 0}));
  EXPECT_EQ(Song.Tracks[1].Side, -100);
  EXPECT_EQ(w.DisplayLbl->text(), "Pan: Left 100%");
  DragSliderThumb(w.CyHeightSlider, SliderSteps({0, -100}));
  EXPECT_EQ(Song.Tracks[1].TrimHeight, 100);
  EXPECT_EQ(w.DisplayLbl->text(), "100%");
  // One send each for volume, pan and trim height; the drag that returned to its start adds none.
  EXPECT_EQ(DataTasks(), 3);
}

TEST_F(CurTrackEditBox, TheBallSendsAtOnceAndTheStillBoxFollowsLater) {
  MakeSong(2, 50, {0}, 2000);
  TracksFrm& w = Open();
  // The still header under the edit box, kept to compare with later.
  const QImage still_before = w.TrackTextPic[1]->pixmap().toImage();
  SendMouse(w.TrackActiveChk, QEvent::MouseButtonPress, {10, 10});
  SendMouse(w.TrackActiveChk, QEvent::MouseButtonRelease, {10, 10});
  EXPECT_EQ(Song.Tracks[1].Active, 0);
  EXPECT_EQ(DataTasks(), 1);
  EXPECT_TRUE(SongChanged);
  // The still picture is covered by the edit box, so it may stay old while this track is current.
  EXPECT_EQ(w.TrackTextPic[1]->pixmap().toImage(), still_before);
  // Choosing another track uncovers the still header, so it has to be redrawn by then.
  Track_Select(2);
  EXPECT_NE(w.TrackTextPic[1]->pixmap().toImage(), still_before);
}

// With the mixing server gone the edit stands, marked for saving, and the failure is shown
// instead of ending the program.
TEST_F(CurTrackEditBox, TheBallOfAGoneServerShowsWhyAndKeepsTheEdit) {
  MakeSong(2, 50, {0}, 2000);
  TracksFrm& w = Open();
  // From here on, sending to the recorded mixer fails as it would with a server that has ended.
  tasks->Gone = true;
  SongChanged = false;
  SendMouse(w.TrackActiveChk, QEvent::MouseButtonPress, {10, 10});
  // The failure has to be caught in the handler, because an exception must not pass through Qt's
  // event delivery.
  EXPECT_NO_THROW(SendMouse(w.TrackActiveChk, QEvent::MouseButtonRelease, {10, 10}));
  EXPECT_EQ(Song.Tracks[1].Active, 0);
  EXPECT_TRUE(SongChanged);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "The mixing server has gone");
}

TEST_F(CurTrackEditBox, Renaming) {
  MakeSong(2, 50, {0}, 2000);
  TracksFrm& w = Open();
  TransDisplay* name = w.TrackNameTxt;
  // A click on the label opens the text box. The old name is selected first, so that the typing
  // replaces it and is not added to it.
  const auto type_in = [name](const char* text) {
    SendMouse(name->Label1, QEvent::MouseButtonPress, {5, 5});
    SendMouse(name->Label1, QEvent::MouseButtonRelease, {5, 5});
    ASSERT_TRUE(name->Editing());
    name->Text1->selectAll();
    QTest::keyClicks(name->Text1, text);
  };
  type_in("Other");
  // Escape gives up the typed text: song and label keep the old name and the song does not count
  // as changed.
  QTest::keyClick(name->Text1, Qt::Key_Escape);
  EXPECT_EQ(Song.Tracks[1].Name, "Track 1");
  EXPECT_EQ(name->Label1->text(), "Track 1");
  EXPECT_FALSE(SongChanged);

  type_in("Bass-Line");
  QTest::keyClick(name->Text1, Qt::Key_Return);
  // The hyphen is turned into an underscore, and the label shows the name as stored and not as
  // typed.
  EXPECT_EQ(Song.Tracks[1].Name, "Bass_Line");
  EXPECT_EQ(name->Label1->text(), "Bass_Line");
  EXPECT_TRUE(SongChanged);

  // The window's validation commits a name still being typed; an unchanged one changes nothing.
  SongChanged = false;
  type_in("Bass_Line");
  w.ValidateControls();
  EXPECT_FALSE(name->Editing());
  EXPECT_FALSE(SongChanged);
  type_in("Drums");
  w.ValidateControls();
  EXPECT_EQ(Song.Tracks[1].Name, "Drums");
}

// The current track's name stands inside its box, on the line where its edit box shows it.
TEST_F(CurTrackEditBox, TheNameStandsInsideItsBoxWhereItsEditBoxShowsIt) {
  MakeSong(2, 50, {0}, 2000);
  const TextPlaces places = TextPlacesOf(*Open().TrackNameTxt);
  ASSERT_FALSE(places.Shown.isEmpty());
  EXPECT_TRUE(places.Inside.contains(places.Shown));
  // The same top and height mean that the text does not jump when editing begins.
  EXPECT_EQ(places.Shown.top(), places.Edited.top());
  EXPECT_EQ(places.Shown.height(), places.Edited.height());
}

TEST_F(CurTrackEditBox, HeaderPressesMakeCurrentThenOpenTheMenu) {
  MakeSong(3, 50, {0}, 2000);
  TracksFrm& w = Open();
  int32_t current_at_menu = 0;
  // Notes the current track at the moment the menu opens. The track has to be chosen before that,
  // not after the menu closes.
  shell.OnPopUp = [&current_at_menu] { current_at_menu = Song.CurTrack; };
  SendMouse(w.TrackTextPic[2], QEvent::MouseButtonPress, {100, 50}, Qt::RightButton);
  EXPECT_EQ(current_at_menu, 2);
  EXPECT_THAT(shell.Calls, ::testing::ElementsAre("Visible MusCycleList_PlayRange_Mnu 1",
                                                  "PopUp MusCycleList_Mnu"));
  shell.Calls.clear();
  SendMouse(w.TrackTextPic[3], QEvent::MouseButtonPress, {100, 50});
  EXPECT_EQ(Song.CurTrack, 3);
  // A left press only makes the track current; the menu needs the right button.
  EXPECT_TRUE(shell.Calls.empty());
  // The current track's header is covered by the edit box, so that box has to open the menu too.
  SendMouse(w.TrackEditPic, QEvent::MouseButtonPress, {100, 50}, Qt::RightButton);
  EXPECT_EQ(shell.Calls.back(), "PopUp MusCycleList_Mnu");
  SendMouse(w.TrackTextPic[1], QEvent::MouseMove, {100, 50}, Qt::NoButton);
  EXPECT_EQ(mother.Tip, "Click here to make this current to edit. Right mouse for menu.");
}

// A track added with a track button is current, and its edit box lies over its new header: the
// header box the row's set-up raises stays under it.
TEST_F(CurTrackEditBox, AnAddedTrackShowsTheEditBoxOverItsHeader) {
  MakeSong(2, 50, {0}, 2000);
  // The grid a new step cycle is laid out on.
  Song.CycleTime = 2.0f;
  Song.StepsPerCycle = 16;
  TracksFrm& w = Open(800, 700);
  for (int16_t button : {0, 1, 2}) {
    SCOPED_TRACE(button);
    w.TrackBtnPic_Click(button);
    const int32_t t = Song.CurTrack;
    ASSERT_TRUE(w.TrackRows[t].Shown);
    EXPECT_TRUE(w.TrackEditPic->isVisible());
    EXPECT_EQ(w.TrackEditPic->y(), w.TrackRows[t].RowTop);
    EXPECT_EQ(w.TrackNameTxt->Text().toStdString(), Song.Tracks[t].Name);
    // Asks the window which widget is topmost inside the new header. This may be a control within
    // the edit box, so its descendants count as well.
    const QWidget* on_top = w.childAt(150, w.TrackRows[t].RowTop + 45);
    EXPECT_TRUE(on_top == w.TrackEditPic || w.TrackEditPic->isAncestorOf(on_top));
  }
  EXPECT_TRUE(sink.Messages.empty());
  Grab("added_track");
}

// A folded row is too low for the sliders: they hide with the fold and show again with the
// unfold, so their ticks never show in the folded row.
TEST_F(CurTrackEditBox, AFoldedRowHidesTheSliders) {
  MakeSong(2, 50, {0}, 2000);
  TracksFrm& w = Open();
  Track_Select(2);
  const std::array<Slider*, 3> sliders = {w.CyPanSlider, w.CyVolumeSlider, w.CyHeightSlider};
  // Sets the lever and then sends its click signal by hand, as setting the value is not a click.
  // The pending events are handled before anything is measured.
  const auto fold = [&w](int value) {
    w.TrackLeverOpn[2]->SetValue(value);
    emit w.TrackLeverOpn[2]->Click();
    QApplication::processEvents();
  };
  fold(0);
  // The box shrinks with the row but stays visible, so the track can still be edited in part while
  // folded.
  EXPECT_EQ(w.TrackEditPic->height(), 28);
  EXPECT_TRUE(w.TrackEditPic->isVisible());
  for (const Slider* slider : sliders) EXPECT_FALSE(slider->isVisible());
  Grab("folded_edit_box");
  fold(1);
  EXPECT_EQ(w.TrackEditPic->height(), 90);
  for (const Slider* slider : sliders) EXPECT_TRUE(slider->isVisible());
}
