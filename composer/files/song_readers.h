// The song file readers, one per file version, chosen from one table.
#pragma once

#include <string>

#include "composer/engine/song.h"
#include "platform/outcome.h"
#include "platform/progress_view.h"

// Reads a song file of one version into an empty song; on failure the song has no tracks and
// the reader has shown its message.
using SongReader = Outcome (*)(SongType& song, const std::string& path, ProgressView& progress);

// The reader of that exact "File Version", or nullptr for a version no reader reads.
SongReader SongReaderFor(double version);
