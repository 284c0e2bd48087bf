// Reading the stored wave of an old Wav sound source: its replay settings, stretch exponents,
// format, samples (raw, or compressed and expanded at once) and period marks.
#include <algorithm>
#include <cstring>

#include "decoder/files/old_values.h"
#include "decoder/files/old_wave_codec.h"
#include "decoder/files/open_save_class_old.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

namespace {

// Elements 1..count of a compressed stream from its binary text; past the text, blanks.
ByteStream StreamOf(const std::string& text, int32_t count) {
  if (count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  CheckArrayBytes(int64_t{count} + 1);
  ByteStream stream(count);
  const std::size_t present = std::min(text.size(), static_cast<std::size_t>(count));
  std::memcpy(stream.data() + 1, text.data(), present);
  std::memset(stream.data() + 1 + present, ' ', static_cast<std::size_t>(count) - present);
  return stream;
}

// Samples 1..length from a raw text of two bytes each, low byte first; the text is cut at
// 2 x length, and a last odd byte takes a blank as its high byte.
SampleArray RawSamples(const std::string& text, int32_t length) {
  SampleArray samples(length);
  const int64_t bytes = std::min<int64_t>(static_cast<int64_t>(text.size()), 2 * int64_t{length});
  const auto* raw = reinterpret_cast<const uint8_t*>(text.data());
  Sample* out = samples.data() + 1;
  for (int64_t k = 0; k < bytes / 2; ++k) {
    out[k] = static_cast<Sample>(raw[2 * k] | raw[2 * k + 1] << 8);
  }
  if (bytes % 2 == 1) out[bytes / 2] = static_cast<Sample>(raw[bytes - 1] | ' ' << 8);
  return samples;
}

}  // namespace

void OpenSaveClassOld::ReadStoredWave(SoundSourceType& source, const std::string& section,
                                      int32_t sound_source_no) {
  auto get = [&](const char* key, const char* fallback) {
    return MusDb_GetEntry(section, key, fallback);
  };
  source.WavFileName = get("wFile", "");
  source.WavMode = Kept(WholeNumber(get("Ignor", "0")), 1, 3, 2);
  source.WavLoop = Kept(WholeNumber(get("WRept", "0")), 0, 1, 0);
  const std::vector<std::string> range = Padded(get("WRange", "0,0"), ',', 2);
  source.WavRange = {WholeNumber(range[0]), WholeNumber(range[1])};
  source.WavStretchTop = static_cast<int16_t>(Kept(WholeNumber(get("Wcols", "0")), 0, 1000, 0));
  if (source.WavStretchTop > 0) {
    const std::vector<int32_t> stretch =
        NumberList(get("RandomC No", "100"), static_cast<std::size_t>(source.WavStretchTop) + 1, 0,
                   -50, 50, [](double v) -> int32_t { return CInt(v); });
    source.WavStretch.Redim(source.WavStretchTop);
    for (int32_t j = 0; j <= source.WavStretchTop; ++j) {
      source.WavStretch[j] = static_cast<int16_t>(stretch[static_cast<std::size_t>(j)]);
    }
  }

  InstrumentWaveType& wave = source.WavSample;
  const std::vector<std::string> info = Padded(get("RawWavInf", "16,1,22050,0,0.3,0,0"), ',', 7);
  const int32_t bits = WholeNumber(info[0]);
  wave.Bits = bits == 16 || bits == 8 ? bits : 16;
  wave.Channels = Kept(WholeNumber(info[1]), 1, 2, 1);
  const int32_t rate = WholeNumber(info[2]);
  wave.SampleRate = rate == 11025 || rate == 22050 || rate == 44100 ? rate : 22050;
  const int32_t length = WholeNumber(info[3]);
  wave.Length = length >= 0 ? length : 0;
  const float tenths = Kept(RealNumber(info[4]), 0.0f, 10.0f, 0.3f);
  wave.ParamA = static_cast<uint8_t>(CLng(double{tenths} * 10));
  const int32_t left_bytes = WholeNumber(info[5]);
  const int32_t right_bytes = WholeNumber(info[6]);
  wave.ParamB = 3;
  CheckArrayBytes((int64_t{wave.Length} + 1) * 2 * wave.Channels);

  if (left_bytes > 0) {
    const ByteStream left = StreamOf(get("CmpWavL", "0"), left_bytes);
    const ByteStream right =
        wave.Channels == 2 ? StreamOf(get("CmpWavR", "0"), right_bytes) : ByteStream(0);
    const std::string kept = status_;
    SetStatus(kept + " [Decompressing Wave " + std::to_string(sound_source_no) + "]");
    DecompressWave(wave, left, right);
    SetStatus(kept);
    wave.StreamsValid = false;
  } else {
    wave.Left = RawSamples(get("RawWavL", ""), wave.Length);
    if (wave.Channels == 2) wave.Right = RawSamples(get("RawWavR", ""), wave.Length);
  }

  const std::string marks = get("RawWavMrk", "12345");
  const int64_t size = static_cast<int64_t>(marks.size());
  source.WavMarks.Redim(static_cast<int64_t>(RoundEven(static_cast<double>(size) / 5)));
  for (int64_t k = 1; k <= (size + 4) / 5; ++k) {
    source.WavMarks[k] =
        WavMarkType{.Position = LongAt(marks, 5 * k - 5), .MarkKind = ByteAt(marks, 5 * k - 1)};
  }
}

}  // namespace spindrel
