// The instrument wave record and its conversions to and from compressed streams.
#include "instrument_codec/instrument_wave.h"

#include <algorithm>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/compact_stream.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"

namespace instrument_codec {

using namespace platform;

namespace {

// Moves a wave's samples into compressed streams and back, one channel at a time. Wave_ToStreams
// and Wave_FromStreams take the left channel first and the right one only for stereo;
// EncodeChannel and DecodeChannel do the work and hide from them that 8-bit samples travel in
// 16-bit scale. NewEmptyWave reads the three process-wide format values when it is called, so a
// wave made earlier does not follow a later change.
constexpr int32_t kEightBitScale = 256;

bool EncodeChannel(const SampleArray& channel, const InstrumentWaveType& wave,
                   CompactStream& stream) {
  if (wave.Bits != 8) {
    return Stream_Encode(channel, wave.Length, stream, CompactSettingFromStart(wave.ParamA),
                         CompactSettingFromStart(wave.ParamB));
  }
  // An 8-bit sample outside -128..127 does not scale into 16 bits: a fault like the encoder's.
  SampleArray scaled(channel.Upper());
  // 127 becomes 32512 and -128 becomes -32768, but 128 would become 32768 and not fit; the fault
  // caught here turns into a message and a false result.
  const auto fault = CatchFault([&] {
    for (int64_t k = 1; k <= channel.Upper(); ++k) {
      scaled[k] = Narrow<Sample>(channel[k] * kEightBitScale);
    }
  });
  if (fault) {
    ShowMessage(fault->Description, "");
    return false;
  }
  return Stream_Encode(scaled, wave.Length, stream, CompactSettingFromStart(wave.ParamA),
                       CompactSettingFromStart(wave.ParamB));
}

bool DecodeChannel(const CompactStream& stream, int32_t bits, SampleArray& channel) {
  if (!Stream_Decode(stream, channel)) return false;
  if (bits == 8) {
    Sample* s = channel.data();
    for (int64_t k = 1; k <= channel.Upper(); ++k) {
      // A decoded value can lie above 32512: 32767 / 256 rounds to 128 and is held to 127, while
      // -32768 gives exactly -128 and needs no lower limit.
      s[k] = static_cast<Sample>(std::min(RoundEven(s[k] / 256.0), 127.0));
    }
  }
  return true;
}

}  // namespace

int32_t OutBits = 16;
int32_t OutChannels = 2;
int32_t OutSampleRate = 44100;

InstrumentWaveType NewEmptyWave() {
  InstrumentWaveType wave;
  // Only the base part is assigned, so the compressor's fields keep their own defaults.
  static_cast<WaveType&>(wave) =
      Wave_NewEmpty({.Bits = OutBits, .Channels = OutChannels, .SampleRate = OutSampleRate});
  return wave;
}

bool Wave_ToStreams(InstrumentWaveType& wave) {
  // Both channels are encoded into locals first, so a failing right channel cannot leave a new
  // left stream beside an old right one.
  CompactStream left;
  CompactStream right(0);
  if (!EncodeChannel(wave.Left, wave, left)) return false;
  if (wave.Channels == 2 && !EncodeChannel(wave.Right, wave, right)) return false;
  wave.LeftStream = std::move(left);
  wave.RightStream = std::move(right);
  wave.StreamsValid = true;
  return true;
}

bool Wave_FromStreams(InstrumentWaveType& wave) {
  if (wave.Length == 0) return false;
  if (!DecodeChannel(wave.LeftStream, wave.Bits, wave.Left)) return false;
  if (wave.Channels != 2) {
    wave.Right.Redim(0);
    return true;
  }
  // Left is already rebuilt here, so false does not mean that the wave is unchanged.
  return DecodeChannel(wave.RightStream, wave.Bits, wave.Right);
}

}  // namespace instrument_codec
