// A stand-in for libvorbhatch.so whose stream never ends: the first data call gives one chunk of
// a stereo 44100 Hz stream, every later one waits for good. A program on it is caught in the
// middle of writing its wave file for as long as a test needs.
#include <unistd.h>

#include <cstring>

#include "companions/vorbhatch/vorbhatch.h"

#define STALLING_EXPORT __attribute__((visibility("default")))

namespace {

bool chunk_given = false;

}  // namespace

extern "C" {

STALLING_EXPORT int32_t OpenOggFile(const char*) {
  chunk_given = false;
  return -1;
}

STALLING_EXPORT int32_t GetFormat(int32_t* bits, int32_t* sample_rate, int32_t* channels,
                                  int32_t* fourth) {
  *bits = 16;
  *sample_rate = 44100;
  *channels = 2;
  *fourth = 0;
  return 0;
}

STALLING_EXPORT int32_t GetData(int32_t wanted, int32_t* bytes_got, int16_t* buffer) {
  if (chunk_given) {
    for (;;) ::pause();
  }
  chunk_given = true;
  std::memset(buffer, 0, static_cast<std::size_t>(wanted));
  *bytes_got = wanted;
  return wanted;
}

STALLING_EXPORT int32_t CloseFile(void) {
  return 0;
}
}
