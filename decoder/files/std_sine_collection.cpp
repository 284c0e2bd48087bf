// The built-in sine shapes and the user's shape files.
#include "decoder/files/std_sine_collection.h"

#include <string_view>
#include <vector>

#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

// Turns short point lists, taken from the tables below or from the user's shape files, into curves
// of columns, angles in radians and heights. StdSineCollection either makes one built-in shape or
// refills StdSines, built-in shapes first and file shapes after them. Both kinds are cut at ';'
// into points and at ',' into fields, but only file shapes have their ranges checked. StdSines and
// StdSineGroupSize are shared by the whole process, so a refill replaces the collection for every
// reader.
NumberedArray<StdSineType> StdSines = NumberedArray<StdSineType>(0);
int32_t StdSineGroupSize = 0;

namespace {

// Radians in one degree: the shape texts and files give degrees, while a curve's Angle holds
// radians, so 90 becomes about 1.5708.
constexpr double kDegree = 3.14159265358979 / 180;

// Each point: column 0..100 across the cycle, angle in degrees, height.
constexpr std::string_view kFlatLine = "0,0,0; 0,90,0; 0,180,0; 100,270,0; 100,360,0";

struct BuiltInGroup {
  std::vector<std::string_view> Shapes;
};

// Group numbers count from 1 and this table from 0, hence the g - 1 wherever it is read. The order
// of the shapes is part of their meaning: it fixes both the index that mode 2 takes and the "Std-"
// number that mode 3 gives.
const BuiltInGroup kGroups[] = {
    {.Shapes = {"0,0,-93; 4,90,93; 90,180,-93; 95,270,-100; 100,360,-93",
                "0,0,-93; 20,90,93; 90,180,-93; 95,270,-100; 100,360,-93",
                "0,0,-93; 45,90,93; 90,180,-93; 95,270,-100; 100,360,-93",
                "0,0,-93; 65,90,93; 90,180,-93; 95,270,-100; 100,360,-93",
                "0,0,-93; 86,90,93; 90,180,-93; 95,270,-100; 100,360,-93",
                "0,0,-95; 5,90,95; 50,180,-95; 53,270,-100; 56,360,-95; 73,90,60; 90,180,-95; "
                "95,270,-100; 100,360,-95",
                kFlatLine}},
    {.Shapes = {"0,0,0; 25,90,100; 50,180,0; 75,270,-100; 100,360,0",
                "0,0,0; 33,90,100; 66,180,0; 83,270,-100; 100,360,0",
                "0,0,0; 17,90,100; 34,180,0; 67,270,-100; 100,360,0",
                "0,0,0; 18,90,100; 36,270,70; 54,90,100; 86,270,-70; 100,360,0",
                "0,0,0; 18,90,60; 22,270,55; 39,90,100; 53,270,55; 60,90,60; 86,270,-70; "
                "100,360,0",
                "0,0,0; 18,90,100; 40,270,0; 58,90,40; 86,270,-70; 100,360,0",
                "0,0,0; 5,90,100; 90,270,-100; 100,360,0",
                "0,0,0; 45,90,100; 55,270,-100; 100,360,0"}},
    {.Shapes = {"0,125,100; 100,145,1", "0,35,1; 100,55,100",
                "0,15,1; 45,45,93; 50,90,100; 55,135,93; 100,165,1", "0,0,1; 50,90,100; 100,180,1",
                "0,180,100; 50,270,1; 100,360,100", "0,89,50; 100,91,50",
                "0,90,100; 20,180,90; 55,270,25; 100,360,0",
                "0,90,0; 45,90,20; 78,180,92; 96,270,100; 100,360,0"}},
};

// Field i of a point's parts: its leading number; a missing field is "Subscript out of range".
double Field(const std::vector<std::string>& fields, std::size_t i) {
  // Stops a point such as "50,90" from being read past its end; LoadSineIni catches the error and
  // refuses the whole file.
  if (i >= fields.size()) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return Val(fields[i]);
}

// Built-in shape k of group g into curve; the flat line for a shape the group does not hold.
void MakeBuiltIn(int32_t g, int32_t k, CurveType& curve) {
  std::string_view text;
  if (g >= 1 && g <= 3) {
    const BuiltInGroup& group = kGroups[g - 1];
    // Set for a valid group even when k lies outside it, and left as it was for another group.
    // Mode 3 comes through here too, so building groups 1 and 2 leaves the size of group 2, which
    // is 8.
    StdSineGroupSize = static_cast<int32_t>(group.Shapes.size());
    if (k >= 1 && k <= StdSineGroupSize) text = group.Shapes[static_cast<std::size_t>(k - 1)];
  }
  std::vector<std::string> parts = Split(text, ';');
  // An unknown group or shape leaves the text empty and so without two points. The limit must stay
  // at 2, because group 3 has real shapes of just two points, such as its first.
  if (parts.size() < 2) parts = Split(kFlatLine, ';');
  // PointTop is the last index, not the number of points: a shape of five points gives 4, with its
  // points at 0 to 4.
  curve.PointTop = static_cast<int32_t>(parts.size()) - 1;
  curve.Points.Redim(curve.PointTop);
  for (int32_t i = 0; i <= curve.PointTop; ++i) {
    const std::vector<std::string> fields = Split(parts[static_cast<std::size_t>(i)], ',');
    curve.Points[i] = PointType{.X = static_cast<float>(Field(fields, 0)),
                                .Angle = static_cast<float>(Field(fields, 1) * kDegree),
                                .Height = static_cast<float>(Field(fields, 2))};
  }
  curve.ShapeWeight = 1;
}

std::string ShapeFile(const std::string& folder, int32_t n) {
  return folder + "/StdSin" + std::to_string(n) + ".ini";
}

bool Refuse(const std::string& what, const std::string& path, const std::string& range) {
  ShowMessage(what + " found in file " + path + "\n(Should be from " + range + ")",
              "Load Std Sine collection failed");
  return false;
}

}  // namespace

