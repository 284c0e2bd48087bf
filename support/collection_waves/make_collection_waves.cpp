// Build step: writes the default collection's nine waves into the folder given as argument, or
// with "bass" after it the two support bass waves.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/collection_waves/collection_sounds.h"
#include "wave_core/wave_file.h"

using namespace wavecore;
using namespace support;

int main(int argc, char** argv) {
  const bool bass = argc == 3 && std::string(argv[2]) == "bass";
  if (argc != 2 && !bass) {
    std::fprintf(stderr, "usage: %s <output folder> [bass]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  for (CollectionSound& sound : bass ? BassSounds() : CollectionSounds()) {
    if (!Wave_WriteFile(sound.Wave, (folder / sound.FileName).string())) return 1;
  }
  return 0;
}
