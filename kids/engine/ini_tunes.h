// Tunes in INI form: the old tune files and the old star tunes.
#pragma once

#include <string>

#include "kids/engine/song_model.h"

namespace totloom {

// Fills the tune from the old INI tune file at path: at level 0 everything, at any other level
// only Name (the file name less ".QvTun"), CreatedBy and Picture, with no steps.
void ReadOldIniTune(KidsTuneType& tune, const std::string& path, int32_t level);

// Fills a tune from the star file StarsFolder + its Name + ".QvSta"; an empty name or a
// missing file gives the default star tune (16 silent steps), the name kept.
void LoadStarFile(KidsTuneType& tune);

}  // namespace totloom
