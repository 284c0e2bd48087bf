// Environment variables of the tests and the build's folders standing in for them.
#include "tests/common/suite_variable.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

struct BuiltValue {
  std::string_view Name;
  const char* Value;
};

// SUITE_BUILT_BIN_DIR and SUITE_BUILT_FIXTURES come from the build (tests/common/CMakeLists.txt).
constexpr BuiltValue kBuiltValues[] = {
    {.Name = "SUITE_BIN_DIR", .Value = SUITE_BUILT_BIN_DIR},
    {.Name = "SUITE_FIXTURES", .Value = SUITE_BUILT_FIXTURES},
};

}  // namespace

std::string SuiteVariable(const char* name) {
  if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
  for (const BuiltValue& built : kBuiltValues) {
    if (built.Name == name) return built.Value;
  }
  throw std::runtime_error(std::string("the environment variable ") + name +
                           " is not set; this test needs it");
}
