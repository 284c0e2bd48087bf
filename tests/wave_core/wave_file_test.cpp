// Reading and writing WAVE files: round trips, damaged and unusual files, refused writes.
#include "wave_core/wave_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_compact.h"

using namespace wavecore;

namespace {

// Gives the path of a stored test wave; the folder comes from the suite's settings, so the tests
// do not depend on the folder they run in.
std::string Fixture(const std::string& name) {
  return SuiteVariable("SUITE_FIXTURES") + "/wave/" + name;
}

TEST(WaveFile, EveryFormatRoundTripsExactly) {
  ScopedTempDir dir;
  // Collects the messages of all twelve formats, so one check after the loops shows that none of
  // them raised any.
  RecordingMessageSink sink;
  for (int32_t channels : {1, 2}) {
    for (int32_t bits : {8, 16}) {
      for (int32_t rate : {11025, 22050, 44100}) {
        SCOPED_TRACE(testing::Message() << channels << " ch " << bits << " bit " << rate);
        // Both ends of the sample range, zero and a few small values. Five frames make the 8-bit
        // mono data an odd number of bytes.
        const std::vector<Sample> left = bits == 8
                                             ? std::vector<Sample>{-128, 127, 0, 5, -7}
                                             : std::vector<Sample>{-32768, 32767, 0, 1234, -1};
        // The right channel is the left one reversed, so swapped channels would show.
        const std::vector<Sample> right(left.rbegin(), left.rend());
        WaveType wave = MakeWave(left, channels == 2 ? right : std::vector<Sample>{}, bits, rate);
        const std::string path = dir.File("out.wav");
        ASSERT_TRUE(Wave_WriteFile(wave, path));
        // 44 bytes of header, then the samples: 8-bit mono gives 44 + 5 = 49, so no byte is added
        // after odd data, and 16-bit stereo gives 44 + 20 = 64.
        EXPECT_EQ(ReadTextFile(path).size(), 44u + 5u * bits / 8 * channels);

        // A second argument of 0 reads the samples as well; 1 stops at the format and frame count,
        // as a later test shows.
        const WaveType read = Wave_ReadFile(path, 0);
        EXPECT_EQ(read.Bits, bits);
        EXPECT_EQ(read.Channels, channels);
        EXPECT_EQ(read.SampleRate, rate);
        EXPECT_EQ(read.Length, 5);
        EXPECT_FALSE(read.Compacted);
        EXPECT_EQ(SamplesOf(read.Left), left);
        // Samples are numbered from 1; element 0 exists but holds no sample.
        EXPECT_EQ(read.Left[0], 0);
        if (channels == 2) {
          EXPECT_EQ(SamplesOf(read.Right), right);
        } else {
          EXPECT_TRUE(read.Right.Empty());  // a mono file's wave has no right array at all
        }
      }
    }
  }
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(WaveFile, WritesTheCanonicalHeader) {
  ScopedTempDir dir;
  WaveType wave = MakeWave({-128, 127}, {0, 1}, 8, 22050);
  ASSERT_TRUE(Wave_WriteFile(wave, dir.File("w.wav")));
  // The pieces are built with explicit lengths because the zero bytes would otherwise end the
  // strings early. The size 0x28 is 36 + 4 data bytes, 0x5622 is 22050, and 0xac44 is 22050 x 2
  // bytes a frame. 8-bit samples are stored with 128 added and the channels alternating: -128, 0,
  // 127, 1 become 00, 80, ff, 81.
  const std::string expected =
      std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0", 24) +
      std::string("\x22\x56\0\0\x44\xac\0\0\x02\0\x08\0data\x04\0\0\0", 20) +
      std::string("\x00\x80\xff\x81", 4);
  EXPECT_EQ(ReadTextFile(dir.File("w.wav")), expected);
}

TEST(WaveFile, DamagedAndUnusualFiles) {
  // The defaults describe a mono file at 11025 with no message, so a case names just what differs.
  // A case with a text expects the load to fail with that message.
  struct Case {
    const char* file;
    const char* text = "";                 // message text; empty: no message
    const char* title = "Error Loading ";  // message title, followed by the path
    int32_t length = 0;
    int32_t channels = 1;
    int32_t rate = 11025;
    std::vector<Sample> left = {};
    std::vector<Sample> right = {};
  };
  const std::vector<Sample> six = {0, 1000, -1000, 32767, -32768, 7};
  const Case cases[] = {
      {.file = "too_short.wav", .text = "No wave Data found in file"},
      {.file = "no_data_chunk.wav", .text = "The String 'Data' - is not found"},
      {.file = "three_channels.wav", .text = "Channal info invalid at byte location 23"},
      {.file = "rate_48000.wav",
       .text = "Sampling rate ( 48000) not supported",
       .title = "Failed Loading "},
      {.file = "bits_24.wav", .text = "Bits per sample not supported"},
      {.file = "count_past_end.wav", .length = 6, .left = six},
      {.file = "count_unknown.wav", .length = 6, .left = six},
      {.file = "count_odd.wav", .length = 6, .left = six},
      {.file = "float_tag.wav", .length = 6, .left = six},
      {.file = "zero_frames.wav", .length = 0, .left = {}},
      {.file = "list_says_data.wav", .length = 6, .left = six},
      {.file = "fmt18_upper_data.wav", .length = 6, .left = six},
      {.file = "odd_chunk_padded.wav", .length = 6, .left = six},
      {.file = "junk_before_fmt.wav",
       .length = 3,
       .channels = 2,
       .rate = 22050,
       .left = {0, -1000, -32768},
       .right = {1000, 32767, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new sink for each file, so the single message counted below belongs to this file.
    RecordingMessageSink sink;
    const std::string path = Fixture(c.file);
    const WaveType wave = Wave_ReadFile(path, 0);
    EXPECT_EQ(wave.Length, c.length);
    if (*c.text != '\0') {
      ASSERT_EQ(sink.Messages.size(), 1u);
      EXPECT_EQ(sink.Messages[0].Text, c.text);
      // The path completes the title, so the user sees which file failed.
      EXPECT_EQ(sink.Messages[0].Title, c.title + path);
      EXPECT_EQ(sink.Messages[0].Buttons, MsgButtons::Ok);
      EXPECT_EQ(sink.Messages[0].Icon, MsgIcon::None);
      EXPECT_EQ(wave.Bits, 0);  // the all-zero record
      EXPECT_EQ(wave.Channels, 0);
      EXPECT_TRUE(wave.Left.Empty());
      // The checks below are for files that load; a failed one has no format or samples to
      // compare.
      continue;
    }
    EXPECT_TRUE(sink.Messages.empty());
    EXPECT_EQ(wave.Bits, 16);
    EXPECT_EQ(wave.Channels, c.channels);
    EXPECT_EQ(wave.SampleRate, c.rate);
    EXPECT_EQ(wave.Left.Upper(), c.length);
    EXPECT_EQ(SamplesOf(wave.Left), c.left);
    if (c.channels == 2) {
      EXPECT_EQ(SamplesOf(wave.Right), c.right);
    }
  }
}

TEST(WaveFile, NoPathOrNoFileGivesTheZeroRecordSilently) {
  ScopedTempDir dir;
  RecordingMessageSink sink;
  // An empty path, a blank one, a missing file and a folder all count as no file. Unlike a damaged
  // file, they raise no message, so callers learn of them from the Length of 0.
  for (const std::string& path :
       {std::string(), std::string("   "), dir.File("missing.wav"), dir.Path()}) {
    const WaveType wave = Wave_ReadFile(path, 0);
    EXPECT_EQ(wave.Length, 0);
    EXPECT_EQ(wave.SampleRate, 0);
  }
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(WaveFile, HeaderOnlyGivesTheFormatAndFrameCount) {
  ScopedTempDir dir;
  constexpr int32_t kFrames = 262144;  // 1 MB of 16-bit stereo
  WaveType wave =
      MakeWave(std::vector<Sample>(kFrames, 3), std::vector<Sample>(kFrames, -3), 16, 22050);
  ASSERT_TRUE(Wave_WriteFile(wave, dir.File("big.wav")));
  // With 1 the frame count and format are filled in but both arrays stay empty. Length therefore
  // does not tell whether samples are present, and code given such a record must not index them.
  const WaveType header = Wave_ReadFile(dir.File("big.wav"), 1);
  EXPECT_EQ(header.Length, kFrames);
  EXPECT_EQ(header.Bits, 16);
  EXPECT_EQ(header.Channels, 2);
  EXPECT_EQ(header.SampleRate, 22050);
  EXPECT_TRUE(header.Left.Empty());
  EXPECT_TRUE(header.Right.Empty());
}

TEST(WaveFile, RefusedAndFailedWritesKeepTheOldFile) {
  struct Case {
    const char* name;
    WaveType wave;
    const char* text;
    const char* title;
    bool missing_folder = false;
  };
  WaveType bad_channels = MakeWave({1, 2});
  // Set after MakeWave, which derives the channel count from the samples it is given.
  bad_channels.Channels = 3;
  const Case cases[] = {
      {.name = "empty wave",
       .wave = MakeWave({}),
       .text = "Silent or Zero size wave found",
       .title = "Writing wave error"},
      {.name = "three channels",
       .wave = bad_channels,
       .text = "Format not Known to write wave file",
       .title = ""},
      {.name = "48000 Hz",
       .wave = MakeWave({1}, {}, 16, 48000),
       .text = "Format not Known to write wave file",
       .title = ""},
      {.name = "24 bits",
       .wave = MakeWave({1}, {}, 24, 44100),
       .text = "Format not Known to write wave file",
       .title = ""},
      {.name = "8-bit sample out of range",
       .wave = MakeWave({1, 300}, {}, 8, 11025),
       .text = "Overflow",
       .title = "Wav file Write error"},
      {.name = "folder missing",
       .wave = MakeWave({1}),
       .text = "Path not found",
       .title = "Wav file Write error",
       .missing_folder = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    RecordingMessageSink sink;
    // The folder "gone" is not created, so the write fails on the path and not on the wave.
    const std::string path = c.missing_folder ? dir.File("gone/w.wav") : dir.File("w.wav");
    // A file already at the path shows that a refused write leaves it whole. This matters most for
    // the 8-bit case, where the first sample is valid and the second, 300, is the one that does
    // not fit.
    if (!c.missing_folder) WriteTextFile(path, "old contents");
    // A copy, because Wave_WriteFile takes a wave it may change and the case is const.
    WaveType wave = c.wave;
    EXPECT_FALSE(Wave_WriteFile(wave, path));
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_EQ(sink.Messages[0].Text, c.text);
    EXPECT_EQ(sink.Messages[0].Title, c.title);
    if (!c.missing_folder) {
      EXPECT_EQ(ReadTextFile(path), "old contents");
    }
  }

  RecordingMessageSink sink;
  WaveType wave = MakeWave({1});
  // An empty path is refused with a message here, while Wave_ReadFile passes over one in silence.
  EXPECT_FALSE(Wave_WriteFile(wave, ""));
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "No file name given to write");
  EXPECT_EQ(sink.Messages[0].Title, "");
}

// A named pipe where the wave would go is not replaced, and the write, which never opens it,
// does not wait for a reader: the message says the path cannot be written as a file.
TEST(WaveFile, ANamedPipeAtThePathIsLeftAsItWas) {
  ScopedTempDir dir;
  const std::string path = dir.File("w.wav");
  // With no reader on the pipe, opening it for writing in the usual way would block, and the test
  // would hang instead of failing.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  RecordingMessageSink sink;
  WaveType wave = MakeWave({1, 2, 3});
  EXPECT_FALSE(Wave_WriteFile(wave, path));
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text, "Path/File access error");
  EXPECT_EQ(sink.Messages[0].Title, "Wav file Write error");
  struct stat info {};
  // lstat looks at the entry itself, so a link put in the pipe's place would not pass for it.
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(WaveFile, WritingACompactedWaveExpandsTheCallersRecord) {
  ScopedTempDir dir;
  // Silence before, between and after sounds gives the compaction something to drop, so the wave
  // written really is a compacted one.
  const std::vector<Sample> samples = {0, 0, 0, 5, 0, 0, 0, 0, -5};
  WaveType wave = MakeWave(samples);
  Wave_Compact(wave);
  ASSERT_TRUE(wave.Compacted);
  ASSERT_TRUE(Wave_WriteFile(wave, dir.File("c.wav")));
  // The write expands the record it was given and does not compact it again. A caller that wants
  // the smaller form afterwards has to call Wave_Compact itself.
  EXPECT_FALSE(wave.Compacted);
  EXPECT_EQ(SamplesOf(wave.Left), samples);
  // The file holds the silences in full, so what is read back is the whole wave and needs no
  // expansion.
  EXPECT_EQ(SamplesOf(Wave_ReadFile(dir.File("c.wav"), 0).Left), samples);
}

TEST(WaveDefault, ClickInEveryOutputFormat) {
  struct Case {
    int32_t rate;
    int32_t length;
  };
  // The lengths are 6 ms rounded to whole frames: 11025 x 0.006 = 66.15 gives 66, and 44100 x
  // 0.006 = 264.6 gives 265.
  const Case cases[] = {{.rate = 11025, .length = 66},
                        {.rate = 22050, .length = 132},
                        {.rate = 44100, .length = 265}};
  for (const Case& c : cases) {
    for (int32_t bits : {8, 16}) {
      for (int32_t channels : {1, 2}) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << bits << " " << channels);
        const WaveType click =
            Wave_MakeDefault({.Bits = bits, .Channels = channels, .SampleRate = c.rate});
        EXPECT_EQ(click.Length, c.length);
        EXPECT_EQ(click.Bits, bits);
        EXPECT_EQ(click.Channels, channels);
        EXPECT_EQ(click.SampleRate, c.rate);
        // The click starts and ends at zero, so it adds no jump at either edge.
        EXPECT_EQ(click.Left[1], 0);
        EXPECT_EQ(click.Left[c.length], 0);
        int peak = 0;
        for (Sample s : SamplesOf(click.Left)) peak = std::max(peak, std::abs(int{s}));
        // 70% of the largest sample: 127 x 0.7 = 88.9 gives 89, and 32767 x 0.7 = 22936.9 gives
        // 22937. The peak may fall between two frames, so the test asks for more than half of this
        // and not for the exact value.
        const int amplitude = bits == 8 ? 89 : 22937;
        EXPECT_LE(peak, amplitude);
        EXPECT_GT(peak, amplitude / 2);
        if (channels == 2) {
          EXPECT_EQ(click.Right, click.Left);
        } else {
          EXPECT_EQ(click.Right.Upper(), 0);
        }
      }
    }
  }
}

}  // namespace
