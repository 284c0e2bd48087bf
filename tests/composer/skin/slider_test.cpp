// Slider: placing the thumb, dragging it, the events of a drag, the markers.
#include "composer/skin/slider.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/composer/skin/skin_test_store.h"

using namespace songloom;

namespace {

// Tests how a Slider converts between a value and a thumb position, in both directions, and which
// events a drag raises. The thumb is a widget of its own on top of the slider, so drags are sent
// to it while background clicks go to the slider. Positions follow from the free travel, which is
// the slider's length less the thumb's: 100 less 7 gives 93 here. Events are logged as text in one
// list, which tests clear after their own preparation.
class SliderTest : public SkinHostTest {
 protected:
  void SetUp() override {
    SkinHostTest::SetUp();
    slider = new Slider(&host);
    // A new slider is vertical, so the fixture has to turn it before using its width as the
    // travel.
    slider->SetSlideHorizontal(true);
    slider->setGeometry(10, 10, 100, 15);
    slider->SetPictureSlideName("SliderPointer_Pan");
    slider->SetPictureBackName("BallPointer_Back");
    slider->show();
    QObject::connect(slider, &Slider::ValueChanged,
                     [this](int32_t& v) { events.push_back("ValueChanged " + std::to_string(v)); });
    QObject::connect(slider, &Slider::ValueSliding,
                     [this](int32_t& v) { events.push_back("ValueSliding " + std::to_string(v)); });
    QObject::connect(slider, &Slider::MouseDown, [this](int16_t, int16_t, float x, float) {
      events.push_back("MouseDown " + std::to_string(x));
    });
    QObject::connect(slider, &Slider::MouseMove, [this](int16_t, int16_t, float x, float) {
      events.push_back("MouseMove " + std::to_string(x));
    });
    QObject::connect(slider, &Slider::MouseUp,
                     [this](int16_t, int16_t, float, float) { events.push_back("MouseUp"); });
    QObject::connect(slider, &Slider::Click, [this] { events.push_back("Click"); });
  }
  // Drags the thumb: pressed at grip, moved to each pointer position (relative to the thumb's
  // place at the press), released.
  void Drag(float grip, const std::vector<float>& to) {
    // Kept as a fraction, because the thumb can rest between pixels.
    const float start = slider->ThumbRect().left();
    SendMouse(slider->Thumb, QEvent::MouseButtonPress, {grip, 5});
    for (float x : to) {
      // Event positions are relative to the thumb, which moves during the drag, so each one is
      // worked out again from the thumb's current place. Otherwise a second move would be off by
      // the distance already travelled.
      const float local = x + start - slider->Thumb->x();
      SendMouse(slider->Thumb, QEvent::MouseMove, {local, 5});
    }
    // With no moves the release happens at the grip point.
    const float last = (to.empty() ? grip : to.back()) + start - slider->Thumb->x();
    SendMouse(slider->Thumb, QEvent::MouseButtonRelease, {last, 5});
  }

  Slider* slider = nullptr;
  std::vector<std::string> events;
};

TEST_F(SliderTest, AValueAndADragMeetAtTheSamePlace) {
  slider->SetValue(50);
  // Half of the 93 pixels of travel.
  EXPECT_FLOAT_EQ(slider->ThumbRect().left(), 46.5f);
  EXPECT_EQ(slider->ThumbRect().width(), 7);
  EXPECT_EQ(slider->ThumbRect().height(), 15);
  slider->SetValue(0);
  events.clear();
  // Gripped at 3 and moved so that the thumb's left lands on 46.5.
  Drag(3, {49.5f});
  // The drag inverts the placing: 46.5 of 93 is half the range, which gives 50 again.
  EXPECT_EQ(slider->Value(), 50);
  EXPECT_FLOAT_EQ(slider->ThumbRect().left(), 46.5f);
  // ValueSliding comes with the move, but ValueChanged waits for the release and precedes MouseUp.
  // The move reports 46.5, the pointer's 49.5 less the grip of 3.
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 3.000000", "ValueSliding 50",
                                              "MouseMove 46.500000", "ValueChanged 50", "MouseUp",
                                              "Click"}));
}

TEST_F(SliderTest, AVerticalSliderPutsMinValAtTheTop) {
  Slider* vertical = new Slider(&host);
  vertical->setGeometry(200, 10, 15, 100);
  vertical->show();
  vertical->SetMinVal(-100);
  vertical->SetMaxVal(0);
  vertical->SetValue(-100);
  EXPECT_EQ(vertical->ThumbRect().top(), 0);
  EXPECT_EQ(vertical->ThumbRect().width(), 15);
  vertical->SetValue(0);
  // The thumb is 7 long here too, so the end of the range lies at 100 less 7.
  EXPECT_FLOAT_EQ(vertical->ThumbRect().top(), 93);
}

TEST_F(SliderTest, SetValuesAreClampedAndChangeOnlyOnce) {
  // The cases run in order on one slider, so Changed depends on the value left by the row before:
  // setting 100 again is silent because the first row stored it. With Min above Max the upper
  // limit wins, so 10 and 90 both end as 40.
  struct SetCase {
    int32_t Min;
    int32_t Max;
    int32_t Set;
    int32_t Stored;
    bool Changed;
  };
  const SetCase cases[] = {
      {.Min = 0, .Max = 100, .Set = 150, .Stored = 100, .Changed = true},
      {.Min = 0, .Max = 100, .Set = 100, .Stored = 100, .Changed = false},
      {.Min = 0, .Max = 100, .Set = -3, .Stored = 0, .Changed = true},
      {.Min = 60, .Max = 40, .Set = 10, .Stored = 40, .Changed = true},
      {.Min = 60, .Max = 40, .Set = 90, .Stored = 40, .Changed = false},
      // No range: the thumb goes to the start.
      {.Min = 30, .Max = 30, .Set = 99, .Stored = 30, .Changed = true},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Min) + ".." + std::to_string(c.Max) + " " +
                 std::to_string(c.Set));
    slider->SetMinVal(c.Min);
    slider->SetMaxVal(c.Max);
    // Drops whatever came before, so that only SetValue is measured.
    events.clear();
    slider->SetValue(c.Set);
    EXPECT_EQ(slider->Value(), c.Stored);
    EXPECT_EQ(events.size(), c.Changed ? 1u : 0u);
  }
  // After the last row the range is 30 to 30, which offers no fraction to place the thumb by.
  EXPECT_EQ(slider->ThumbRect().left(), 0);
}

