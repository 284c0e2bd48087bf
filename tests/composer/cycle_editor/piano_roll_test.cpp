// The property box's piano roll: the marker, the middle octave, the octave numbers and the
// arrows; key clicks through the keys' map; the scroll bar; the keys' pictures themselves.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QScrollBar>

#include "composer/cycle_editor/design_pictures.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/skin/slider.h"
#include "platform/ui/picture_box.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/cycle_editor/property_box_test_env.h"

namespace {

constexpr QRgb kMarkerRed = qRgb(0xFF, 0x20, 0x20);

class PianoRollTest : public PropertyBoxTest {
 protected:
  // A roll 400 pixels wide (C = 200) at scroll value S for the note of pattern 1, block 1.
  void ShowRoll(int32_t pitch, int32_t S = 60) {
    Current().Tunes[1].Blocks[1].Pitch = pitch;
    Form().PianoRollPic->resize(400, 46);
    Form().PianoFilling = true;
    Form().PianoRollScroll->setValue(S);
    Form().PianoFilling = false;
    ShowNote(1, 1);
  }
  const QImage& Roll() { return Form().PianoRollPic->Image; }
  // Marker pixels inside the 7 x 7 square at (x, y) of the roll, or anywhere on it.
  int MarkerPixels(int x, int y) {
    int count = 0;
    for (int j = y; j < y + 7; ++j) {
      for (int i = x; i < x + 7; ++i)
        count += Roll().valid(i, j) && Roll().pixel(i, j) == kMarkerRed;
    }
    return count;
  }
  int AllMarkerPixels() {
    int count = 0;
    for (int j = 0; j < Roll().height(); ++j) {
      for (int i = 0; i < Roll().width(); ++i) count += Roll().pixel(i, j) == kMarkerRed;
    }
    return count;
  }
  // The octave number's corner of octave i at scroll value S.
  QImage DigitOf(int32_t i, int32_t S) {
    Form().PianoRollScroll->setValue(S);
    return Roll().copy(200 - 6 * S + 72 * i + 3, 32, 10, 12);
  }
  void Click(float x, float y) { Form().PianoRollPic_MouseDown(1, 0, x, y); }
  void ClickArrow(int e) {
    PictureLabel* arrow = Form().PianoArrow[e];
    SendMouse(arrow, QEvent::MouseButtonPress, {3, 3});
    SendMouse(arrow, QEvent::MouseButtonRelease, {3, 3});
  }
};

TEST_F(PianoRollTest, MarkerOnTheNotesKeyInItsOctave) {
  struct Case {
    int32_t pitch;
    int32_t S;
    int marker_x;  // the marker square's corner on the roll: octave left + KeyMarkX
    int marker_y;
  };
  const Case cases[] = {
      // Pitch 0: C of octave 5, which begins exactly at C = 200 at the starting scroll value.
      {.pitch = 0, .S = 60, .marker_x = 200 + 2, .marker_y = 30},
      {.pitch = 1, .S = 60, .marker_x = 200 + 6, .marker_y = 18},
      {.pitch = -60, .S = 20, .marker_x = 80 + 2, .marker_y = 30},
      {.pitch = 59, .S = 100, .marker_x = 248 + 65, .marker_y = 34},
      {.pitch = -1, .S = 60, .marker_x = 128 + 65, .marker_y = 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    ShowRoll(c.pitch, c.S);
    EXPECT_GT(MarkerPixels(c.marker_x, c.marker_y), 12);
    EXPECT_EQ(MarkerPixels(c.marker_x, c.marker_y), AllMarkerPixels());
  }
  ShowRoll(60);
  EXPECT_EQ(AllMarkerPixels(), 0);
  EXPECT_TRUE(Form().PianoArrow[1]->isVisibleTo(Form().PopSliderPic[1]));
  EXPECT_FALSE(Form().PianoArrow[0]->isVisibleTo(Form().PopSliderPic[1]));
}

TEST_F(PianoRollTest, MiddleOctaveFromItsOwnPicture) {
  ShowRoll(11);
  const std::string folder = SuiteVariable("SUITE_BIN_DIR") + "/pictures/TrackSrcFrm";
  const QImage middle = DesignPicture(folder, "KeysPic1", 73, 46);
  const QImage other = DesignPicture(folder, "KeysPic0", 73, 46);
  ASSERT_NE(middle.pixel(20, 40), other.pixel(20, 40));
  // Key 3 (E) in its white rows: octave 5 from its own picture, octaves 4 and 6 from the other.
  EXPECT_EQ(Roll().pixel(200 + 20, 40), middle.pixel(20, 40));
  EXPECT_EQ(Roll().pixel(128 + 20, 40), other.pixel(20, 40));
  EXPECT_EQ(Roll().pixel(272 + 20, 40), other.pixel(20, 40));
}

TEST_F(PianoRollTest, ArrowsWhenTheMarkedKeyIsOutOfView) {
  struct Case {
    int32_t pitch;
    bool left;
    bool right;
  };
  const Case cases[] = {
      {.pitch = 23, .left = false, .right = true},
      {.pitch = 22, .left = false, .right = false},
      {.pitch = -25, .left = true, .right = false},
      {.pitch = -24, .left = false, .right = false},
  };
  for (const Case& c : cases) {
    ShowRoll(c.pitch);
    EXPECT_EQ(Form().PianoArrow[0]->isVisibleTo(Form().PopSliderPic[1]), c.left) << c.pitch;
    EXPECT_EQ(Form().PianoArrow[1]->isVisibleTo(Form().PopSliderPic[1]), c.right) << c.pitch;
  }
  ClickArrow(1);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "The selected key (Dot) is out side.\r\nUse the scroll bar to see");
  EXPECT_EQ(messages_.Messages[0].Buttons, MsgButtons::Ok);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].Pitch, -24);
}