std::string StdSineFolder() {
  return ProgramFolder() + "/Collections";
}

void StdSineCollection(int32_t mode, int32_t group, int32_t& index, CurveType& curve,
                       const std::string& folder) {
  // Comes before the mode is looked at, so the caller's variable changes from 0 to 1 in the modes
  // that do nothing else as well.
  if (index == 0) index = 1;
  if (mode == 2) {
    MakeBuiltIn(group, index, curve);
    return;
  }
  if (mode != 3) return;
  std::vector<int32_t> groups;
  if (group == 1 || group == 2) groups = {1, 2};
  if (group == 3) groups = {3};
  // The built-in part is sized in one step: 7 + 8 = 15 entries for group 1 or 2, 8 for group 3,
  // none for another group. The count k below ends at this total, and the file shapes go on from
  // there.
  int32_t total = 0;
  for (int32_t g : groups) total += static_cast<int32_t>(kGroups[g - 1].Shapes.size());
  StdSines.Redim(total);
  int32_t k = 0;
  for (int32_t g : groups) {
    const int32_t size = static_cast<int32_t>(kGroups[g - 1].Shapes.size());
    for (int32_t shape = 1; shape <= size; ++shape) {
      // The caller's curve serves as the work space: each round overwrites its points and weight,
      // and the entry takes a copy before the next round.
      MakeBuiltIn(g, shape, curve);
      ++k;
      StdSines[k] = StdSineType{.Name = "Std-" + std::to_string(k), .Curve = curve};
    }
  }
  // Counts files upwards from 1 until one gives no SineNos, so the numbering must have no gap:
  // with files 1, 2 and 4, only 1 and 2 are read. A file whose SineNos is present but out of range
  // still counts and does not hide those after it.
  int32_t count = 0;
  while (ReadIniFile("Sine", "SineNos", "*", ShapeFile(folder, count + 1)) != "*") ++count;
  for (int32_t n = 1; n <= count; ++n) {
    StdSineType entry;
    // The load stands first in the condition so that group 3 also runs it and shows its messages.
    // The array grows only after a successful load, so a refused file leaves no hole: after 15
    // built-in shapes the first valid file becomes entry 16, whatever its own number.
    if (LoadSineIni(ShapeFile(folder, n), entry) && group != 3) {
      StdSines.RedimPreserve(++k);
      StdSines[k] = std::move(entry);
    }
  }
}

// Fills the entry while it checks, so after false the entry may hold a name and part of a curve
// and must be dropped, as StdSineCollection does with its local one.
bool LoadSineIni(const std::string& path, StdSineType& entry) {
  try {
    entry.Name = ReadIniFile("Sine", "Name", "Nil", path);
    // CLng rounds halves to even, so 30.5 becomes 30 and passes, while 0.5 becomes 0 and is
    // refused. A missing key also gives 0, which ends the load without a message.
    const int32_t sine_nos = CLng(Val(ReadIniFile("Sine", "SineNos", "0", path)));
    if (sine_nos < 1 || sine_nos > 30) return false;
    const std::vector<std::string> parts =
        Split(ReadIniFile("Sine", "SineList", "0,0,0", path), ';');
    // The first part of the list is counted here but never parsed: the loop starts at 1. The list
    // therefore needs 3 to 101 parts, and a missing list, read as the single part "0,0,0", is
    // refused without a message.
    const int64_t top = static_cast<int64_t>(parts.size()) - 1;
    if (top < 2 || top > 100) return false;
    CurveType& curve = entry.Curve;
    curve.PointTop = static_cast<int32_t>(top);
    curve.Points.Redim(top);
    curve.ShapeWeight = 0;
    for (int32_t i = 1; i <= top; ++i) {
      const std::vector<std::string> fields = Split(parts[static_cast<std::size_t>(i)], ',');
      PointType& point = curve.Points[i];
      point.X = static_cast<float>(Field(fields, 0));
      // Written as a negated range so that a value that is not a number fails the test too; the
      // angle and height tests have the same form.
      if (!(point.X >= 0 && point.X <= 100)) {
        return Refuse("Invalid column location", path, "0 to 100");
      }
      const float angle = static_cast<float>(Field(fields, 1));
      // The range is tested in degrees, before the conversion to radians on the next line.
      if (!(angle >= 0 && angle <= 360)) return Refuse("Invalid Angle", path, "0 to 360");
      point.Angle = static_cast<float>(angle * kDegree);
      point.Height = static_cast<float>(Field(fields, 2));
      if (!(point.Height >= -100 && point.Height <= 100)) {
        return Refuse("Invalid Height", path, "-100 to 100");
      }
    }
    return true;
  } catch (const AppError& error) {
    ShowMessage(error.Description, "Error - Load Std Sine collection failed");
    return false;
  }
}

}  // namespace spindrel
