// The skin tests' picture store.
#include "tests/composer/skin/skin_test_store.h"

#include <cstdlib>

std::string TestSkinFolder() {
  const char* bin = std::getenv("SUITE_BIN_DIR");
  return std::string(bin ? bin : ".") + "/skin";
}

songloom::ImageProcessFrm& LoadTestStore(int32_t bits_per_pixel) {
  return songloom::ImageProcessFrm::Load(bits_per_pixel, TestSkinFolder());
}