TEST_F(PianoRollTest, OctaveNumbersMoveWithTheirOctaves) {
  ShowRoll(11);
  // Octaves 3 and 4 show at S 20 and 60, octaves 6 and 7 at S 60 and 100: each keeps its
  // number; the numbers of octaves 0 to 9 (all but the middle one's own picture) all differ.
  for (int32_t i : {3, 4}) EXPECT_EQ(DigitOf(i, 20), DigitOf(i, 60)) << i;
  for (int32_t i : {6, 7}) EXPECT_EQ(DigitOf(i, 60), DigitOf(i, 100)) << i;
  std::vector<QImage> digits;
  for (int32_t i : {0, 1, 2, 3, 4}) digits.push_back(DigitOf(i, 20));
  for (int32_t i : {6, 7, 8, 9}) digits.push_back(DigitOf(i, 100));
  for (size_t a = 0; a < digits.size(); ++a) {
    for (size_t b = a + 1; b < digits.size(); ++b) EXPECT_NE(digits[a], digits[b]) << a << b;
  }
}

TEST_F(PianoRollTest, KeyClicksThroughTheKeysMap) {
  struct Case {
    const char* what;
    float x, y;
    int32_t pitch;  // 7: unchanged
  };
  // Octave 5 spans 200 to 272; the map column is X - 200 + 1.
  const Case cases[] = {
      {.what = "white C below the black keys", .x = 201, .y = 35, .pitch = 0},
      {.what = "black C sharp", .x = 207, .y = 10, .pitch = 1},
      {.what = "C at the top, one pixel right of the edge", .x = 201, .y = 10, .pitch = 0},
      {.what = "octave 4's B", .x = 198, .y = 35, .pitch = -1},
      {.what = "octave 4's right border", .x = 199, .y = 35, .pitch = 7},
      {.what = "octave 5's left edge", .x = 200, .y = 35, .pitch = 7},
      {.what = "separator between C and C sharp", .x = 204, .y = 10, .pitch = 7},
      {.what = "black key's lower edge", .x = 207, .y = 29, .pitch = 7},
      {.what = "border", .x = 210, .y = 45, .pitch = 7},
      {.what = "below the map", .x = 210, .y = 46, .pitch = 7},
      {.what = "left of every octave", .x = -170, .y = 35, .pitch = 7},
      {.what = "B of octave 9, at its last column", .x = 200 + 4 * 72 + 70, .y = 20, .pitch = 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowRoll(7);
    Click(c.x, c.y);
    EXPECT_EQ(Current().Tunes[1].Blocks[1].Pitch, c.pitch);
  }
}

TEST_F(PianoRollTest, AKeyClickStoresOnceAndShowsThePitch) {
  ShowRoll(7);
  const int32_t stamp = Current().Tunes[1].Blocks[1].ChangeStamp;
  Click(200 + 32 - 1, 10);  // F, column 32
  EXPECT_EQ(Current().Tunes[1].Blocks[1].Pitch, 5);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].ChangeStamp, stamp + 1);
  EXPECT_EQ(Form().FlFreqSlider->Value(), 5);
  EXPECT_EQ(Form().FlFreqLbl->text().toStdString(), "+5");
  EXPECT_EQ(MarkerPixels(200 + 32, 34), AllMarkerPixels());
  EXPECT_GT(AllMarkerPixels(), 12);
  EXPECT_EQ(mixer_->SentTracks, std::vector<int32_t>{1});
  EXPECT_TRUE(Form().Cycle_Modified);

  // The note's own pitch: nothing stored, sent or repainted.
  Form().Cycle_Modified = false;
  Scribble(Form().PianoRollPic->Image, 5, 5);
  Click(200 + 32 - 1, 10);
  EXPECT_EQ(Current().Tunes[1].Blocks[1].ChangeStamp, stamp + 1);
  EXPECT_TRUE(Scribbled(Roll(), 5, 5));
  EXPECT_EQ(mixer_->SentTracks.size(), 1u);
  EXPECT_FALSE(Form().Cycle_Modified);
}

