// WMA export: the codec list and the format chosen from it, the song fed to the library in
// ten-second chunks, the file put in place only when whole; and once through the real library.
#include "kids/engine/wma_export.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kids/engine/song_model.h"
#include "platform/files.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"

using namespace totloom;

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Answers from a scripted codec list and records every call; writes what it is fed to the
// writer's file so the export's handling of files shows.
class RecordingWmaLibrary final : public WmaLibrary {
 public:
  // Registers itself as the process-wide library for as long as it lives. The destructor takes the
  // pointer back, so no later test calls into a destroyed fake.
  RecordingWmaLibrary() { SetWmaLibrary(this); }
  ~RecordingWmaLibrary() override { SetWmaLibrary(nullptr); }

  // The list is fetched in two calls: a length of -1 asks for the size, and the second call fills
  // the caller's buffer. Each successful listing therefore adds two to list_calls.
  int32_t Qv7Service11(char* text, int32_t& length) override {
    ++list_calls;
    if (length == -1) {
      length = length_answer >= 0 ? length_answer : static_cast<int32_t>(list.size());
      return first_result;
    }
    // Returns before the copy, so a scripted length that differs from the list's own size never
    // touches the buffer. The copy itself includes the terminating zero, so the caller needs one
    // byte more than the length it was told.
    if (second_result != 1) return second_result;
    std::memcpy(text, list.c_str(), list.size() + 1);
    return 1;
  }
  int32_t Qv7Service01(int32_t& writer, const std::string& path, int32_t sample_rate,
                       int32_t channels, int32_t bits, int32_t codec_index,
                       int32_t format_index) override {
    // Recorded before the refusal below, so an attempt to open shows in calls even when open_ok is
    // false.
    calls.push_back("open " + std::to_string(sample_rate) + " " + std::to_string(channels) + " " +
                    std::to_string(bits) + " " + std::to_string(codec_index) + " " +
                    std::to_string(format_index));
    if (!open_ok) return 0;
    // Set only once the open is accepted. An empty written_path therefore tells the tests that no
    // file was started.
    written_path = path;
    std::ofstream(path) << "part";
    writer = 5;
    return 1;
  }
  int32_t Qv7Service02(int32_t, const std::string& title, const std::string& author,
                       const std::string& rights, const std::string& empty, const std::string& year,
                       const std::string& description) override {
    texts = {title, author, rights, empty, year, description};
    return 1;
  }
  int32_t Qv7Service03(int32_t writer, const int16_t* samples, int32_t byte_count) override {
    EXPECT_EQ(writer, 5);
    chunk_bytes.push_back(byte_count);
    // Keeps the first two stereo frames, which means a first chunk must hold at least four 16-bit
    // values.
    if (first_frames.empty()) first_frames.assign(samples, samples + 4);
    // failing_chunk counts from 1. The chunk has already been added to chunk_bytes, so the default
    // 0 matches none.
    return static_cast<int32_t>(chunk_bytes.size()) == failing_chunk ? 0 : 1;
  }
  int32_t Qv7Service04(int32_t) override {
    calls.push_back("close");
    // Replaces the "part" left by the open even when the close then reports failure, so the result
    // of the close, and not the file's content, has to decide whether the export keeps it.
    std::ofstream(written_path) << "whole song";
    return close_ok ? 1 : 0;
  }

  // A codec is its name followed by its formats, parted by "\r\n". A format is five parts joined
  // by "\n": name, bit rate, sample rate, channels and bits. The first format here is the one the
  // export accepts, so tests that leave the list alone open with codec 0 and format 0.
  std::string list =
      "Windows Media Audio 2\r\n64 kbps\n64000\n44100\n2\n16\r\n32 kbps\n32000\n22050\n1\n16";
  int32_t length_answer = -1;  // -1: the list's own length
  int32_t first_result = 1;
  int32_t second_result = 1;
  bool open_ok = true;
  bool close_ok = true;
  int failing_chunk = 0;
  int list_calls = 0;
  std::vector<std::string> calls;
  std::vector<std::string> texts;
  std::vector<int32_t> chunk_bytes;
  std::vector<int16_t> first_frames;
  std::string written_path;
};

