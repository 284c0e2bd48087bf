// The companion Ogg library as programs use it: loaded from the programs' folder by name.
#include "companions/vorbhatch/vorbhatch.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app_error.h"
#include "platform/shared_library.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/companions/vorbhatch/ogg_test_files.h"

using namespace platform;

namespace {

// Drives the library through its exported functions and compares what it decodes with oggdec's
// samples. None of the calls takes a handle: the library holds one current file, which Open sets
// and Format, Data and Close act on. Open answers -1 for success and 0 for a refusal; Data gives a
// byte count, 0 at a proper end and a negative number for an error. DecodeAll hands that last
// answer to the test, which uses it to tell a complete stream from a broken one.
class Vorbhatch : public ::testing::Test {
 protected:
  Vorbhatch() : library_(SuiteVariable("SUITE_BIN_DIR") + "/libvorbhatch.so") {}

  int32_t Open(const std::string& path) {
    return library_.Bind<OpenOggFileFn>("OpenOggFile")(path.c_str());
  }
  void Format(int32_t& bits, int32_t& rate, int32_t& channels) {
    // Starts away from 0 so that the check sees whether the library really wrote the 0.
    int32_t fourth = 7;
    library_.Bind<GetFormatFn>("GetFormat")(&bits, &rate, &channels, &fourth);
    EXPECT_EQ(fourth, 0);
  }
  // The buffer must hold 4096 bytes, that is 2048 samples. The odd starting value of got cannot be
  // mistaken for an end or an error if the call leaves it unset.
  int32_t Data(int16_t* buffer) {
    int32_t got = 12345;
    library_.Bind<GetDataFn>("GetData")(4096, &got, buffer);
    return got;
  }
  void Close() { library_.Bind<CloseFileFn>("CloseFile")(); }

  // Every sample up to the end of the stream; the last GetData result in last.
  std::vector<int16_t> DecodeAll(int32_t& last) {
    std::vector<int16_t> samples;
    int16_t buffer[2048];
    // Stops at 0 and at negative answers alike, leaving the answer in last for the caller to
    // judge.
    while ((last = Data(buffer)) > 0) {
      EXPECT_LE(last, 4096);
      // GetData counts bytes, so a full 4096 adds 2048 samples, both channels counted.
      samples.insert(samples.end(), buffer, buffer + last / 2);
    }
    return samples;
  }

  ScopedTempDir dir_;
  SharedLibrary library_;
};

struct FormatCase {
  int sample_rate;
  int channels;
};

TEST_F(Vorbhatch, DecodesLikeOggdec) {
  const FormatCase cases[] = {
      {.sample_rate = 11025, .channels = 1}, {.sample_rate = 11025, .channels = 2},
      {.sample_rate = 22050, .channels = 1}, {.sample_rate = 22050, .channels = 2},
      {.sample_rate = 44100, .channels = 1}, {.sample_rate = 44100, .channels = 2},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.sample_rate) + " Hz, " + std::to_string(c.channels) + " ch");
    // Rate and channel count make the name unique, so the six cases keep separate files in the one
    // folder.
    const std::string name =
        "tone" + std::to_string(c.sample_rate) + "_" + std::to_string(c.channels);
    const std::string ogg = MakeOggFile(dir_.Path(), name, c.sample_rate, c.channels, 1.3);
    ASSERT_EQ(Open(ogg), -1);
    int32_t bits = 0, rate = 0, channels = 0;
    Format(bits, rate, channels);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(rate, c.sample_rate);
    EXPECT_EQ(channels, c.channels);
    int32_t last = 0;
    const std::vector<int16_t> samples = DecodeAll(last);
    Close();
    EXPECT_EQ(last, 0);
    // Compares length and every sample exactly; a rounding difference of one step would fail.
    EXPECT_EQ(samples, OggdecSamples(ogg));
  }
}

TEST_F(Vorbhatch, RefusesWhatIsNoOggFile) {
  WriteTextFile(dir_.File("text.ogg"), "RIFF this is no Ogg stream at all");
  WriteTextFile(dir_.File("empty.ogg"), "");
  // Four ways to fail: no file, content of another kind, no content, and a folder in place of a
  // file.
  for (const std::string& path :
       {dir_.File("missing.ogg"), dir_.File("text.ogg"), dir_.File("empty.ogg"), dir_.Path()}) {
    EXPECT_EQ(Open(path), 0) << path;
    // Set to 1 so that a rate of 0 must come from the library. It is the sign that no file is
    // open, and GetData must then answer with an error, not an end.
    int32_t bits = 1, rate = 1, channels = 1;
    Format(bits, rate, channels);
    EXPECT_EQ(rate, 0);
    int16_t buffer[2048];
    EXPECT_LT(Data(buffer), 0);
  }
}

