// SuperLabel: the picture at the control's size, the caption's events, saved properties.
#include "composer/skin/super_label.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "tests/composer/skin/skin_test_store.h"

using namespace songloom;

namespace {

// Puts a SuperLabel of 100 by 20 pixels on the fixture's host and checks what it shows, raises and
// saves. The picture tests go by the picture key, which joins the picture's name to the control's
// width and height, and by the image's cache key. The mouse test presses the caption's label and
// the bare surface, and the save tests carry properties through a PropertyBag. The base SetUp runs
// before the label is built on the host, which owns it as its parent.
class SuperLabelTest : public SkinHostTest {
 protected:
  void SetUp() override {
    SkinHostTest::SetUp();
    label = new SuperLabel(&host);
    label->setGeometry(10, 10, 100, 20);
    label->show();
  }
  SuperLabel* label = nullptr;
};

TEST_F(SuperLabelTest, NoNameShowsNoneStretchedAndKeepsIt) {
  label->UpdatePicture();
  EXPECT_EQ(label->PictureName(), "None");
  EXPECT_EQ(label->PictureKey(), "NoneX100Y20");
  EXPECT_EQ(label->ShownPicture().size(), QSize(100, 20));
  PropertyBag bag;
  label->WriteProperties(bag);
  EXPECT_EQ(bag.Names(), (std::vector<QString>{"PictureName"}));
  EXPECT_EQ(bag.ReadProperty("PictureName", QString()).toString(), "None");
}

TEST_F(SuperLabelTest, ResizingBackReusesTheFirstCopy) {
  label->SetPictureName("SuperLblRed");
  ImageProcessFrm& store = ImageProcessFrm::Instance();
  // Counted after the name is set, so the 100 by 20 copy is already in the list and only the 120
  // wide one adds to it.
  const int32_t count = store.VirtualImagelist.Count();
  const qint64 first = label->ShownPicture().cacheKey();
  label->resize(120, 20);
  EXPECT_EQ(label->PictureKey(), "SuperLblRedX120Y20");
  EXPECT_EQ(store.VirtualImagelist.Count(), count + 1);
  label->resize(100, 20);
  EXPECT_EQ(label->PictureKey(), "SuperLblRedX100Y20");
  EXPECT_EQ(store.VirtualImagelist.Count(), count + 1);
  EXPECT_EQ(label->ShownPicture().cacheKey(), first);
}

TEST_F(SuperLabelTest, SurfaceAndCaptionBothRaiseMouseDown) {
  std::vector<QPointF> downs;
  QObject::connect(label, &SuperLabel::MouseDown,
                   [&](int16_t, int16_t, float x, float y) { downs.emplace_back(x, y); });
  label->SetLblTop(10);
  EXPECT_EQ(label->Label1->geometry(), QRect(0, 10, 100, 20));
  // Each position is relative to the widget pressed: y stays 3 although the caption starts at 10.
  // The second press, at y 5, lands above the caption and so on the surface.
  QTest::mousePress(label->Label1, Qt::LeftButton, {}, QPoint(4, 3));
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(50, 5));
  EXPECT_EQ(downs, (std::vector<QPointF>{{4, 3}, {50, 5}}));
}

TEST_F(SuperLabelTest, SavedPropertiesRoundTripWithoutDefaults) {
  label->SetCaption("Track 1");
  label->SetAlignment(2);
  label->SetPictureName("GrayPinkBack");
  label->SetToolTip("Title");
  PropertyBag bag;
  label->WriteProperties(bag);
  EXPECT_EQ(bag.Names(), (std::vector<QString>{"Caption", "Alignment", "PictureName", "ToolTip"}));
  SuperLabel copy(&host);
  copy.resize(100, 20);
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.Caption(), "Track 1");
  EXPECT_EQ(copy.Alignment(), 2);
  EXPECT_EQ(copy.PictureKey(), "GrayPinkBackX100Y20");
  EXPECT_EQ(copy.ToolTip(), "Title");
  // An empty bag gives the default caption, which is why saving may leave defaults out.
  PropertyBag empty;
  SuperLabel fresh(&host);
  fresh.ReadProperties(empty);
  EXPECT_EQ(fresh.Caption(), "Label1");
}

}  // namespace
