// The companion pitch and time library as programs use it: loaded by name from the programs'
// folder.
#include "companions/soundhatch5/soundhatch5.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/shared_library.h"
#include "tests/common/suite_variable.h"

using namespace platform;

namespace {

TEST(Soundhatch5, RefusesARateItsStretcherDoesNotHandleSanely) {
  SharedLibrary library(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch5.so");
  const auto process = library.Bind<Qv5Service02Fn>("Qv5Service02");
  const std::vector<int16_t> samples(2000, 1000);
  struct Case {
    int32_t rate;
    int32_t result;
  };
  const Case cases[] = {
      {.rate = 1, .result = 0},        {.rate = 7999, .result = 0},
      {.rate = 8000, .result = 1},     {.rate = 44100, .result = 1},
      {.rate = 192000, .result = 1},   {.rate = 192001, .result = 0},
      {.rate = 10000000, .result = 0}, {.rate = 2147483647, .result = 0},
  };
  for (const Case& c : cases) {
    int32_t handle = 0;
    int32_t length = 4 * static_cast<int32_t>(samples.size());
    EXPECT_EQ(process(&handle, 1.5f, 1.0f, c.rate, static_cast<int32_t>(samples.size()),
                      samples.data(), &length),
              c.result)
        << c.rate;
    if (c.result == 1) {
      std::vector<int16_t> out(static_cast<size_t>(length));
      EXPECT_EQ(library.Bind<Qv5Service02aFn>("Qv5Service02a")(handle, &length, out.data()), 1);
    }
  }
}

}  // namespace
