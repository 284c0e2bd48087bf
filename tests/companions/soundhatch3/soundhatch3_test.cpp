// The companion recording library as programs use it, on SDL's disk driver: the "microphone" is
// a raw stereo file, so what the library writes can be compared sample for sample.
#include "companions/soundhatch3/soundhatch3.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/shared_library.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"

using namespace platform;

namespace {

// Takes the bytes as 16-bit samples in the machine's own byte order. An odd last byte is dropped,
// and a file that cannot be read gives an empty list.
std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

class Soundhatch3 : public ::testing::Test {
 protected:
  Soundhatch3() : library_(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch3.so") {}

  // Makes the disk driver's input: frames of (left, right), then silence as the driver gives it.
  void Microphone(const std::vector<std::pair<int16_t, int16_t>>& frames) {
    const std::string path = dir_.Path() + "/microphone.raw";
    std::ofstream out(path, std::ios::binary);
    for (const auto& [l, r] : frames) {
      out.write(reinterpret_cast<const char*>(&l), 2);
      out.write(reinterpret_cast<const char*>(&r), 2);
    }
    // Replaces the "dummy" driver that main() sets. Microphone has to be called before the library
    // opens its audio, so the tests call it first.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", path.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", (dir_.Path() + "/speaker.raw").c_str(), 1);
  }

  // The order matters: Service02 gives 0 until Service05 has been called, as RefusesWhatItCannotDo
  // shows, and Service04 is tried only once Service02 has accepted the format.
  bool Prepare() {
    library_.Bind<Service05Fn>("Service05")();
    return library_.Bind<Service02Fn>("Service02")(0, 2, 44100, 16, 70560) == 1 &&
           library_.Bind<Service04Fn>("Service04")() == 1;
  }
  int32_t Start() {
    return library_.Bind<Service09Fn>("Service09")(Left().c_str(), Right().c_str());
  }
  // In these tests state is 0 before the start, 2 while recording and 1 after Stop.
  struct Poll {
    int32_t state, mark, unused, blocks;
  };
  Poll PollOnce() {
    // Starts from -1, a value no test expects, so that a field the library leaves unwritten does
    // not pass for a 0.
    Poll p{-1, -1, -1, -1};
    library_.Bind<Service01Fn>("Service01")(&p.state, &p.mark, &p.unused, &p.blocks);
    return p;
  }
  // Polls as the recording window does until blocks have been recorded.
  Poll PollUntil(int32_t blocks) {
    // After this time PollUntil returns the last poll as it is, so a caller that depends on the
    // blocks has to check them itself.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Poll p = PollOnce();
    while (p.blocks < blocks && std::chrono::steady_clock::now() < give_up) p = PollOnce();
    return p;
  }
  void Stop() { library_.Bind<Service10Fn>("Service10")(); }
  void Release() { library_.Bind<Service03Fn>("Service03")(); }
  std::string Left() const { return dir_.Path() + "/rec.WavL"; }
  std::string Right() const { return dir_.Path() + "/rec.WavR"; }

  // Declared before library_ and so destroyed after it: the folder outlives the library that
  // records into it.
  ScopedTempDir dir_;
  SharedLibrary library_;
};

TEST_F(Soundhatch3, EachChannelGoesToItsFileInOrder) {
  std::vector<std::pair<int16_t, int16_t>> frames;
  // Half a second at 44100 frames a second. The left channel counts up and the right one down, so
  // swapped channels and lost, repeated or shifted frames all show in the comparison.
  for (int i = 0; i < 22050; ++i) {
    frames.emplace_back(static_cast<int16_t>(i), static_cast<int16_t>(-i));
  }
  Microphone(frames);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(PollOnce().state, 0);
  ASSERT_EQ(Start(), 1);
  int32_t last_blocks = 0;
  // Waits for one, two and three blocks in turn, to see the state hold at 2 throughout. A poll may
  // already find more blocks than were asked for.
  for (int32_t want = 1; want <= 3; ++want) {
    const Poll p = PollUntil(want);
    EXPECT_EQ(p.state, 2);
    EXPECT_GE(p.blocks, last_blocks);  // blocks only grow
    last_blocks = p.blocks;
  }
  ASSERT_GE(last_blocks, 3);  // 0.6 s recorded: the whole input and some silence
  Stop();
  const Poll done = PollOnce();
  EXPECT_EQ(done.state, 1);
  // Once stopped, the mark stands still from one poll to the next.
  EXPECT_EQ(PollOnce().mark, done.mark);
  Release();

  const std::vector<int16_t> left = ReadSamples(Left());
  const std::vector<int16_t> right = ReadSamples(Right());
  ASSERT_EQ(left.size(), right.size());
  // The files may be longer than the input, because the recording runs on into the silence; only
  // the input's frames are compared.
  ASSERT_GE(left.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(left[i], frames[i].first) << i;
    ASSERT_EQ(right[i], frames[i].second) << i;
  }
}

TEST_F(Soundhatch3, PeaksSinceTheLastCall) {
  // Every frame is the same, so the peaks do not depend on how much has been taken. The size of
  // -32768 does not fit an int16_t, so its peak is expected as 32767.
  Microphone(std::vector<std::pair<int16_t, int16_t>>(44100, {16384, -32768}));
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(Start(), 1);
  // Without a recorded block there might be no sound yet to take a peak from.
  PollUntil(1);
  int16_t left = 0, right = 0;
  library_.Bind<Service07Fn>("Service07")(&left, &right);
  EXPECT_EQ(left, 16384);
  EXPECT_EQ(right, 32767);
  library_.Bind<Service07Fn>("Service07")(&left, &right);  // nothing taken since
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  Release();
}

TEST_F(Soundhatch3, RefusesWhatItCannotDo) {
  Microphone({});
  // Before Service05 the format, Service04 and the start are each refused. After it, 8 bits and
  // three channels are still refused, while the 16-bit stereo format is accepted.
  EXPECT_EQ(library_.Bind<Service02Fn>("Service02")(0, 2, 44100, 16, 70560), 0);  // not prepared
  EXPECT_EQ(library_.Bind<Service04Fn>("Service04")(), 0);
  EXPECT_EQ(Start(), 0);
  library_.Bind<Service05Fn>("Service05")();
  EXPECT_EQ(library_.Bind<Service02Fn>("Service02")(0, 2, 44100, 8, 70560), 0);
  EXPECT_EQ(library_.Bind<Service02Fn>("Service02")(0, 3, 44100, 16, 70560), 0);
  ASSERT_EQ(library_.Bind<Service02Fn>("Service02")(0, 2, 44100, 16, 70560), 1);
  const std::string nowhere = dir_.Path() + "/no/such/folder/x";
  EXPECT_EQ(library_.Bind<Service09Fn>("Service09")(nowhere.c_str(), Right().c_str()), 0);
  // A refused start leaves the state at 0, as if none had been tried.
  EXPECT_EQ(PollOnce().state, 0);
  Release();
}

}  // namespace
