// The beat and tune choosers, the tune editor's hand-over, and the duration text.
#pragma once

#include <string>

#include "kids/engine/song_model.h"

namespace totloom {

// True and the chosen name when the child chose a beat; false with the name unchanged.
bool ChooseBeat(std::string& name);
// True and the chosen tune's name (the tune in ChosenTune) when a tune was chosen; otherwise
// the chooser's current name, ChosenTune emptied, false.
bool ChooseTune(std::string& name);
// Edits a copy of the tune in the tune editor. After OK with changes the tune becomes the
// edited one with its beats entered into CurSong, and the result is true; after OK without
// changes the tune stays and the result is true only when the editor had to give the tune the
// default picture in place of the blank one. is_new becomes true after OK, false otherwise.
bool EditTune(KidsTuneType& tune, bool& is_new);

// A duration as "05", "01:05.50" or "1:02:05"; "Error" when it cannot be made.
std::string FormatTimeText(float seconds);

}  // namespace totloom
