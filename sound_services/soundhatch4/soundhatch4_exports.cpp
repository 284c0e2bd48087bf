// The entry points of libsoundhatch4.so over the library's slot table.
#include "sound_services/soundhatch4/soundhatch4.h"

#include "sound_services/soundhatch4/sound_slots.h"

extern "C" {

// Each exported function forwards to the one table that TheSlotTable returns and hands its result
// back unchanged. The slot number is checked here, before the table is reached, except when
// opening, where a number outside the range still has a meaning.
[[gnu::visibility("default")]] int32_t Service02(int32_t slot, int32_t, int32_t channels,
                                                 int32_t samplesPerSec, int32_t bitsPerSample,
                                                 int32_t bufferBytes) {
  // The slot number goes through unchecked, so a call with 0 or 11 still reaches Open instead of
  // returning 0 here.
  return TheSlotTable().Open(
      slot, {.Channels = channels, .SampleRate = samplesPerSec, .Bits = bitsPerSample},
      bufferBytes);
}

[[gnu::visibility("default")]] int32_t Service03(int32_t slot) {
  return SlotTable::ValidSlot(slot) ? TheSlotTable().Close(slot) : 0;
}

[[gnu::visibility("default")]] int32_t Service04(int32_t slot, int32_t position, int32_t frequency,
                                                 int32_t, int32_t) {
  return SlotTable::ValidSlot(slot) ? TheSlotTable().Start(slot, position, frequency) : 0;
}

[[gnu::visibility("default")]] int32_t Service05(int32_t slot) {
  return SlotTable::ValidSlot(slot) ? TheSlotTable().Stop(slot) : 0;
}

[[gnu::visibility("default")]] int32_t Service06(int32_t slot, const void* data, int32_t bytes,
                                                 int32_t offset) {
  return SlotTable::ValidSlot(slot) ? TheSlotTable().Write(slot, data, bytes, offset) : 0;
}

[[gnu::visibility("default")]] int32_t Service07(int32_t slot, int32_t* loops, int32_t* position,
                                                 int32_t* playing) {
  // Report takes references, so the three pointers must be tested before they are dereferenced
  // below; when the test fails, no output is written.
  if (!SlotTable::ValidSlot(slot) || !loops || !position || !playing) return 0;
  return TheSlotTable().Report(slot, *loops, *position, *playing);
}

[[gnu::visibility("default")]] int32_t Service09(int32_t slot, int32_t loop) {
  return SlotTable::ValidSlot(slot) ? TheSlotTable().SetLoop(slot, loop) : 0;
}
}