TEST_F(Vorbhatch, AFileCutShortEndsInAnError) {
  const std::string whole = MakeOggFile(dir_.Path(), "whole", 44100, 2, 3.0);
  const std::string cut = dir_.File("cut.ogg");
  WriteFilePrefix(whole, cut, 10000);
  ASSERT_EQ(Open(cut), -1);
  int32_t last = 0;
  const std::vector<int16_t> samples = DecodeAll(last);
  Close();
  // A cut must not look like a proper end, which would be 0.
  EXPECT_LT(last, 0);
  // What came before the cut is the stream's own beginning.
  const std::vector<int16_t> reference = OggdecSamples(whole);
  // std::equal takes its length from samples alone, so a longer result would read past the
  // reference; the test ends here instead.
  ASSERT_LE(samples.size(), reference.size());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), reference.begin()));
}

// A chained file (Ogg streams one after the other) decodes on through links of its format, and
// stops with its own answer at a link of another rate or channel count.
TEST_F(Vorbhatch, AChainedFileStopsAtALinkOfAnotherFormat) {
  const std::string first = MakeOggFile(dir_.Path(), "first", 22050, 1, 0.5);
  const std::string same = MakeOggFile(dir_.Path(), "same", 22050, 1, 0.4);
  const std::string other = MakeOggFile(dir_.Path(), "other", 44100, 2, 0.4);
  const std::string same_chain = dir_.File("same_chain.ogg");
  const std::string other_chain = dir_.File("other_chain.ogg");
  // Chaining needs no more than joining the bytes of the two files. The first chain holds 0.5 and
  // 0.4 seconds in one format, and oggdec decodes both links for the comparison.
  WriteTextFile(same_chain, ReadTextFile(first) + ReadTextFile(same));
  WriteTextFile(other_chain, ReadTextFile(first) + ReadTextFile(other));

  ASSERT_EQ(Open(same_chain), -1);
  int32_t last = 0;
  EXPECT_EQ(DecodeAll(last), OggdecSamples(same_chain));
  EXPECT_EQ(last, 0);

  // The first chain is not closed before this; opening replaces it.
  ASSERT_EQ(Open(other_chain), -1);
  int32_t bits = 0, rate = 0, channels = 0;
  Format(bits, rate, channels);
  // The format reported at opening is the first link's, although a link of 44100 Hz stereo
  // follows.
  EXPECT_EQ(rate, 22050);
  EXPECT_EQ(channels, 1);
  DecodeAll(last);
  // DecodeAll can return this answer because it is not positive; it also differs from the 0 of a
  // proper end.
  EXPECT_EQ(last, kVorbhatchFormatChanged);
  Close();
}

TEST_F(Vorbhatch, OpeningAnotherFileClosesTheFirst) {
  const std::string mono = MakeOggFile(dir_.Path(), "mono", 22050, 1, 0.5);
  const std::string stereo = MakeOggFile(dir_.Path(), "stereo", 44100, 2, 0.5);
  ASSERT_EQ(Open(mono), -1);
  // No Close in between: from here on, format and samples must be the stereo file's alone.
  ASSERT_EQ(Open(stereo), -1);
  int32_t bits = 0, rate = 0, channels = 0;
  Format(bits, rate, channels);
  EXPECT_EQ(channels, 2);
  int32_t last = 0;
  EXPECT_EQ(DecodeAll(last), OggdecSamples(stereo));
  Close();
  // The second Close finds nothing open and must do no harm; reading afterwards is an error.
  Close();
  int16_t buffer[2048];
  EXPECT_LT(Data(buffer), 0);
}

TEST(SharedLibrary, MissingFilesAndFunctionsAreErrors) {
  // Constructed outside the try block: a missing file is to be reported by Bind, not by the
  // constructor.
  SharedLibrary missing("/no/such/folder/libnothing.so");
  try {
    missing.Bind<CloseFileFn>("CloseFile");
    FAIL() << "a missing library was loaded";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Number, 53);
    EXPECT_EQ(error.Description, "File not found: /no/such/folder/libnothing.so");
  }
  SharedLibrary vorbhatch(SuiteVariable("SUITE_BIN_DIR") + "/libvorbhatch.so");
  try {
    vorbhatch.Bind<CloseFileFn>("NoSuchFunction");
    FAIL() << "a function the library lacks was bound";
  } catch (const AppError& error) {
    // The library is there but the function is not, which has its own number, apart from the 53 of
    // a missing file.
    EXPECT_EQ(error.Number, 453);
  }
  ScopedTempDir dir;
  WriteTextFile(dir.File("libfake.so"), "not a library");
  SharedLibrary fake(dir.File("libfake.so"));
  // The file exists but cannot be loaded; here only the error's type is fixed, not its number.
  EXPECT_THROW(fake.Bind<CloseFileFn>("CloseFile"), AppError);
}

}  // namespace
