// The extractor's run over its list, and its entry point.
#pragma once

#include <string>

#include "extractor/extract_list.h"
#include "extractor/ogg_decoder.h"
#include "platform/progress_view.h"

namespace decantor {

using namespace platform;

// Makes each entry's target folder and decodes its source into its wave file, showing the
// progress; a problem is shown as a message and the run goes on with the next entry. True when
// every entry's wave file was written.
bool ExtractWaveFiles(const ExtractWork& work, OggDecoder& decoder, ProgressView& progress);

// The whole program after start-up: makes the program's folder the current folder, reads the
// work from the command line and does it. The exit status: 0 when every entry was written
// (also when there was nothing to do), 1 otherwise.
int Main(const std::string& command_line, OggDecoder& decoder, ProgressView& progress);

}  // namespace decantor
