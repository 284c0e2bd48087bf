// The keyed list scrambler: chaining with the key's values, then mixing each value with one at
// a fixed offset; a marker appended before scrambling tells a right key from a wrong one.
#include <vector>

#include "instrument_codec/enc_dec_class.h"
#include "instrument_codec/list_key.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace instrument_codec {

using namespace platform;

namespace {

// Scrambles a list under a key and opens it again. ListClose appends the marker, XORs each value
// with a key value and its predecessor's result, then XORs it with the value a fixed distance
// away; ListOpen undoes the two passes in reverse order and looks for the marker. Both take key
// values and distance from PrepareKey and Offset, so a change to either function makes existing
// lists unreadable. Refusals are counted for the whole process, and a high count makes even a
// right key yield an empty list.
struct PreparedKey {
  std::vector<int32_t> values;  // K(1..m) at 0..m-1
  int32_t checksum = 0;         // X: 255 for an odd key length, 0 for an even one
};

PreparedKey PrepareKey(const std::string& key_text) {
  std::string key = Trim(key_text);
  if (key.empty()) key = BuiltInListKey();
  if (key.size() < 4) key += ListKeyPad().substr(0, 4 - key.size());
  const auto n = static_cast<int64_t>(key.size());
  const auto swaps = static_cast<int64_t>(RoundEven(n / 2.0));
  // The last character keeps its place: "abcd" becomes "cbad".
  for (int64_t i = 1; i <= swaps; ++i) std::swap(key[i - 1], key[n - i - 1]);

  PreparedKey prepared;
  uint8_t w1 = 0;
  for (const char c : key) {
    const auto w2 = static_cast<uint8_t>(c);
    const auto w3 = static_cast<uint8_t>(~w1);
    const uint8_t w4 = 0;
    w1 = static_cast<uint8_t>(~w4);
    prepared.checksum ^= w1;
    // w3 is 255 for the first character and 0 afterwards, so "A" gives 0x00FF41FF in first place
    // and 0x000041FF later.
    prepared.values.push_back(static_cast<int32_t>(uint32_t{w1} | uint32_t{w2} << 8 |
                                                   uint32_t{w3} << 16 | uint32_t{w4} << 24));
  }
  return prepared;
}

int64_t Offset(int32_t checksum, int64_t length) {
  int64_t d = checksum;
  if (d > length) {
    d = static_cast<int64_t>(
        RoundEven(static_cast<double>(checksum) * length / kListOffsetDivisor));
  }
  // A distance of 0 or the full length would pair a value with itself, and the XOR would wipe it
  // out. Length 100 with checksum 255 gives 25; length 255 falls back to 128.
  if (d <= 0 || d == length) d = static_cast<int64_t>(RoundEven(length / 2.0));
  return d;
}

int32_t KeyValue(const PreparedKey& key, int64_t p) {
  return key.values[static_cast<std::size_t>((p - 1) % static_cast<int64_t>(key.values.size()))];
}

// Refusals in a row, shared by every key and caller of the process.
int32_t failure_count = 0;

}  // namespace

void EncDecClass::ListClose(const LongLst& in_list, const std::string& key_text,
                            LongLst& out_list) {
  const PreparedKey key = PrepareKey(key_text);
  const int64_t n = std::max<int64_t>(in_list.Upper(), 0);
  const int64_t length = n + 1;
  LongLst out(length);
  int32_t* o = out.data();
  const int32_t* in = in_list.data();
  for (int64_t p = 1; p <= length; ++p) {
    const int32_t plain = p <= n ? in[p] : kListMarker;
    // Element 0 has to be zero here, because ListOpen uses no predecessor for the first value.
    o[p] = plain ^ KeyValue(key, p) ^ o[p - 1];
  }
  int64_t j = Offset(key.checksum, length) + 1;
  for (int64_t p = 1; p <= length; ++p, ++j) {
    if (j > length) j -= length;
    o[p] ^= o[j];
  }
  out_list = std::move(out);
}

void EncDecClass::ListOpen(LongLst& in_list, const std::string& key_text, LongLst& out_list) {
  const int64_t n = std::max<int64_t>(in_list.Upper(), 0);
  if (n == 0) {
    out_list.Redim(0);
    return;
  }
  const PreparedKey key = PrepareKey(key_text);
  int32_t* in = in_list.data();
  int64_t j = Offset(key.checksum, n);
  // Runs from the end so that each partner is in the state it had when mixed in. For length 4 and
  // distance 2, closing pairs 1-3, 2-4, 3-1, 4-2 and opening takes them backwards. This rewrites
  // the caller's in_list, which cannot be opened a second time.
  for (int64_t p = n; p >= 1; --p, --j) {
    if (j < 1) j += n;
    in[p] ^= in[j];
  }
  LongLst plain(n);
  int32_t* v = plain.data();
  for (int64_t p = 1; p <= n; ++p) v[p] = in[p] ^ KeyValue(key, p) ^ (p > 1 ? in[p - 1] : 0);

  if (v[n] != kListMarker) {
    if (++failure_count > 1000) failure_count = 200;
    out_list.Redim(0);
    return;
  }
  // Up to 10 refusals are forgotten at the first right key, and the marker is cut off the result.
  if (failure_count <= 10) {
    failure_count = 0;
    plain.RedimPreserve(n - 1);
    out_list = std::move(plain);
  } else {
    // After 11 to 99 refusals one right key is turned away and the next one works; from 100 on the
    // count never drops below 100 again, so lists stay closed until the process ends.
    failure_count = failure_count <= 99 ? 0 : 200;
    out_list.Redim(0);
  }
}

}  // namespace instrument_codec
