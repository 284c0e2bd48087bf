// The companion pitch and time library: one channel of 16-bit samples shifted in pitch and
// stretched in time in one go, on Rubber Band.
//
// Programs load libsoundhatch5.so from their own folder and bind these functions by name, so the
// functions have C linkage and plain 32-bit arguments. A processed channel waits in the
// library's own table under a small handle until it is fetched. The calls may be made from
// several threads at once: each stretches with its own state, and the table is shared under a
// lock.
#pragma once

#include <cstdint>

extern "C" {

// Processes samples[0..count-1] at rate samples per second: pitch scaled by pitch_ratio, length
// by time_ratio (offline, the whole channel studied and then processed). On entry *length holds
// the room the caller allows (4 x count); on success it receives the processed count and
// *handle the entry that holds the result, and the result is 1. pitch_ratio = time_ratio = 1
// keeps the samples as they are. 0, with nothing kept, for a null pointer, count below 1, a
// rate or ratio that is not positive, or a result longer than the room.
int32_t Qv5Service02(int32_t* handle, float pitch_ratio, float time_ratio, int32_t rate,
                     int32_t count, const int16_t* samples, int32_t* length);

// Copies the processed samples of handle into buffer (which holds *length samples; *length no
// more than the processed count) and frees the entry. 1 on success; 0 for an unknown handle, a
// null pointer or a length outside 1..the processed count (the entry is freed all the same).
int32_t Qv5Service02a(int32_t handle, int32_t* length, int16_t* buffer);

// The function types, for binding by name.
using Qv5Service02Fn = int32_t(int32_t*, float, float, int32_t, int32_t, const int16_t*, int32_t*);
using Qv5Service02aFn = int32_t(int32_t, int32_t*, int16_t*);
}
