// The companion recording library: one capture from the sound card's recording source, each
// channel written to a file of its own as raw signed 16-bit little-endian samples.
//
// Programs load libsoundhatch3.so from their own folder and bind these functions by name, so the
// functions have C linkage and plain arguments. A result of 1 is success. There is one capture
// per process, driven from the caller's thread: the library starts no thread of its own, and
// what the device recorded reaches the files when the caller polls (Service01) or stops.
#pragma once

#include <cstdint>

extern "C" {

// Prepares the sound system for capturing. Returns 1.
int32_t Service05(void);

// Opens the capture device for 16-bit samples in channels channels at sample_rate; buffer_bytes
// is how much the device may hold between polls. The window handle is not used.
int32_t Service02(int32_t window, int32_t channels, int32_t sample_rate, int32_t bits,
                  int32_t buffer_bytes);

// 1 when the opened device is ready to record.
int32_t Service04(void);

// Creates (or empties) the two files and starts recording into them.
int32_t Service09(const char* left_path, const char* right_path);

// Moves what the device recorded into the files and reports: state 0 not recording yet,
// 1 done, 2 recording (a capture is never paused here); mark, which moves whenever the recorded
// length does; unused, always 0; blocks, the whole 0.2-second blocks recorded so far.
int32_t Service01(int32_t* state, int32_t* mark, int32_t* unused, int32_t* blocks);

// The highest level of each channel since the last call, 0..32767.
int32_t Service07(int16_t* left_peak, int16_t* right_peak);

// Stops recording: what the device still holds is written and both files are complete.
int32_t Service10(void);

// Ends any recording and releases the device.
int32_t Service03(void);

// The function types, for binding by name.
using Service05Fn = int32_t();
using Service02Fn = int32_t(int32_t, int32_t, int32_t, int32_t, int32_t);
using Service04Fn = int32_t();
using Service09Fn = int32_t(const char*, const char*);
using Service01Fn = int32_t(int32_t*, int32_t*, int32_t*, int32_t*);
using Service07Fn = int32_t(int16_t*, int16_t*);
using Service10Fn = int32_t();
using Service03Fn = int32_t();
}
