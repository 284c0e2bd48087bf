// The four ways old music files' value texts are read, and the size limit of what they ask to
// be allotted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "instrument_codec/instrument_type.h"

namespace spindrel {

using namespace instrument_codec;

// The most memory one array read from an old music file may take: more than ten minutes of
// 44100 Hz 16-bit stereo. A size from the file above it is "Out of memory", before anything is
// allotted.
constexpr int64_t kOldFileArrayLimit = int64_t{128} << 20;
void CheckArrayBytes(int64_t bytes);

// The leading number rounded halves to even into 32 bits ("Overflow" when it does not fit).
int32_t WholeNumber(const std::string& text);
// The leading number as a Single ("Overflow" when it does not fit).
float RealNumber(const std::string& text);
// The leading number rounded down into 32 bits.
int32_t FloorNumber(const std::string& text);

// A value kept when it lies in lo..hi, else the fallback.
template <typename T>
T Kept(T value, T lo, T hi, T fallback) {
  return value >= lo && value <= hi ? value : fallback;
}

// `count` elements from a text split at "," (the last keeping further commas): an empty element
// repeats the one before (the first: start); another is rounded by `round` and limited to
// lo..hi.
std::vector<int32_t> NumberList(const std::string& text, std::size_t count, int32_t start,
                                int32_t lo, int32_t hi, int32_t (*round)(double));

// The parts of a text split at the delimiter, padded with empty parts to at least `count`.
std::vector<std::string> Padded(const std::string& text, char delimiter, std::size_t count);

// Bytes of a binary text, blanks past its end; little-endian values from it.
uint8_t ByteAt(const std::string& text, int64_t at);  // at counts from 0
int32_t LongAt(const std::string& text, int64_t at);
float SingleAt(const std::string& text, int64_t at);

// A curve from its binary text: PointTop, then Angle, Height and X of each point 0..PointTop;
// TimePoint and ShapeWeight 0. A negative PointTop is "Subscript out of range"; one needing more
// than the text and one point of blanks is "Out of memory".
CurveType BinaryCurve(const std::string& text);

// Part i of a split text; a missing part is "Subscript out of range".
const std::string& PartOf(const std::vector<std::string>& parts, std::size_t i);

}  // namespace spindrel
