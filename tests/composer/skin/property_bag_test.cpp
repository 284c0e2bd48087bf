// Saved properties: defaults not written, names without case.
#include "composer/skin/property_bag.h"

#include <gtest/gtest.h>

using namespace songloom;

namespace {

// Pins the rules that saved properties rest on: a value equal to its default is not stored, so
// reading it gives back whatever default the reader passes, and names match without regard to
// case.
TEST(PropertyBag, DefaultsAreNotWrittenAndReadBack) {
  PropertyBag bag;
  bag.WriteProperty("MaskColor", 0u, 0u);
  bag.WriteProperty("Caption", QString(), QString());
  EXPECT_TRUE(bag.Names().empty());
  EXPECT_EQ(bag.ReadProperty("MaskColor", 0u).toUInt(), 0u);
  EXPECT_EQ(bag.ReadProperty("Caption", QString("Label1")).toString(), "Label1");
}

TEST(PropertyBag, NamesMatchWithoutCaseAndKeepTheirOrder) {
  PropertyBag bag;
  bag.WriteProperty("PICTURENAME", QString("Ball_Red"), QString());
  bag.WriteProperty("lbltop", 5, 0);
  bag.WriteProperty("PictureName", QString("Txt_Lbl"), QString());
  EXPECT_EQ(bag.ReadProperty("PictureName", QString()).toString(), "Txt_Lbl");
  EXPECT_EQ(bag.ReadProperty("LblTop", 0).toInt(), 5);
  // Writing "PictureName" replaced the value but kept the first spelling and place.
  EXPECT_EQ(bag.Names(), (std::vector<QString>{"PICTURENAME", "lbltop"}));
}

}  // namespace
