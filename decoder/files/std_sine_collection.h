// The standard sine collection: 23 built-in cycle shapes in three groups, and the user's shape
// files "StdSin<n>.ini" in the collections folder.
#pragma once

#include <cstdint>
#include <string>

#include "instrument_codec/instrument_type.h"

namespace spindrel {

using namespace instrument_codec;

struct StdSineType {
  std::string Name;
  CurveType Curve;
};

// Process-wide: the collection that mode 3 builds (1..count), and the size of the built-in group
// selected last (7 for group 1, 8 for groups 2 and 3; 0 before any).
extern NumberedArray<StdSineType> StdSines;
extern int32_t StdSineGroupSize;

// The folder of the user's shape files: the program's folder + "/Collections".
std::string StdSineFolder();

// Mode 2: curve becomes built-in shape `index` of `group` (the flat line for a shape outside its
// group). Mode 3: StdSines becomes the built-in shapes of groups 1 and 2 (group 1 or 2) or of
// group 3 (group 3; any other group adds no built-in shape), named "Std-1", "Std-2", ..., then
// the valid shape files of the folder, which group 3 reads and checks but does not add; curve
// ends holding the last built-in shape made. Other modes do nothing. An index of 0 becomes 1,
// also in the caller's variable. curve's TimePoint is kept; its ShapeWeight becomes 1.
void StdSineCollection(int32_t mode, int32_t group, int32_t& index, CurveType& curve,
                       const std::string& folder = StdSineFolder());

// Reads one shape file into entry (its TimePoint kept): true when the file gives a valid shape.
// A column, angle or height out of range shows its message; a run-time failure shows its own
// description.
bool LoadSineIni(const std::string& path, StdSineType& entry);

}  // namespace spindrel
