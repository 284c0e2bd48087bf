// The file list's column layouts.
#include "composer/collection/list_columns.h"

#include <algorithm>

#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

using namespace platform;

namespace {

// Builds the four column layouts and converts their widths to and from the stored text.
// DefaultListLayouts makes each layout here with zero widths and then gives it the default ones;
// ListColumns_Read later replaces them from the settings, and ListColumns_Text writes them back in
// the same form. Keys, titles and widths are parallel vectors of ColCount entries.
ColumnLayoutType Layout(std::vector<std::string> keys) {
  ColumnLayoutType layout{.ColCount = static_cast<int32_t>(keys.size()), .ColKeys = keys};
  for (const std::string& key : keys) {
    layout.ColTitles.push_back(key == "Origin" ? "Original Location" : key);
  }
  layout.ColWidths.assign(keys.size(), 0);
  return layout;
}

void SetDefaultWidths(ColumnLayoutType& layout) {
  for (int32_t j = 0; j < layout.ColCount; ++j) {
    layout.ColWidths[j] = layout.ColKeys[j] == "Origin" ? 200 : 50;
  }
}

}  // namespace

ListLayoutSet DefaultListLayouts() {
  ListLayoutSet layouts{Layout({"Name", "Duration", "Format", "Origin"}),
                        Layout({"Name", "Status", "Group", "Duration", "Format", "Origin"}),
                        Layout({"Name", "Status", "Group", "Duration", "Format", "Origin"}),
                        Layout({"Name", "Duration", "Format", "Origin"})};
  for (ColumnLayoutType& layout : layouts) SetDefaultWidths(layout);
  return layouts;
}

void ListColumns_Read(ColumnLayoutType& layout, const std::string& stored) {
  const std::vector<std::string> parts = Split(stored, ',');
  // One part more than the columns, for the leading count: a four-column layout needs five, as in
  // "4,50,50,50,200".
  if (parts.size() != static_cast<std::size_t>(layout.ColCount) + 1) {
    SetDefaultWidths(layout);
    return;
  }
  // Collected apart, so that a bad part halfway through cannot leave the layout with a mix of old
  // and new widths.
  std::vector<int32_t> widths;
  try {
    for (std::size_t j = 1; j < parts.size(); ++j) {
      const double width = StrictNumber(parts[j]);
      // Clamping before the conversion keeps huge numbers within the integer's range: 3 becomes 5
      // and 5000 becomes 1000.
      widths.push_back(CLng(std::clamp(width, 5.0, 1000.0)));
    }
  } catch (const AppError&) {
    // A width that is not a number: the layout's own widths are the nearest sound choice.
    SetDefaultWidths(layout);
    return;
  }
  layout.ColWidths = widths;
}

std::string ListColumns_Text(const ColumnLayoutType& layout) {
  std::string text = std::to_string(layout.ColCount);
  for (int32_t width : layout.ColWidths) text += "," + std::to_string(width);
  return text;
}

std::string ListColumns_Key(int32_t layout_no) {
  return "List Column Width " + std::to_string(layout_no);
}

}  // namespace songloom
