// The standard sine collection: built-in shapes, the collection of mode 3 and the user's shape
// files.
#include <gtest/gtest.h>

#include <cmath>

#include "decoder/files/std_sine_collection.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"

using namespace spindrel;

namespace {

// Asks StdSineCollection for shapes in modes 2 and 3 and loads shape files through LoadSineIni,
// checking points, names, group sizes and refusals. Mode 2 fills the curve the caller passes,
// while mode 3 rebuilds the global list StdSines with the built-in shapes first and, for group 2,
// those of the files after them. The files lie in the fixture's own temporary folder. Angles are
// in degrees in the files and in radians in the points, hence this factor.
constexpr double kDegree = 3.14159265358979 / 180;

class StdSineCollectionTest : public ::testing::Test {
 protected:
  // The 77 is a marker: the call must leave TimePoint as it was while it sets the weight to 1. The
  // call also leaves the size of the group in the global StdSineGroupSize.
  CurveType Shape(int32_t group, int32_t index) {
    CurveType curve;
    curve.TimePoint = 77;
    StdSineCollection(2, group, index, curve, dir_.Path());
    EXPECT_EQ(curve.TimePoint, 77);
    EXPECT_EQ(curve.ShapeWeight, 1);
    return curve;
  }

  // The number goes into both the file name and the shape's name, so an entry named Mine2 can only
  // come from StdSin2.ini. Points are separated by semicolons, their column, angle and height by
  // commas.
  void ShapeFile(int n, const std::string& sine_nos, const std::string& list) {
    WriteTextFile(dir_.File("StdSin" + std::to_string(n) + ".ini"),
                  "[Sine]\nName=Mine" + std::to_string(n) + "\nSineNos=" + sine_nos +
                      "\nSineList=" + list + "\n");
  }

  // The result of mode 3 is read from StdSines; index and scratch only fill the parameters.
  void Build(int32_t group) {
    int32_t index = 1;
    CurveType scratch;
    StdSineCollection(3, group, index, scratch, dir_.Path());
  }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
};

TEST_F(StdSineCollectionTest, IndexZeroGivesThePlainSineAndBecomesOne) {
  // The index is passed by reference, and the call changes this 0 to 1.
  int32_t index = 0;
  CurveType curve;
  StdSineCollection(2, 2, index, curve, dir_.Path());
  EXPECT_EQ(index, 1);
  ASSERT_EQ(curve.PointTop, 4);
  const float x[] = {0, 25, 50, 75, 100};
  const double degrees[] = {0, 90, 180, 270, 360};
  const float heights[] = {0, 100, 0, -100, 0};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(curve.Points[i].X, x[i]);
    // The product is formed in double and then narrowed to float, so the exact comparison needs
    // the same rounding in the collection.
    EXPECT_EQ(curve.Points[i].Angle, static_cast<float>(degrees[i] * kDegree));
    EXPECT_EQ(curve.Points[i].Height, heights[i]);
  }
  EXPECT_EQ(StdSineGroupSize, 8);
  Shape(1, 3);
  EXPECT_EQ(StdSineGroupSize, 7);
  // PointTop is the highest index, so 8 means nine points, 0..8.
  EXPECT_EQ(Shape(1, 6).PointTop, 8);
}

TEST_F(StdSineCollectionTest, AShapeOutsideItsGroupIsTheFlatLine) {
  // Shape 7 is still inside group 1, whose size is 7, and is itself the flat line the others are
  // compared with.
  const CurveType flat = Shape(1, 7);
  for (const auto& [group, index] : {std::pair{2, 9}, {4, 1}, {0, 1}}) {
    const CurveType curve = Shape(group, index);
    EXPECT_EQ(curve.PointTop, 4);
    EXPECT_EQ(curve.Points, flat.Points);
  }
}

TEST_F(StdSineCollectionTest, ModeThreeNamesTheBuiltInShapesAcrossGroups) {
  Build(1);
  // The 7 shapes of group 1 and the 8 of group 2 share one list, so entry 8 is the first shape of
  // group 2.
  ASSERT_EQ(StdSines.Upper(), 15);
  EXPECT_EQ(StdSines[1].Name, "Std-1");
  EXPECT_EQ(StdSines[15].Name, "Std-15");
  EXPECT_EQ(StdSines[8].Curve.Points, Shape(2, 1).Points);
  Build(3);
  // Group 3 replaces the list and its names start again at Std-1.
  ASSERT_EQ(StdSines.Upper(), 8);
  EXPECT_EQ(StdSines[8].Name, "Std-8");
  EXPECT_EQ(StdSines[1].Curve.PointTop, 1);
  Build(4);
  EXPECT_EQ(StdSines.Upper(), 0);
}

