// The shared library as programs load it: its five entry points by name with C linkage.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sound_services/soundhatch6/mixer_lines.h"
#include "tests/common/suite_variable.h"

namespace {

// True when the machine has no sound card, the only case in which the test may call the
// setters without changing a real card's mixer.
bool NoSoundCard() {
  // With an error code the iterator does not throw: if /dev/snd is missing it equals the end, the
  // loop is skipped and the answer is true.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    // Each ALSA card has a control node such as controlC0; other nodes, such as timer, do not mean
    // a card.
    if (entry.path().filename().string().rfind("controlC", 0) == 0) return false;
  }
  return true;
}

class Soundhatch6Library : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch6.so";
    // RTLD_NOW resolves every function at loading, so an unresolved one fails here and not in the
    // middle of a call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when the handle is still null.
    if (handle_) dlclose(handle_);
  }
  template <typename F>
  F* Bind(const char* name) {
    // dlsym knows no types, so F must match the entry point's real signature.
    return reinterpret_cast<F*>(dlsym(handle_, name));
  }

  void* handle_ = nullptr;
};

using ListFn = int32_t(int32_t*, int32_t*, int32_t*, char*);
using OneFn = int32_t(int32_t);
using TwoFn = int32_t(int32_t, int32_t);
using ThreeFn = int32_t(int32_t, int32_t, int32_t);

TEST_F(Soundhatch6Library, ExportsOnlyTheFiveServices) {
  for (const char* name : {"Service21", "Service22", "Service24", "Service25", "Service26"}) {
    EXPECT_NE(dlsym(handle_, name), nullptr) << name;
  }
  // This is the mangled name of the inner C++ function, which must stay hidden.
  EXPECT_EQ(dlsym(handle_, "_ZN11soundhatch620ListRecordingSourcesERNS_11MixerSystemEPiS2_S2_Pc"),
            nullptr);
}

TEST_F(Soundhatch6Library, WithoutASoundCardEveryServiceFails) {
  if (!NoSoundCard()) GTEST_SKIP() << "a sound card is present; its mixer is left alone";
  int32_t count = -7, selected = -7;
  std::vector<int32_t> values1(soundhatch6::kMaxLines), values2(soundhatch6::kMaxLines);
  std::vector<char> names(soundhatch6::kMaxLines * soundhatch6::kMaxNameBytes);
  EXPECT_EQ(Bind<ListFn>("Service21")(&count, &selected, values1.data(), names.data()), 0);
  EXPECT_EQ(Bind<OneFn>("Service22")(0), 0);
  EXPECT_EQ(Bind<TwoFn>("Service24")(0, 100), 0);
  EXPECT_EQ(Bind<ListFn>("Service25")(&count, values1.data(), values2.data(), names.data()), 0);
  EXPECT_EQ(Bind<ThreeFn>("Service26")(0, 100, 0), 0);
  // Without a device the count is not written by either listing.
  EXPECT_EQ(count, -7);
}

}  // namespace