// A key click repaints the note's row with its mini keyboard for every kind of track.
TEST_F(PianoRollTest, AKeyClickRepaintsTheNotesRowAndItsMiniKeyboard) {
  ExpectEachKindsRowRepainted(
      [this] {
        Form().PianoRollPic->resize(400, 46);
        Click(207, 10);
      },
      1);
}

TEST_F(PianoRollTest, ScrollRepaintsUnlessFilling) {
  ShowRoll(0);
  Scribble(Form().PianoRollPic->Image, 5, 5);
  Form().PianoFilling = true;
  Form().PianoRollScroll->setValue(61);
  EXPECT_TRUE(Scribbled(Roll(), 5, 5));
  Form().PianoFilling = false;
  Form().PianoRollScroll->setValue(40);
  EXPECT_FALSE(Scribbled(Roll(), 5, 5));
  EXPECT_GT(MarkerPixels(200 - 6 * 40 + 5 * 72 + 2, 30), 12);
  // The bar's range and steps.
  EXPECT_EQ(Form().PianoRollScroll->minimum(), 20);
  EXPECT_EQ(Form().PianoRollScroll->maximum(), 100);
  EXPECT_EQ(Form().PianoRollScroll->singleStep(), 1);
  EXPECT_EQ(Form().PianoRollScroll->pageStep(), 12);
}

TEST_F(PianoRollTest, StatusTips) {
  ShowRoll(0);
  QFocusEvent focus(QEvent::FocusIn);
  QApplication::sendEvent(Form().PianoRollScroll, &focus);
  EXPECT_EQ(mother_.Tip, "Scroll of piano roll.");
  SendMouse(Form().PianoRollPic, QEvent::MouseMove, {50, 10});
  EXPECT_EQ(mother_.Tip,
            "Pitch shift of current block/step. See the red point showing position. Click on a "
            "key to change or Slide the red pointer on the vertical slider.");
}

// The keys' map as the pictures' generator draws it, read back against the key table: key k
// grey 20 x k, everything else pure red.
TEST(PianoKeysPicture, MapFollowsTheKeyTable) {
  struct Span {
    int key, first, last;
  };
  const std::vector<Span> upper = {{1, 1, 4},   {2, 6, 11},   {3, 13, 16},  {4, 18, 23},
                                   {5, 25, 29}, {6, 31, 34},  {7, 36, 41},  {8, 43, 46},
                                   {9, 48, 53}, {10, 55, 58}, {11, 60, 65}, {12, 67, 71}};
  const std::vector<Span> lower = {{1, 1, 8},   {3, 10, 20},  {5, 22, 29}, {6, 31, 38},
                                   {8, 40, 50}, {10, 52, 62}, {12, 64, 71}};
  auto key_of = [&](int column, int row) {
    if (row < 1 || row > 44 || column < 1 || column > 71) return 0;
    const bool black_edge = row == 29;
    for (const Span& s : row <= 29 ? upper : lower) {
      const bool black = s.key == 2 || s.key == 4 || s.key == 7 || s.key == 9 || s.key == 11;
      if (black_edge && black) continue;
      if (column >= s.first && column <= s.last) return s.key;
    }
    return 0;
  };
  const QImage map =
      DesignPicture(SuiteVariable("SUITE_BIN_DIR") + "/pictures/TrackSrcFrm", "KeysPic2", 73, 46);
  int keys = 0;
  for (int row = 0; row < 46; ++row) {
    for (int column = 0; column < 73; ++column) {
      const int k = key_of(column, row);
      const QRgb expected = k == 0 ? qRgb(255, 0, 0) : qRgb(20 * k, 20 * k, 20 * k);
      ASSERT_EQ(map.pixel(column, row), expected) << column << "," << row;
      keys += k != 0;
    }
  }
  EXPECT_GT(keys, 2000);
}

}  // namespace