TEST_F(StdSineCollectionTest, ShapeFilesAreProbedUpToTheFirstMissingNumber) {
  // The first entry is not read as numbers: whatever it says, point 0 keeps its default values.
  ShapeFile(1, "1", "ignored;10,90,50;20,180,-50");
  // The upper limits themselves are accepted: SineNos 30, column 100, angle 360 and height 100.
  ShapeFile(2, "30", "0,0,0;0,0,0;100,360,100");
  ShapeFile(4, "1", "0,0,0;1,1,1;2,2,2");
  Build(2);
  // These are 15 built-in shapes and two from files. StdSin4.ini is not reached because there is
  // no number 3.
  ASSERT_EQ(StdSines.Upper(), 17);
  EXPECT_EQ(StdSines[16].Name, "Mine1");
  const CurveType& first = StdSines[16].Curve;
  ASSERT_EQ(first.PointTop, 2);
  EXPECT_EQ(first.Points[0], PointType{});
  EXPECT_EQ(first.Points[1],
            (PointType{.X = 10, .Angle = static_cast<float>(90.0f * kDegree), .Height = 50}));
  EXPECT_EQ(first.Points[2].Height, -50);
  // A shape from a file keeps weight 0, unlike the 1 that mode 2 sets.
  EXPECT_EQ(first.ShapeWeight, 0);
  EXPECT_EQ(StdSines[17].Name, "Mine2");
  // Group 3 reads and checks them without adding them.
  Build(3);
  EXPECT_EQ(StdSines.Upper(), 8);
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(StdSineCollectionTest, BadShapeFilesAreRefused) {
  struct Case {
    const char* name;
    const char* sine_nos;
    const char* list;
    const char* message;  // empty: refused silently
  };
  // Each case breaks one rule by the smallest step: 31 is one above the accepted 30, and two
  // entries are one fewer than the three that load.
  const Case cases[] = {
      {.name = "SineNos 31", .sine_nos = "31", .list = "0;1,1,1;2,2,2", .message = ""},
      {.name = "two entries", .sine_nos = "1", .list = "0;1,1,1", .message = ""},
      {.name = "column 101",
       .sine_nos = "1",
       .list = "0;1,1,1;101,2,2",
       .message = "Invalid column location found in file PATH\n(Should be from 0 to 100)"},
      {.name = "angle 361",
       .sine_nos = "1",
       .list = "0;1,361,1;1,2,2",
       .message = "Invalid Angle found in file PATH\n(Should be from 0 to 360)"},
      {.name = "height -101",
       .sine_nos = "1",
       .list = "0;1,1,-101;1,2,2",
       .message = "Invalid Height found in file PATH\n(Should be from -100 to 100)"},
  };
  const std::string path = dir_.File("StdSin1.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.Messages.clear();
    ShapeFile(1, c.sine_nos, c.list);
    StdSineType entry;
    EXPECT_FALSE(LoadSineIni(path, entry));
    if (*c.message == '\0') {
      EXPECT_TRUE(sink_.Messages.empty());
      continue;
    }
    ASSERT_EQ(sink_.Messages.size(), 1u);
    std::string expected = c.message;
    // The temporary path is known only at run time, so it is put in place of the marker here.
    expected.replace(expected.find("PATH"), 4, path);
    EXPECT_EQ(sink_.Messages[0].Text, expected);
    EXPECT_EQ(sink_.Messages[0].Title, "Load Std Sine collection failed");
  }
  // A point of two numbers is a run-time failure, shown with its own description.
  sink_.Messages.clear();
  // The second entry has no height, so reading its third number goes past the end.
  ShapeFile(1, "1", "0;1,1;2,2,2");
  StdSineType entry;
  EXPECT_FALSE(LoadSineIni(path, entry));
  ASSERT_EQ(sink_.Messages.size(), 1u);
  EXPECT_EQ(sink_.Messages[0].Text, "Subscript out of range");
  EXPECT_EQ(sink_.Messages[0].Title, "Error - Load Std Sine collection failed");
}

}  // namespace
