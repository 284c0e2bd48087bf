// The readers of generator files of file versions 2 and 2.1.
#pragma once

#include <string>

#include "decoder/files/music_type.h"
#include "platform/outcome.h"
#include "platform/progress_view.h"

namespace spindrel {

using namespace platform;

// Reads the generator file at path into target: the password and description from the front of
// instrument 1, every instrument opened with that password and given fresh stamps. Version 2
// files hold lists of version 2.0, version 2.1 files lists of 2.1.
//
// A file without "Data=", or a block running past its end, shows "Filed to find Data" and
// fails; target keeps what was read (the announced count with the instruments from the faulty
// block on left empty). A file with no instruments leaves the password and description of
// target as they were. A missing file, a count beyond 16 bits or a damaged list raises its
// AppError.
Outcome ReadGeneratorData20(MusicType& target, const std::string& path, ProgressView& progress);
Outcome ReadGeneratorData21(MusicType& target, const std::string& path, ProgressView& progress);

}  // namespace spindrel
