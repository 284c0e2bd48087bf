// The packed form of a wave: one list of 32-bit values, as waves cross to the mixing server and
// into song files.
//
// Layout (positions from 0): 0 the last position; 1 Bits, 2 Channels, 3 SampleRate, 4 Length,
// 5 compacted (1) or not (0). Compacted only: 6 stored left samples nL, 7 stored right samples
// nR, 8 LeftSegCount, 9 RightSegCount, then SrcStart/SrcEnd pairs of the left runs and, for
// stereo, of the right runs. Then the left block when nL > 0 and, for stereo, the right block
// when nR > 0: n samples two to a value, low half first, in Int(n / 2) + 1 values.
#pragma once

#include <cstdint>
#include <span>

#include "wave_core/long_lst.h"
#include "wave_core/wave.h"

namespace wavecore {

// Replaces list with the packed form of wave; the wave is not changed.
void Wave_ToLongLst(const WaveType& wave, LongLst& list);

// Where the sample blocks of a packed wave that is not compacted start (Right: 0 in mono).
struct PackedBlocks {
  int64_t Left = 0;
  int64_t Right = 0;
};
// The last position of the packed form of a wave that is not compacted, of length samples a
// channel: the list takes that many 32-bit values and one more.
int64_t Wave_PackedLast(int32_t channels, int64_t length);
// Replaces list with the packed form of a wave that is not compacted, of length samples a
// channel (positions 0..Wave_PackedLast), whose samples are still to be written with PackSamples
// (only the blocks' padding is written here): a long wave is packed a stretch at a time without
// being held whole first.
PackedBlocks Wave_PackHeader(int32_t bits, int32_t channels, int32_t sample_rate, int32_t length,
                             LongLst& list);
// Writes count samples as samples first + 1.. of the block that starts at list[at].
void PackSamples(const Sample* samples, int64_t count, LongLst& list, int64_t at, int64_t first);

// A new wave unpacked from list; a list whose last position is 0 gives Wave_NewEmpty(format).
// A damaged list (counts or runs promising more values than the list holds, a channel count
// other than 1 or 2, negative counts) also gives Wave_NewEmpty(format): callers take Length
// below 1 as "no wave".
WaveType Wave_FromLongLst(const LongLst& list, const WaveFormat& format);
// The same, but the wave comes out compacted as Wave_Compact makes it (runs in order, each with
// its DestIndex) whatever form the list holds: the samples of a wave the list holds whole are
// compacted as they are read, a stretch at a time, so a long wave that is mostly silence never
// takes its whole length in memory. A wave of Length 0 comes out as read.
WaveType Wave_FromLongLstCompacted(const LongLst& list, const WaveFormat& format);
// As Wave_FromLongLstCompacted when the compacted wave keeps at most half of the samples of a
// wave the list holds whole, else as Wave_FromLongLst: a mostly silent wave never takes its whole
// length in memory, and a sounding one is read without the compactor's work.
WaveType Wave_FromLongLstHeld(const LongLst& list, const WaveFormat& format);
// The same as Wave_FromLongLst for a packed list held inside a larger one: values[0..last].
WaveType Wave_FromValues(const int32_t* values, int64_t last, const WaveFormat& format);

// The sample blocks of the layout above, for other packed forms that share them.
// Values a block of `samples` samples takes: Int(samples / 2) + 1, none for no samples.
int64_t PackedBlockValues(int64_t samples);
// Writes the block of `samples` samples that starts at list[at], which must be there already:
// samples 1..samples of the channel (fewer when it holds fewer), then zeros to the block's end.
void PackBlock(const SampleArray& channel, int64_t samples, LongLst& list, int64_t at);
// Fills the channel with positions 0..samples from the block at values[at] and moves at past
// it; false, with nothing read, when the block would reach past the last value.
bool UnpackBlock(std::span<const int32_t> values, int64_t samples, int64_t& at,
                 SampleArray& channel);

}  // namespace wavecore
