// The file list's column layouts and their stored form: four layouts, of which the list shows
// the fourth; the other three live only in memory and in the settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace songloom {

struct ColumnLayoutType {
  int32_t ColCount = 0;
  std::vector<int32_t> ColWidths;  // pixels, column 1 first
  std::vector<std::string> ColKeys;
  std::vector<std::string> ColTitles;
};

// Layouts 1 to 4 at positions 0 to 3, with their columns and default widths.
using ListLayoutSet = std::array<ColumnLayoutType, 4>;

// The layout shown by the list.
inline constexpr int32_t kShownLayout = 4;

ListLayoutSet DefaultListLayouts();

// The widths stored as "ColCount,w1,...,wn" for the layout: each width clamped into 5 to 1000.
// A text of another number of parts, or with a part that is not a number, gives the layout's
// default widths (50, and 200 for "Origin").
void ListColumns_Read(ColumnLayoutType& layout, const std::string& stored);

// "ColCount,w1,...,wn", each number in decimal without blanks.
std::string ListColumns_Text(const ColumnLayoutType& layout);

// The settings key of a layout: "List Column Width " and its number.
std::string ListColumns_Key(int32_t layout_no);

}  // namespace songloom
