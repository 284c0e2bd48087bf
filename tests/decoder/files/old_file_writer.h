// A test-only writer of old music files' sound-source sections: every key the readers ask for,
// in the texts the old files hold.
#pragma once

#include <cstdint>

#include "decoder/files/open_save_class_old.h"

using namespace spindrel;

enum class OldKeySet {
  V11,  // the effects as five full lists in the section's "Ef" section (versions 1.1, 1.2)
  V0,   // one equaliser, echo, wave-on-wave and reverse in the source's own section
};

// Writes sound source m of instrument n into the file being written. A Wav source's samples go
// raw, or as the test encoder's streams when `compress` is set (the wave must then be what the
// encoder makes of it to read back unchanged).
void PutOldSoundSource(OpenSaveClassOld& file, int32_t n, int32_t m, const SoundSourceType& source,
                       OldKeySet set, bool compress = false);
