// The play row that the arrangement window, the collection window and the music-cycle editor
// share: button 0 plays what the window shows; 1 pauses, with 4 in its place while a sound
// plays; 2 stops; 3 switches loop play on, with 5 in its place while it is on.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "composer/shell/button_arrays.h"

namespace songloom {

inline constexpr ButtonDesign kPauseButton{.Index = 1,
                                           .Slot = 1,
                                           .ToolTip = "Pause/Continue",
                                           .Tip = "Pause/Continue the currently playing sound"};
inline constexpr ButtonDesign kStopButton{
    .Index = 2, .Slot = 2, .ToolTip = "Stop", .Tip = "Stops the currently playing sound"};
inline constexpr ButtonDesign kLoopButton{
    .Index = 3, .Slot = 3, .ToolTip = "Loop", .Tip = "Set the loop play ON/OFF"};
inline constexpr ButtonDesign kContinueButton{.Index = 4,
                                              .Slot = 1,
                                              .ToolTip = "Pause/Continue",
                                              .Tip = "Pause/Continue the currently playing sound"};
inline constexpr ButtonDesign kLoopOnButton{
    .Index = 5, .Slot = 3, .ToolTip = "Loop", .Tip = "Set the loop play ON/OFF"};

// A click on buttons 1 to 5: pause or continue, and stop, through dispatch with the play
// action; loop play switched and shown. False for any other button, which is the window's own.
bool PlayRowClick(int16_t Index, const std::function<void(int16_t Action)>& dispatch);

// Shows the row's buttons for the play state and for the loop setting.
void ShowPlayRowPlaying(std::span<PictureButton* const> row, bool playing);
void ShowPlayRowLoop(std::span<PictureButton* const> row, bool loop_on);

}  // namespace songloom
