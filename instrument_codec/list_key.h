// The fixed values of the keyed list scrambler.
//
// Every program that shares song, collection or instrument files must use the same values:
// lists scrambled with other ones do not open.
#pragma once

#include <cstdint>
#include <string>

namespace instrument_codec {

// Appended to a list before scrambling; finding it again proves the key was right.
constexpr int32_t kListMarker = 0x51764D6B;
// Scales the mixing offset of lists shorter than the key's checksum; larger than 255.
constexpr int32_t kListOffsetDivisor = 1021;

// The built-in key: setting "ListKey" of section "Codec" in the program's settings; default
// "Kestrowind". An empty setting means the default.
std::string BuiltInListKey();
// The text whose first letters pad a key shorter than 4: setting "ListKeyPad" of section
// "Codec"; default "tovel".
std::string ListKeyPad();

}  // namespace instrument_codec
