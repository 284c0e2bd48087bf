// Build step: writes the default collection's nine waves into the folder given as argument.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "support/collection_waves/collection_sounds.h"
#include "wave_core/wave_file.h"

using namespace wavecore;
using namespace support;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  for (CollectionSound& sound : CollectionSounds()) {
    if (!Wave_WriteFile(sound.Wave, (folder / sound.FileName).string())) return 1;
  }
  return 0;
}
