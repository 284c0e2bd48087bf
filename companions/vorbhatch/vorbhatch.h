// The companion Ogg decoding library: one Ogg Vorbis file at a time, decoded to 16-bit PCM.
//
// Programs load libvorbhatch.so from their own folder and bind these functions by name, so the
// functions have C linkage and plain 32-bit arguments. One file is open at a time in a process:
// OpenOggFile closes any file still open.
#pragma once

#include <cstdint>

// GetData's answer for a link in another format.
inline constexpr int32_t kVorbhatchFormatChanged = -2;

extern "C" {

// Opens the file for decoding: -1 when it is open, 0 when it is missing, not a regular file (a
// pipe, a device, a folder) or no Ogg Vorbis file.
int32_t OpenOggFile(const char* path);

// Bits per sample (always 16), samples per second and channel count of the open file; fourth
// receives 0. All four are 0 when no file is open. Returns 0.
int32_t GetFormat(int32_t* bits, int32_t* sample_rate, int32_t* channels, int32_t* fourth);

// Decodes up to wanted bytes (whole 16-bit samples; little-endian, channels interleaved) into
// buffer, which holds at least wanted bytes, and sets bytes_got: the bytes written, 0 at the
// end of the stream, kVorbhatchFormatChanged when the stream goes on in a link of a chained file
// whose rate or channel count differs from the format GetFormat reported, -1 on damage that
// decoding cannot get past (a stream that stops before its end, a broken link). A gap in the
// data is skipped. Returns bytes_got.
int32_t GetData(int32_t wanted, int32_t* bytes_got, int16_t* buffer);

// Closes the open file, if any. Returns 0.
int32_t CloseFile(void);

// The function types, for binding by name.
using OpenOggFileFn = int32_t(const char*);
using GetFormatFn = int32_t(int32_t*, int32_t*, int32_t*, int32_t*);
using GetDataFn = int32_t(int32_t, int32_t*, int16_t*);
using CloseFileFn = int32_t();
}
