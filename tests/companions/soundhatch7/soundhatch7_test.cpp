// The companion WMA library as programs use it: loaded from the programs' folder by name, its
// files checked by ffprobe and decoded again by ffmpeg.
#include "companions/soundhatch7/soundhatch7.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/shared_library.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"

using namespace platform;

namespace {

// Reads the library's codec list, writes WMA files through its numbered services and checks the
// result with outside tools. The fixture wraps each service in a small call: FormatIndex finds a
// format in the text CodecList fetches, Open turns that index into a writer number, and Texts,
// Write and Close take that number. Open reports a refusal as 0, so the tests need no separate
// status. The tone test runs the whole path in order, and looks at the file through Shell only
// after Close has succeeded.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  // pclose waits for the command to end, so a file the command writes, such as back.raw, is
  // complete when this returns. Only standard output is captured.
  pclose(pipe);
  return out;
}

// The result has at least one part: a text without the separator comes back whole, an empty text
// as one empty string. That is why callers may take element 0 unchecked. A separator at the very
// end adds an empty last part.
std::vector<std::string> SplitAt(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

class Soundhatch7 : public ::testing::Test {
 protected:
  Soundhatch7() : library_(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch7.so") {}

  // Asks twice: with a null buffer the service only reports the length, then it fills a text of
  // that size. Starting at -1 keeps an unset length from passing for an empty list, as the string
  // constructor throws on so large a size.
  std::string CodecList() {
    auto list = library_.Bind<Qv7Service11Fn>("Qv7Service11");
    int32_t length = -1;
    EXPECT_EQ(list(nullptr, &length), 1);
    std::string text(static_cast<size_t>(length), ' ');
    EXPECT_EQ(list(text.data(), &length), 1);
    return text;
  }

  // The 0-based index of the format with these values in the first codec, or -1.
  int32_t FormatIndex(const std::string& values) {
    const std::vector<std::string> entries = SplitAt(SplitAt(CodecList(), "\r\n\r\n")[0], "\r\n");
    // Entry 0 is the codec's name, so formats start at 1 and the index is one less: a match at
    // entry 3 gives 2.
    for (size_t f = 1; f < entries.size(); ++f) {
      // The leading newline makes the first value match as a whole field, so 64000 does not match
      // an entry holding 164000. The field before it may be anything.
      if (entries[f].ends_with("\n" + values)) return static_cast<int32_t>(f) - 1;
    }
    return -1;
  }

  int32_t Open(const std::string& path, int32_t rate, int32_t channels, int32_t format) {
    int32_t writer = 0;
    const int32_t ok = library_.Bind<Qv7Service01Fn>("Qv7Service01")(&writer, path.c_str(), rate,
                                                                     channels, 16, 0, format);
    return ok == 1 ? writer : 0;
  }
  int32_t Texts(int32_t writer) {
    return library_.Bind<Qv7Service02Fn>("Qv7Service02")(
        writer, "Song", "Kim", "All rights reserved", "", "2026", "Totloom Song");
  }
  // The service takes a length in bytes, two for each sample: one second of 44100 Hz stereo is
  // 88200 samples, so 176400 bytes.
  int32_t Write(int32_t writer, const std::vector<int16_t>& samples) {
    return library_.Bind<Qv7Service03Fn>("Qv7Service03")(writer, samples.data(),
                                                         static_cast<int32_t>(samples.size() * 2));
  }
  int32_t Close(int32_t writer) { return library_.Bind<Qv7Service04Fn>("Qv7Service04")(writer); }

  ScopedTempDir dir_;
  SharedLibrary library_;
};

TEST_F(Soundhatch7, ListsWindowsMediaAudio2WithFiveFieldFormats) {
  const std::string list = CodecList();
  const std::vector<std::string> codecs = SplitAt(list, "\r\n\r\n");
  ASSERT_EQ(codecs.size(), 1u);
  const std::vector<std::string> entries = SplitAt(codecs[0], "\r\n");
  EXPECT_EQ(entries[0], "Windows Media Audio 2");
  ASSERT_GT(entries.size(), 1u);
  for (size_t f = 1; f < entries.size(); ++f) EXPECT_EQ(SplitAt(entries[f], "\n").size(), 5u);
  EXPECT_GE(FormatIndex("64000\n44100\n2\n16"), 0);

  // Claims one byte less than the list needs, which must be refused. The buffer itself has the
  // full size.
  int32_t short_length = static_cast<int32_t>(list.size()) - 1;
  std::string text(list.size(), ' ');
  EXPECT_EQ(library_.Bind<Qv7Service11Fn>("Qv7Service11")(text.data(), &short_length), 0);
}

TEST_F(Soundhatch7, RefusesWhatItCannotWrite) {
  const int32_t stereo64 = FormatIndex("64000\n44100\n2\n16");
  const std::string path = dir_.Path() + "/x.wma";
  EXPECT_EQ(Open(path, 22050, 2, stereo64), 0);  // input not in the format's rate
  EXPECT_EQ(Open(path, 44100, 1, stereo64), 0);
  EXPECT_EQ(Open(path, 44100, 2, 100000), 0);
  EXPECT_EQ(Open(dir_.Path() + "/no/such/folder/x.wma", 44100, 2, stereo64), 0);
  // No Open has succeeded in this test, so 3 names no writer of its own; 0 is what a refused Open
  // gives.
  EXPECT_EQ(Write(3, {1, 2}), 0);
  EXPECT_EQ(Close(0), 0);
}

TEST_F(Soundhatch7, TenSecondsOfToneComeBackFromFfmpeg) {
  const int32_t stereo64 = FormatIndex("64000\n44100\n2\n16");
  const std::string path = dir_.Path() + "/tone.wma";
  const int32_t writer = Open(path, 44100, 2, stereo64);
  ASSERT_NE(writer, 0);
  EXPECT_EQ(Texts(writer), 1);
  const double amplitude = 16000;
  std::vector<int16_t> chunk;
  // Each second holds exactly 440 whole cycles, so restarting i at 0 joins the chunks without a
  // jump in the wave. Both channels get the same sample, so mixing down to mono later keeps the
  // level.
  for (int second = 0; second < 10; ++second) {
    chunk.clear();
    for (int i = 0; i < 44100; ++i) {
      const auto s = static_cast<int16_t>(amplitude * std::sin(2 * M_PI * 440 * i / 44100.0));
      chunk.push_back(s);
      chunk.push_back(s);
    }
    ASSERT_EQ(Write(writer, chunk), 1);
  }
  ASSERT_EQ(Close(writer), 1);

  const std::string probe = Shell(
      "ffprobe -v error -show_entries "
      "stream=codec_name,sample_rate,channels,bit_rate:format=duration:format_tags "
      "-of default=noprint_wrappers=1 '" +
      path + "'");
  EXPECT_NE(probe.find("codec_name=wmav2"), std::string::npos) << probe;
  EXPECT_NE(probe.find("sample_rate=44100"), std::string::npos) << probe;
  EXPECT_NE(probe.find("channels=2"), std::string::npos) << probe;
  EXPECT_NE(probe.find("TAG:title=Song"), std::string::npos) << probe;
  EXPECT_NE(probe.find("TAG:artist=Kim"), std::string::npos) << probe;
  EXPECT_NE(probe.find("TAG:copyright=All rights reserved"), std::string::npos) << probe;
  EXPECT_NE(probe.find("TAG:comment=Totloom Song"), std::string::npos) << probe;
  const size_t rate_at = probe.find("bit_rate=");
  ASSERT_NE(rate_at, std::string::npos);
  // Skips the nine characters of the key; stod then reads up to the line's end. The rate may be
  // off by a tenth, 57600 to 70400.
  EXPECT_NEAR(std::stod(probe.substr(rate_at + 9)), 64000, 6400);
  const size_t duration_at = probe.find("duration=");
  ASSERT_NE(duration_at, std::string::npos);
  // 2048 samples at 44100 Hz are about 46 ms; with 1 ms for rounding, 9.953 to 10.047 seconds
  // pass.
  EXPECT_NEAR(std::stod(probe.substr(duration_at + 9)), 10.0, 2048 / 44100.0 + 0.001);

  const std::string raw = dir_.Path() + "/back.raw";
  Shell("ffmpeg -v error -y -i '" + path + "' -f s16le -ac 1 '" + raw + "'");
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const auto* back = reinterpret_cast<const int16_t*>(bytes.data());
  const size_t n = bytes.size() / 2;
  // The loop below reads up to sample 396899, so a shorter decoding must end the test here.
  ASSERT_GT(n, 44100u * 9);
  // Judged away from the ends, where the encoder's delay and padding sit.
  double sum = 0;
  int crossings = 0;
  const size_t from = 44100, to = 44100 * 9;
  for (size_t i = from; i < to; ++i) {
    sum += static_cast<double>(back[i]) * back[i];
    // Counts upward crossings only, one for each cycle: 440 Hz over the eight seconds judged gives
    // about 3520.
    if (back[i - 1] < 0 && back[i] >= 0) ++crossings;
  }
  const double rms = std::sqrt(sum / static_cast<double>(to - from));
  // A sine's RMS is its amplitude over the root of 2, here about 11314. One decibel either way
  // allows roughly 10083 to 12694.
  EXPECT_NEAR(20 * std::log10(rms / (amplitude / std::sqrt(2.0))), 0.0, 1.0);
  // One percent is 4.4 Hz, or about 35 crossings over the eight seconds.
  EXPECT_NEAR(crossings / 8.0, 440.0, 440.0 * 0.01);
}

}  // namespace
