// The writers of generator files and instrument files, and their save procedure: the new file
// is written whole beside the target, an old file at the target goes to the Trash, and the new
// one is renamed into place.
#pragma once

#include <string>

#include "decoder/files/music_type.h"
#include "platform/outcome.h"
#include "platform/progress_view.h"

namespace spindrel {

using namespace platform;

// source as a generator file: the count, then every instrument's list scrambled with the
// password, the password and description wrapped in front of the first.
Outcome WriteGeneratorFile(const MusicType& source, const std::string& path,
                           ProgressView& progress);

// source as an instrument file: the count, a header block with the description ("No Password
// used" beside it when there is no password), then every instrument's list scrambled with the
// password and wrapped with its name. The password itself is not stored.
Outcome WriteInstrumentFile(const MusicType& source, const std::string& path,
                            ProgressView& progress);

}  // namespace spindrel
