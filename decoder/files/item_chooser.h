// How the file class asks the user to pick one instrument, or one sound source, of a file: the
// chooser window implements it; tests pass a recording fake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spindrel {

struct ChooserItem {
  std::string Name;     // the instrument's name
  int32_t SourceCount;  // its number of sound sources
};

struct ChooserAnswer {
  bool OKClicked = false;      // false: cancelled, also by the window's close button
  int32_t InstSelected = 0;    // 1-based; 0 when none is selected
  int32_t SndSrcSelected = 0;  // 1-based; 0 when none is selected
};

class ItemChooser {
 public:
  virtual ~ItemChooser() = default;
  // Mode 1 picks an instrument, mode 2 one sound source of one. The first instrument starts
  // selected and, in mode 2, its first sound source.
  virtual ChooserAnswer Choose(int32_t select_mode,
                               const std::vector<ChooserItem>& instruments) = 0;
};

}  // namespace spindrel
