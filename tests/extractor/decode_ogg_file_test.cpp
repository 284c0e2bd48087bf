// The decoding loop, fed by a scripted decoder, and the real library's loading failure.
#include "extractor/decode_ogg_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "extractor/vorbhatch_decoder.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/extractor/fake_ogg_decoder.h"

using namespace decantor;

namespace {

// The samples of a written 16-bit WAVE file, interleaved.
std::vector<int16_t> WrittenSamples(const std::string& path) {
  const std::string bytes = ReadTextFile(path);
  std::vector<int16_t> samples;
  // The samples start after the 44 header bytes. The bound at + 1 keeps an odd last byte from
  // being read as half a sample.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    // Without the casts to uint8_t a low byte of 0x80 or more could be sign-extended and spoil the
    // high byte. The sample -5 is stored as FB FF and comes back as 0xFFFB, which is -5.
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                           static_cast<uint8_t>(bytes[at + 1]) << 8));
  }
  return samples;
}

// Neighbouring samples all differ, so a lost, repeated or swapped piece shows up in the
// comparison.
std::vector<int16_t> Ramp(int count, int16_t start) {
  std::vector<int16_t> samples(count);
  for (int i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(start + i);
  return samples;
}

// A chunk pairs its samples with the byte count the decoder reports for them. The two are given
// separately, so a case can report an error or an odd size.
struct ChunkCase {
  const char* name;
  int32_t channels;
  std::vector<FakeOggDecoder::Chunk> chunks;
  std::vector<int16_t> expected;  // written samples, the closing zero frame included
};

TEST(DecodeOggFile, AppendsEachChunkAndOneFrameOfZeros) {
  // 2048 samples of two bytes make 4096 bytes, exactly one full read.
  const std::vector<int16_t> full = Ramp(2048, 1);
  std::vector<int16_t> two_full = full;
  two_full.insert(two_full.end(), full.begin(), full.end());
  const ChunkCase cases[] = {
      {.name = "stereo: 1024 frames a call",
       .channels = 2,
       .chunks = {{full, 4096}, {full, 4096}},
       .expected =
           [&] {
             // The closing frame has one zero for each channel, so stereo adds two samples and
             // mono one.
             auto v = two_full;
             v.insert(v.end(), {0, 0});
             return v;
           }()},
      {.name = "mono: 2048 frames a call",
       .channels = 1,
       .chunks = {{full, 4096}, {full, 4096}},
       .expected =
           [&] {
             auto v = two_full;
             v.push_back(0);
             return v;
           }()},
      {.name = "ends at once", .channels = 2, .chunks = {}, .expected = {0, 0}},
      {.name = "short chunk",
       .channels = 2,
       .chunks = {{{5, -5, 7, -7}, 8}},
       .expected = {5, -5, 7, -7, 0, 0}},
      // Half a frame goes to the even neighbour: 2.5 frames give 2.
      {.name = "ten bytes of stereo",
       .channels = 2,
       .chunks = {{{1, 2, 3, 4, 5}, 10}},
       .expected = {1, 2, 3, 4, 0, 0}},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    // The sink is not passed on, yet it receives what the decoding shows, so it has to exist
    // before the call even where no message is expected.
    RecordingMessageSink messages;
    FakeOggDecoder decoder;
    decoder.channels = c.channels;
    decoder.chunks.assign(c.chunks.begin(), c.chunks.end());
    EXPECT_EQ(DecodeOggFile(decoder, "in.ogg", dir.File("out.wav")), DecodeResult::Written);
    EXPECT_FALSE(decoder.is_open);
    // There is at least one read even when no chunks are scripted, because the end of the stream
    // is learned only by asking for more.
    EXPECT_EQ(decoder.wanted_sizes.front(), 4096);
    EXPECT_EQ(WrittenSamples(dir.File("out.wav")), c.expected);
    EXPECT_TRUE(messages.Messages.empty());
  }
}

// A stream that breaks off, or goes on in another format, after some pieces were written leaves
// the old file as it was and nothing else.
TEST(DecodeOggFile, AStreamThatBreaksOffOrChangesFormatWritesNothing) {
  // The count alone tells how a read went. Any of these negative counts means damage, and so does
  // 4098, which is more than the 4096 bytes of a full read. A change of format has its own value
  // and must not be taken for damage.
  const struct {
    int32_t bytes_got;
    DecodeResult result;
  } cases[] = {{.bytes_got = -1, .result = DecodeResult::Damaged},
               {.bytes_got = -128, .result = DecodeResult::Damaged},
               {.bytes_got = 4098, .result = DecodeResult::Damaged},
               {.bytes_got = kFormatChanged, .result = DecodeResult::FormatChanged}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes_got);
    ScopedTempDir dir;
    RecordingMessageSink messages;
    WriteTextFile(dir.File("out.wav"), "old");
    FakeOggDecoder decoder;
    // Forty full pieces, 163,840 bytes, come before the break. Output written straight into
    // out.wav would have destroyed the old content by then.
    for (int piece = 0; piece < 40; ++piece) decoder.chunks.push_back({Ramp(2048, 1), 4096});
    decoder.chunks.push_back({{}, c.bytes_got});
    EXPECT_EQ(DecodeOggFile(decoder, "in.ogg", dir.File("out.wav")), c.result);
    EXPECT_FALSE(decoder.is_open);
    EXPECT_EQ(ReadTextFile(dir.File("out.wav")), "old");
    // The one entry is out.wav itself; a temporary file left behind would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    // These failures are told by the result only, so showing them to the user is left to the
    // caller.
    EXPECT_TRUE(messages.Messages.empty());
  }
}

TEST(DecodeOggFile, ASourceThatDoesNotOpenWritesNothing) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  FakeOggDecoder decoder;
  // An open result of 0 means failure, after which no read may be tried.
  decoder.open_result = 0;
  EXPECT_EQ(DecodeOggFile(decoder, "in.ogg", dir.File("out.wav")), DecodeResult::NotDecoded);
  EXPECT_EQ(decoder.opened, std::vector<std::string>{"in.ogg"});
  EXPECT_TRUE(decoder.wanted_sizes.empty());
  EXPECT_EQ(ReadTextFile(dir.File("out.wav")), "");
}

TEST(DecodeOggFile, AFormatTheWriterRefusesIsItsOwnMessage) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  FakeOggDecoder decoder;
  // The source opens normally here; it is the wave writer that does not take this sample rate.
  decoder.sample_rate = 8000;
  EXPECT_EQ(DecodeOggFile(decoder, "in.ogg", dir.File("out.wav")), DecodeResult::WriterRefused);
  ASSERT_EQ(messages.Messages.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the message and leaves the rest open.
  EXPECT_EQ(messages.Messages[0].Text.rfind("Format not Known to write wave file", 0), 0u);
}

TEST(DecodeOggFile, AMissingLibraryIsShownAndNothingWritten) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  // The real decoder is pointed at a fresh folder that holds no library. Constructing it must not
  // throw: the failure arrives as one message, and the result is the same as for a source that
  // does not open.
  VorbhatchDecoder decoder(dir.File("libvorbhatch.so"));
  EXPECT_EQ(DecodeOggFile(decoder, "in.ogg", dir.File("out.wav")), DecodeResult::NotDecoded);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "File not found: " + dir.File("libvorbhatch.so"));
}

}  // namespace
