// The children's WAVE reader and writer: refusals, read failures and files made by other tools.
#include "kids/engine/wave_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kids/engine/wave_records.h"
#include "platform/run_program.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "wave_core/wave_file.h"

using namespace totloom;

namespace {

// Loads prepared and freshly made WAVE files, saves small waves, and checks both the returned
// record and the messages shown on the way. A RecordingMessageSink is set up before the calls and
// collects their messages, so silence can be tested as well as wording. LoadWaveFile's second
// argument chooses between reading the samples and only measuring the file. Prepared files come
// from the folder named by SUITE_FIXTURES, and one test also needs sox and ffmpeg to be runnable.
std::string Fixture(const std::string& name) {
  return SuiteVariable("SUITE_FIXTURES") + "/wave/" + name;
}

// Recognises the empty 16-bit stereo record at 44100 that a refused or missing file gives. A
// failed sample read gives a record with Bits 0 instead, which does not pass here. Samples count
// from 1, so an Upper() of 0 means there are none.
bool IsNewWave(const WaveType& wave) {
  return wave.Bits == 16 && wave.Channels == 2 && wave.SampleRate == 44100 && wave.Length == 0 &&
         wave.Left.Upper() == 0 && wave.Right.Upper() == 0;
}

TEST(LoadWaveFile, RefusalsShowTheirMessageAndGiveAnEmptyWave) {
  struct Case {
    const char* file;
    const char* text;
    // The file's path is appended directly, hence the blank at the end. The unsupported rate has a
    // different title and overrides this one.
    const char* title = "Error Loading ";
  };
  const Case cases[] = {
      {.file = "too_short.wav", .text = "No wave Data found in file"},
      {.file = "no_data_chunk.wav", .text = "The String 'Data' - is not found"},
      {.file = "three_channels.wav", .text = "Channal info invalid at byte location 23"},
      {.file = "rate_48000.wav",
       .text = "Sampling rate ( 48000) not supported",
       .title = "Failed Loading "},
      {.file = "bits_24.wav", .text = "Bits per sample not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new sink for each case keeps the count of one message below tied to this file alone.
    RecordingMessageSink sink;
    const WaveType wave = LoadWaveFile(Fixture(c.file), false);
    EXPECT_TRUE(IsNewWave(wave));
    ASSERT_EQ(sink.Messages.size(), 1u);
    EXPECT_EQ(sink.Messages[0].Text, c.text);
    EXPECT_EQ(sink.Messages[0].Title, c.title + Fixture(c.file));
  }
}

TEST(LoadWaveFile, MissingFileIsSilentAndEmpty) {
  ScopedTempDir dir;
  RecordingMessageSink sink;
  // An empty name, a name of blanks and a file that does not exist all count as no file: the
  // caller gets an empty wave and no message, unlike a file that exists but is refused.
  for (const std::string& path : {std::string(), std::string("  "), dir.File("none.wav")}) {
    EXPECT_TRUE(IsNewWave(LoadWaveFile(path, false)));
  }
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(LoadWaveFile, ZeroFramesIsAReadFailureHereAndSilenceInTheComposer) {
  RecordingMessageSink sink;
  const WaveType wave = LoadWaveFile(Fixture("zero_frames.wav"), false);
  EXPECT_EQ(wave.Length, 0);
  EXPECT_EQ(wave.Bits, 0);  // the all-zero record
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Title, "Wave file load error");
  // Measuring the file reads no samples and so does not fail.
  EXPECT_EQ(LoadWaveFile(Fixture("zero_frames.wav"), true).Bits, 16);
  EXPECT_EQ(sink.Messages.size(), 1u);

  // The other reader accepts the same file as a wave of length 0 without a message, so the two
  // readers are not interchangeable for such files.
  EXPECT_EQ(wavecore::Wave_ReadFile(Fixture("zero_frames.wav"), 0).Length, 0);
  EXPECT_EQ(sink.Messages.size(), 1u);
}

TEST(LoadWaveFile, LowerCaseDataAndOtherChunksBeforeIt) {
  RecordingMessageSink sink;
  // The lengths matter as much as the empty sink: a missing file is silent too, but would give
  // length 0.
  EXPECT_EQ(LoadWaveFile(Fixture("junk_before_fmt.wav"), false).Length, 3);
  EXPECT_EQ(LoadWaveFile(Fixture("fmt18_upper_data.wav"), false).Length, 6);
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(LoadWaveFile, FilesOfSoxAndFfmpegAndHeaderOnly) {
  ScopedTempDir dir;
  RecordingMessageSink sink;
  const std::string sox = dir.File("sox.wav");
  const std::string ffmpeg = dir.File("ffmpeg.wav");
  // Asserted, because the loads below would otherwise run on a file that was never made. 0.1
  // seconds at 22050 gives 2205 samples.
  ASSERT_EQ(RunProgram({"sox", "-V1", "-n", "-r", "22050", "-b", "16", "-c", "1", sox, "synth",
                        "0.1", "sine", "440"},
                       std::chrono::seconds(20)),
            0);
  // 0.2 seconds at 11025 is also 2205. With two channels the file holds 4410 values, but Length
  // counts one per channel. The -nostdin option keeps ffmpeg from reading the test's input.
  ASSERT_EQ(RunProgram({"ffmpeg", "-nostdin", "-v", "quiet", "-f", "lavfi", "-i",
                        "sine=frequency=440:sample_rate=11025:duration=0.2", "-ac", "2", "-c:a",
                        "pcm_u8", ffmpeg},
                       std::chrono::seconds(20)),
            0);
  const WaveType from_sox = LoadWaveFile(sox, false);
  EXPECT_EQ(from_sox.Length, 2205);
  EXPECT_EQ(from_sox.Channels, 1);
  const WaveType from_ffmpeg = LoadWaveFile(ffmpeg, false);
  EXPECT_EQ(from_ffmpeg.Length, 2205);
  EXPECT_EQ(from_ffmpeg.Bits, 8);
  EXPECT_EQ(from_ffmpeg.Channels, 2);

  // Measuring fills in the length and the format but leaves the sample arrays empty, so such a
  // record must not be played or mixed as if it had sound.
  const WaveType header = LoadWaveFile(ffmpeg, true);
  EXPECT_EQ(header.Length, 2205);
  EXPECT_EQ(header.SampleRate, 11025);
  EXPECT_TRUE(header.Left.Empty());
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(SaveWaveFile, RoundTripAndRefusals) {
  ScopedTempDir dir;
  RecordingMessageSink sink;
  // The two ends of the 8-bit range, held signed in memory. WAVE files store 8-bit samples as
  // unsigned bytes, so -128, 127 and 3 correspond to 0, 255 and 131, and a slip in either
  // direction would show.
  WaveType wave = MakeWave({-128, 127, 3}, {}, 8, 11025);
  ASSERT_TRUE(SaveWaveFile(wave, dir.File("a.wav")));
  EXPECT_EQ(SamplesOf(LoadWaveFile(dir.File("a.wav"), false).Left), SamplesOf(wave.Left));

  WaveType empty = NewWave();
  EXPECT_FALSE(SaveWaveFile(empty, dir.File("b.wav")));
  EXPECT_FALSE(SaveWaveFile(wave, ""));
  // Two messages in all also proves that the successful save and load above showed none.
  ASSERT_EQ(sink.Messages.size(), 2u);
  EXPECT_EQ(sink.Messages[0].Text, "Silent or Zero size wave found");
  EXPECT_EQ(sink.Messages[1].Text, "No file name given to write");
  // The wave and the name are both acceptable here; the folder does not exist, so it is the
  // writing itself that fails, and this has its own title.
  EXPECT_FALSE(SaveWaveFile(wave, dir.File("missing/c.wav")));
  EXPECT_EQ(sink.Messages.back().Title, "Wav file Write error");
}

}  // namespace
