// The entry points of libsoundhatch4.so, ten numbered playback slots on the sound device, as
// programs bind them by name.
//
// Slots are numbered 1 to 10. Every entry point but Service02 returns 0 at once for any other
// slot number; Service02 takes such a number as a request for the lowest free slot. Results are
// 1 for success and 0 for failure unless said otherwise; the library shows nothing.
#pragma once

#include <cstdint>

extern "C" {

// Opens a slot with a PCM format (1 or 2 channels, 8 or 16 bits, 100 to 200000 frames per
// second) and a buffer of `bufferBytes` bytes, and returns its number, 0 on failure. A slot
// that is open already is opened again with the new format; its loop setting and counts stay.
// The window token is not used.
int32_t Service02(int32_t slot, int32_t window, int32_t channels, int32_t samplesPerSec,
                  int32_t bitsPerSample, int32_t bufferBytes);
// Closes a slot: its thread ends, its buffer goes, it is free again and does not loop.
int32_t Service03(int32_t slot);
// Plays the buffer once from byte `position` (0 also clears the loop count; -1 goes on from
// where it stopped), at `frequency` frames per second (outside 100..200000: the format's own).
// The last two arguments are not used.
int32_t Service04(int32_t slot, int32_t position, int32_t frequency, int32_t unused1,
                  int32_t unused2);
// Stops the buffer; its position stays where it stopped.
int32_t Service05(int32_t slot);
// Copies `bytes` bytes of PCM data into the buffer at byte `offset` (no further than its end).
int32_t Service06(int32_t slot, const void* data, int32_t bytes, int32_t offset);
// Reports the times play passed the buffer's start, the position in frames of the next byte
// handed to the device (a little ahead of what is heard), and whether a play is running.
int32_t Service07(int32_t slot, int32_t* loops, int32_t* position, int32_t* playing);
// Software looping: 1 plays the buffer again about 100 ms after each time it ends; anything
// else does not.
int32_t Service09(int32_t slot, int32_t loop);
}
