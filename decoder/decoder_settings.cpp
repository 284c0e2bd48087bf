// The decoder's settings.
#include "decoder/decoder_settings.h"

#include "platform/ini_file.h"

namespace spindrel {

using namespace platform;

// Holds one process-wide output format, replaced whole by its setter so unnamed fields return to
// zero, and looks up the fallback password.
OutputSettingsType OutputSettings;

void SetOutputSettings() {
  OutputSettings = {.Bits = 16, .Channels = 1, .SampleRate = 44100};
}

std::string DefaultPassword() {
  return ReadAppIni("Decoder", "DefaultPassword", "");
}

}  // namespace spindrel
