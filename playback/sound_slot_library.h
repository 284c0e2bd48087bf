// The slot library's entry points as the DirectSound player calls them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace playback {

class SoundSlotLibrary {
 public:
  virtual ~SoundSlotLibrary() = default;
  // Opens (or reopens) a slot; its number, or 0.
  virtual int32_t Service02(int32_t slot, int32_t window, int32_t channels, int32_t rate,
                            int32_t bits, int32_t bytes) = 0;
  // Closes a slot and frees it.
  virtual int32_t Service03(int32_t slot) = 0;
  // Plays from a byte position (-1: where it stopped) at a frequency (0: the format's own).
  virtual int32_t Service04(int32_t slot, int32_t position, int32_t frequency, int32_t unused1,
                            int32_t unused2) = 0;
  // Stops; the position stays.
  virtual int32_t Service05(int32_t slot) = 0;
  // Copies PCM bytes into the slot's buffer at a byte offset.
  virtual int32_t Service06(int32_t slot, const uint8_t* data, int32_t bytes, int32_t offset) = 0;
  // Loop count, position in frames and the playing flag.
  virtual int32_t Service07(int32_t slot, int32_t& loops, int32_t& position, int32_t& playing) = 0;
  // Software looping on (1) or off.
  virtual int32_t Service09(int32_t slot, int32_t loop) = 0;
};

// The library file at `path`, each entry point bound by name at its first call; a missing file
// or entry point throws AppError from that call. The library stays loaded while the object
// lives.
std::unique_ptr<SoundSlotLibrary> SoundSlotLibrary_Load(std::string path);

// "libsoundhatch4.so" in the program's folder. Loaded for the rest of the process once bound,
// as players still release their slots while the process ends.
SoundSlotLibrary& Soundhatch4Library();

}  // namespace playback
