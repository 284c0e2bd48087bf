// A test-only writer of old music files' sound-source sections: every key the readers ask for,
// in the texts the old files hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decoder/files/open_save_class_old.h"
#include "platform/progress_view.h"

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

// The instruments of the demonstration old music file: "old 1" of a graph and a sine source,
// "old 2" of one Wav source stored compressed (a wave the encoder keeps as it is). Version 0
// sources hold one element of each effect but the envelope.
std::vector<InstrumentType> OldDemoInstruments(bool version_zero);

// Writes the demonstration old music file of version "0", "1.1" or "1.2": OldDemoInstruments
// (colours 255 and 255 << 8 but in version 0), the timing of version 1.2, one master beat
// "12,24" and, but in version 0, the texts of section "Misc".
void WriteOldDemoMusic(const std::string& version, const std::string& path,
                       platform::ProgressView& progress);

// A written source as reading gives it back: what an old file cannot carry takes the reader's
// values.
SoundSourceType AsReadBack(SoundSourceType written, const SoundSourceType& read);
