// The tool-button groups of the main window's top frame: which are shown, and how they flow
// into rows of 27 pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace songloom {

constexpr int kButtonGroupCount = 3;
constexpr int32_t kFoldedGroupWidth = 8;  // the fold arrow alone
constexpr int32_t kButtonGroupRowHeight = 27;

// [ToolButton] "Visible" + group: shown only when its number is exactly 1 ("1" when missing).
bool ButtonGroupShown(int group);
// Writes the opposite of what ButtonGroupShown reads now.
void ToggleButtonGroup(int group);

struct ButtonGroupPlace {
  int32_t Left = 0;
  int32_t Top = 0;
};

struct ButtonGroupFlow {
  std::vector<ButtonGroupPlace> Places;  // one per group, in index order
  int32_t Height = 0;                    // the frame's height: rows x 27
};

// Groups of these widths (pixels) left to right from left 1, 2 apart, a group that would pass
// the limit (the frame's width, at least 500) starting a new row at left 1.
ButtonGroupFlow FlowButtonGroups(const std::vector<int32_t>& widths, int32_t frame_width);

}  // namespace songloom
