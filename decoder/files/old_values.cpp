// Reading old music files' value texts.
#include "decoder/files/old_values.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

void CheckArrayBytes(int64_t bytes) {
  if (bytes > kOldFileArrayLimit) throw AppError(ErrorNumber::OutOfMemory);
}

int32_t WholeNumber(const std::string& text) {
  return CLng(Val(text));
}

float RealNumber(const std::string& text) {
  const double value = Val(text);
  if (std::fabs(value) > FLT_MAX) throw AppError(ErrorNumber::Overflow);
  return static_cast<float>(value);
}

int32_t FloorNumber(const std::string& text) {
  return RoundTo<int32_t>(Int(Val(text)));
}

std::vector<int32_t> NumberList(const std::string& text, std::size_t count, int32_t start,
                                int32_t lo, int32_t hi, int32_t (*round)(double)) {
  std::vector<std::string> parts = Split(text, ',', count);
  parts.resize(count);
  std::vector<int32_t> values;
  values.reserve(count);
  int32_t previous = start;
  for (const std::string& part : parts) {
    if (!part.empty()) previous = std::clamp(round(Val(part)), lo, hi);
    values.push_back(previous);
  }
  return values;
}

std::vector<std::string> Padded(const std::string& text, char delimiter, std::size_t count) {
  std::vector<std::string> parts = Split(text, delimiter);
  if (parts.size() < count) parts.resize(count);
  return parts;
}

uint8_t ByteAt(const std::string& text, int64_t at) {
  return at < static_cast<int64_t>(text.size()) ? static_cast<uint8_t>(text[at]) : ' ';
}

int32_t LongAt(const std::string& text, int64_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | ByteAt(text, at + i);
  return static_cast<int32_t>(value);
}

float SingleAt(const std::string& text, int64_t at) {
  const int32_t bits = LongAt(text, at);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

CurveType BinaryCurve(const std::string& text) {
  CurveType curve;
  const int32_t top = LongAt(text, 0);
  if (top < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  const int64_t needed = 4 + 12 * (int64_t{top} + 1);
  if (needed > static_cast<int64_t>(text.size()) + 12) throw AppError(ErrorNumber::OutOfMemory);
  curve.PointTop = top;
  curve.Points.Redim(top);
  for (int32_t k = 0; k <= top; ++k) {
    const int64_t at = 4 + 12 * int64_t{k};
    curve.Points[k] = PointType{
        .X = SingleAt(text, at + 8), .Angle = SingleAt(text, at), .Height = SingleAt(text, at + 4)};
  }
  return curve;
}

const std::string& PartOf(const std::vector<std::string>& parts, std::size_t i) {
  if (i >= parts.size()) throw AppError(ErrorNumber::SubscriptOutOfRange);
  return parts[i];
}

}  // namespace spindrel
