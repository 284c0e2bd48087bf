// Tool-button groups: their settings and their flow into rows.
#include "composer/shell/button_groups.h"

#include <algorithm>
#include <string>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace songloom {

namespace {

// Keeps each group's visibility as a "0" or "1" in the program's ini file, and separately computes
// where groups of given widths go. The flow part reads no settings, so the caller supplies the
// widths.
constexpr char kButtonSection[] = "ToolButton";
constexpr int32_t kLeastLimit = 500;
constexpr int32_t kGap = 2;

std::string VisibleKey(int group) {
  return "Visible" + std::to_string(group);
}

}  // namespace

bool ButtonGroupShown(int group) {
  return platform::Val(platform::ReadAppIni(kButtonSection, VisibleKey(group), "1")) == 1;
}

void ToggleButtonGroup(int group) {
  platform::WriteAppIni(kButtonSection, VisibleKey(group), ButtonGroupShown(group) ? "0" : "1");
}

ButtonGroupFlow FlowButtonGroups(const std::vector<int32_t>& widths, int32_t frame_width) {
  const int32_t limit = std::max(frame_width, kLeastLimit);
  ButtonGroupFlow flow;
  int32_t row = 1;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    int32_t left = 1;
    if (i > 0) {
      left = flow.Places[i - 1].Left + widths[i - 1] + kGap;
      // With widths 300 and 250 in a frame of 400, the limit is 500; the second group would end at
      // 303 + 250 = 553, so it moves to left 1, top 27.
      if (left + widths[i] > limit) {
        ++row;
        left = 1;
      }
    }
    flow.Places.push_back({.Left = left, .Top = (row - 1) * kButtonGroupRowHeight});
  }
  // Without groups the height is still one row.
  flow.Height = row * kButtonGroupRowHeight;
  return flow;
}

}  // namespace songloom