TEST_F(SliderTest, MaxValIsStoredOnly) {
  slider->SetValue(80);
  const float left = slider->ThumbRect().left();
  slider->SetMaxVal(50);
  // The value may stay above a newly lowered maximum; neither it nor the thumb is adjusted.
  EXPECT_EQ(slider->Value(), 80);
  EXPECT_EQ(slider->ThumbRect().left(), left);
}

TEST_F(SliderTest, DragsStopAtTheEnds) {
  slider->SetValue(50);
  // The pointer goes far past the end, but the thumb stops at 93, where the value is 100.
  Drag(3, {500});
  EXPECT_EQ(slider->Value(), 100);
  EXPECT_EQ(slider->ThumbRect().left(), 93);
  Drag(3, {-500});
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(slider->ThumbRect().left(), 0);
}

TEST_F(SliderTest, AwayAndBackSlidesButChangesNothing) {
  slider->SetValue(0);
  events.clear();
  // Moves 27 pixels away and then back to the grip point. Both moves raise ValueSliding, but the
  // release finds the value it started with and raises no ValueChanged.
  Drag(3, {30, 3});
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "ValueChanged 0"), 0);
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.rfind("ValueSliding", 0) == 0; }),
            2);
}

TEST_F(SliderTest, ABackgroundPressLeavesTheValue) {
  slider->SetValue(10);
  events.clear();
  // At value 10 the thumb covers about 9 to 16, so 80 is on the bare slider. The press is reported
  // but does not pull the thumb there.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(80, 7));
  EXPECT_EQ(slider->Value(), 10);
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 80.000000", "MouseUp", "Click"}));
}

// The columns of a grab that hold marker pixels along the bottom edge.
std::vector<int> MarkerColumns(QWidget& host, const QRect& area) {
  // Grabs the host and not the slider alone, so the result is what is seen, with the thumb
  // covering any markers beneath it.
  const QImage grab = host.grab(area).toImage();
  std::vector<int> columns;
  for (int x = 0; x < grab.width(); ++x) {
    if (grab.pixel(x, grab.height() - 1) == qRgb(192, 192, 0)) columns.push_back(x);
  }
  return columns;
}

TEST_F(SliderTest, MarkersFollowThePitchWithOrWithoutABackPicture) {
  slider->resize(20, 15);
  slider->SetPictureSlideName("");
  slider->SetValue(100);
  // The slider's place inside the host, now 20 wide.
  const QRect area(10, 10, 20, 15);
  slider->SetSliderWidth(0);
  // Markers start at 1 and repeat every 5 pixels; the next would be 21, beyond the edge.
  EXPECT_EQ(MarkerColumns(host, area), (std::vector<int>{1, 6, 11, 16}));
  slider->SetSliderWidth(7);
  EXPECT_EQ(MarkerColumns(host, area), (std::vector<int>{1, 6, 11}));  // 16 is under the thumb
  slider->SetValue(0);
  // At 0 the thumb covers columns 0 to 6, which hides the markers at 1 and 6.
  EXPECT_EQ(MarkerColumns(host, area), (std::vector<int>{11, 16}));
  slider->SetPictureBackName("");
  EXPECT_TRUE(slider->ShownPicture().isNull());
  EXPECT_EQ(MarkerColumns(host, area), (std::vector<int>{11, 16}));
  slider->SetMarkerPitch(0);
  // A pitch of 0 draws no markers at all.
  EXPECT_TRUE(MarkerColumns(host, area).empty());
}

TEST_F(SliderTest, AResizeFetchesNoPicture) {
  // The number of pictures held by the store; a fetch that added one during the resize would raise
  // it.
  const int32_t count = ImageProcessFrm::Instance().VirtualImagelist.Count();
  slider->resize(150, 15);
  EXPECT_EQ(ImageProcessFrm::Instance().VirtualImagelist.Count(), count);
  EXPECT_EQ(slider->ThumbRect().height(), 15);
}

TEST_F(SliderTest, SavedPropertiesRoundTripWithoutDefaults) {
  Slider fresh(&host);
  PropertyBag written;
  fresh.WriteProperties(written);
  EXPECT_TRUE(written.Names().empty());

  slider->SetValue(30);
  slider->SetMarkerPitch(4);
  slider->SetToolTip("Volume");
  PropertyBag bag;
  slider->WriteProperties(bag);
  // SlideHorizontal is listed because the fixture turned the slider, and MarkerPitch because 4 is
  // not the default.
  EXPECT_EQ(bag.Names(),
            (std::vector<QString>{"Value", "SlideHorizontal", "ToolTip", "PictureSlideName",
                                  "PictureBackName", "MarkerPitch"}));
  Slider copy(&host);
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.Value(), 30);
  EXPECT_TRUE(copy.SlideHorizontal());
  EXPECT_EQ(copy.MarkerPitch(), 4);
  EXPECT_EQ(copy.ToolTip(), "Volume");
  // Loading places no thumb.
  EXPECT_EQ(copy.ThumbRect().left(), 0);
}

}  // namespace