// The chosen format lives in globals that outlast a test, so the fixture clears them on the way in
// and drops the choice on the way out. Otherwise indexes taken from one scripted list would be
// used with another.
class WmaExport : public ::testing::Test {
 protected:
  WmaExport() {
    WmaFormatChosen = false;
    WmaCodecIndex = WmaFormatIndex = -1;
    CurSong.Title = "Sunny Day";
    CurSong.CreatedBy = "Kim";
  }
  ~WmaExport() override { WmaFormatChosen = false; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MsgRequest& m : sink_.Messages) texts.push_back(m.Text);
    return texts;
  }

  RecordingMessageSink sink_;
  RecordingWmaLibrary library_;
  ScopedTempDir dir_;
};

// A format is split into numbers only when it has exactly five parts. Those with four and six keep
// their whole text as the name, line feeds included, and still take up a place in the list. An
// empty line ends a codec. The arrays are read from index 1.
TEST_F(WmaExport, CodecListFormatsOfFivePartsOthersKeptWhole) {
  library_.list =
      "Windows Media Audio 2\r\nA\n64000\n44100\n2\n16\r\nfour\n1\n2\n3\r\nsix\n1\n2\n3\n4\n5"
      "\r\n\r\nOther\r\nB\n128000\n48000\n1\n16";
  ASSERT_TRUE(GetWmaCodecList());
  ASSERT_EQ(WmaCodecCount, 2);
  const WmaCodecType& first = WmaCodecs[1];
  EXPECT_EQ(first.Name, "Windows Media Audio 2");
  ASSERT_EQ(first.FormatCount, 3);
  EXPECT_EQ(first.FormatNames[1], "A");
  EXPECT_EQ(first.FormatBitRates[1], 64000);
  EXPECT_EQ(first.FormatSampleRates[1], 44100);
  EXPECT_EQ(first.FormatChannels[1], 2);
  EXPECT_EQ(first.FormatBits[1], 16);
  EXPECT_EQ(first.FormatNames[2], "four\n1\n2\n3");
  // One sum stands for the four numbers of the format that was not split.
  EXPECT_EQ(first.FormatBitRates[2] + first.FormatSampleRates[2] + first.FormatChannels[2] +
                first.FormatBits[2],
            0);
  EXPECT_EQ(first.FormatNames[3], "six\n1\n2\n3\n4\n5");
  EXPECT_EQ(WmaCodecs[2].Name, "Other");
  EXPECT_EQ(WmaCodecs[2].FormatSampleRates[1], 48000);
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(WmaExport, CodecListFailures) {
  struct Case {
    const char* what;
    int32_t first_result, length_answer, second_result;
    const char* message;
  };
  // A failed result counts even when a usable length of 10 came with it, and a length of 0 counts
  // as failure even when the result is good. Only a failure of the second call can name the
  // length, as in the case with 75.
  const Case cases[] = {
      {.what = "first call fails",
       .first_result = 0,
       .length_answer = 10,
       .second_result = 1,
       .message = "Failed to get WMA Codec Formats"},
      {.what = "no length",
       .first_result = 1,
       .length_answer = 0,
       .second_result = 1,
       .message = "Failed to get WMA Codec Formats"},
      {.what = "second call fails",
       .first_result = 1,
       .length_answer = 75,
       .second_result = 0,
       .message = "Failed to get WMA Codec Formats\r\nLength needed = 75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink_.Messages.clear();
    library_.first_result = c.first_result;
    library_.length_answer = c.length_answer;
    library_.second_result = c.second_result;
    EXPECT_FALSE(GetWmaCodecList());
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
  }
}

TEST_F(WmaExport, ChoosesThe64kStereoFormatOfAWindowsMediaAudioCodec) {
  struct Case {
    const char* what;
    std::string list;
    // These indexes count from 0, unlike the places in WmaCodecs, and -1 stands for no choice.
    int32_t codec, format;
  };
  // The bit rate is rounded to the nearest thousand: 64600 becomes 65 and is passed over, while
  // 64040 becomes 64 and fits. Cutting off the remainder would have taken the first format. In the
  // second case the skipped codecs still count, so the third codec has index 2; its first format
  // fails on the sample rate of 22050.
  const Case cases[] = {
      {.what = "64040 counts as 64 kbit/s",
       .list = "Windows Media Audio 9\r\nx\n64600\n44100\n2\n16\r\ny\n64040\n44100\n2\n16",
       .codec = 0,
       .format = 1},
      {.what = "a lower-case name is not chosen; a codec without formats is skipped",
       .list = "windows media audio 2\r\nx\n64000\n44100\n2\n16\r\n\r\nWindows Media Audio"
               "\r\n\r\nWindows Media Audio 2\r\nz\n64000\n22050\n2\n16\r\nw\n64000\n44100\n2\n16",
       .codec = 2,
       .format = 1},
      {.what = "none fits",
       .list = "Windows Media Audio 2\r\nx\n64000\n44100\n1\n16",
       .codec = -1,
       .format = -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A choice once made is kept, so without this the next list would not be looked at.
    WmaFormatChosen = false;
    library_.list = c.list;
    EXPECT_EQ(ChooseWmaFormat(), c.codec >= 0);
    EXPECT_EQ(WmaCodecIndex, c.codec);
    EXPECT_EQ(WmaFormatIndex, c.format);
    EXPECT_TRUE(sink_.Messages.empty());
  }
}

TEST_F(WmaExport, TheLibraryIsAskedEachTimeUntilAFormatIsChosenThenNeverAgain) {
  library_.list = "Windows Media Audio 2\r\nx\n32000\n44100\n2\n16";
  EXPECT_FALSE(ChooseWmaFormat());
  EXPECT_FALSE(ChooseWmaFormat());
  // Two failed choices at two library calls each. The successful one below brings the total to 6,
  // and neither the repeated choice nor the export adds to it.
  EXPECT_EQ(library_.list_calls, 4);
  library_.list = "Windows Media Audio 2\r\nx\n64000\n44100\n2\n16";
  EXPECT_TRUE(ChooseWmaFormat());
  EXPECT_TRUE(ChooseWmaFormat());
  WriteWmaFile(MakeWave({1, 2}, {3, 4}), dir_.File("a.wma"));
  EXPECT_EQ(library_.list_calls, 6);
}

TEST_F(WmaExport, TwentyFiveSecondsGoInThreeChunksLeftBeforeRight) {
  // 25 seconds are 1102500 frames: two chunks of 441000 and a rest of 220500, each frame taking 4
  // bytes.
  std::vector<Sample> left(44100 * 25), right(44100 * 25);
  for (size_t i = 0; i < left.size(); ++i) {
    left[i] = static_cast<Sample>(i % 1000);
    // The right side is the negation of the left, so swapped channels would show in first_frames
    // as 0, 0, -1, 1.
    right[i] = static_cast<Sample>(-static_cast<int>(i % 1000));
  }
  const std::string path = dir_.File("song.wma");
  WriteWmaFile(MakeWave(left, right), path);
  EXPECT_TRUE(sink_.Messages.empty());
  EXPECT_EQ(library_.calls, (std::vector<std::string>{"open 44100 2 16 0 0", "close"}));
  EXPECT_EQ(library_.chunk_bytes, (std::vector<int32_t>{441000 * 4, 441000 * 4, 220500 * 4}));
  EXPECT_EQ(library_.first_frames, (std::vector<int16_t>{0, 0, 1, -1}));
  ASSERT_EQ(library_.texts.size(), 6u);
  EXPECT_EQ(library_.texts[0], "Sunny Day");
  EXPECT_EQ(library_.texts[1], "Kim");
  EXPECT_EQ(library_.texts[2], "All rights reserved");
  EXPECT_EQ(library_.texts[3], "");
  // Only the length of the year text is fixed, which keeps the test independent of the date.
  EXPECT_EQ(library_.texts[4].size(), 4u);
  EXPECT_EQ(library_.texts[5], "Totloom Song");
  // Written beside the target, then put in its place.
  EXPECT_NE(library_.written_path, path);
  EXPECT_EQ(ReadText(path), "whole song");
  // The file the library wrote to must be gone after the export, leaving just the target.
  EXPECT_NE(access(library_.written_path.c_str(), F_OK), 0);
}

TEST_F(WmaExport, RefusalsAndFailuresLeaveTheOldFile) {
  struct Case {
    const char* what;
    WaveType wave;
    bool open_ok, close_ok;
    int failing_chunk;
    const char* message;
  };
  const WaveType stereo = MakeWave({1, 2}, {3, 4});
  // The first two cases are refused for the wave's own format before a writer is opened. The other
  // three use a fitting wave and fail in turn at the open, at the first chunk and at the close.
  const Case cases[] = {
      {.what = "8-bit",
       .wave = MakeWave({1, 2}, {3, 4}, 8),
       .open_ok = true,
       .close_ok = true,
       .failing_chunk = 0,
       .message = "Failed to write WMA file\r\nThis WMA Writer can write only 16 bit wave file"
                  "\r\nThis is 8 bits"},
      {.what = "mono",
       .wave = MakeWave({1, 2}),
       .open_ok = true,
       .close_ok = true,
       .failing_chunk = 0,
       .message = "Failed to write WMA file\r\nThis WMA Writer can write only stereo wave file"
                  "\r\nThis is 1 channel"},
      {.what = "no writer",
       .wave = stereo,
       .open_ok = false,
       .close_ok = true,
       .failing_chunk = 0,
       .message = "Failed to open WMA Writer"},
      {.what = "a chunk refused",
       .wave = stereo,
       .open_ok = true,
       .close_ok = true,
       .failing_chunk = 1,
       .message = "Failed Writing to WMA file"},
      {.what = "not closed",
       .wave = stereo,
       .open_ok = true,
       .close_ok = false,
       .failing_chunk = 0,
       .message = "Failed Closing WMA writer"},
  };
  const std::string path = dir_.File("old.wma");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written afresh for each case, so a case that damaged the file could not affect the next one.
    std::ofstream(path) << "old song";
    sink_.Messages.clear();
    library_.calls.clear();
    // Without this a case that opens no file would be checked against the path of an earlier one.
    library_.written_path.clear();
    library_.open_ok = c.open_ok;
    library_.close_ok = c.close_ok;
    library_.failing_chunk = c.failing_chunk;
    // The fake numbers chunks by the size of this list, so it must start empty for failing_chunk
    // to mean the first chunk of this case.
    library_.chunk_bytes.clear();
    WriteWmaFile(c.wave, path);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(ReadText(path), "old song");
    if (c.wave.Bits != 16 || c.wave.Channels != 2) {
      EXPECT_TRUE(library_.calls.empty());
    }
    // Once a file was started, a failure must also remove it, not just leave the target alone.
    if (!library_.written_path.empty()) {
      EXPECT_NE(access(library_.written_path.c_str(), F_OK), 0);
    }
  }
}

TEST(WmaExportWithTheLibrary, ASecondOfToneBecomesAWmaFile) {
  RecordingMessageSink sink;
  ScopedTempDir dir;
  // An earlier choice would hold indexes from a scripted list, which need not fit the real
  // library's codecs.
  WmaFormatChosen = false;
  const std::unique_ptr<WmaLibrary> library =
      Soundhatch7Library_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch7.so");
  SetWmaLibrary(library.get());
  std::vector<Sample> tone(44100);
  for (size_t i = 0; i < tone.size(); ++i) {
    tone[i] =
        static_cast<Sample>(10000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 44100));
  }
  const std::string path = dir.File("tone.wma");
  WriteWmaFile(MakeWave(tone, tone), path);
  // The library object is destroyed at the end of the test, so the global pointer is cleared
  // first.
  SetWmaLibrary(nullptr);
  EXPECT_TRUE(sink.Messages.empty());
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  // An ASF file opens with its header object's identifier.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x30\x26\xB2\x75", 4));
  // One second at 64 kbit/s is about 8000 bytes, so half of that is a loose lower bound that a
  // file without sound data would hardly reach.
  EXPECT_GT(bytes.size(), 4000u);
}

}  // namespace
