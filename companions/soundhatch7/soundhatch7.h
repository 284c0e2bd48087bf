// The companion WMA encoding library: Windows Media Audio 2 in an ASF file.
//
// Programs load libsoundhatch7.so from their own folder and bind these functions by name, so the
// functions have C linkage and plain 32-bit arguments. Each returns 1 on success, 0 on failure.
// Writers are numbered from 1; several may be open at once.
#pragma once

#include <cstdint>

extern "C" {

// The codec list, one text: codecs separated by CR LF CR LF; within a codec, its name and then
// one entry per format, separated by CR LF; within a format, description, bits per second,
// samples per second, channels and bits per sample, separated by LF. Asked with length -1 (text
// may be null): sets length to the characters the list needs. Asked with that length: copies
// the list into text, which holds length characters and a closing zero. A length too small
// for the list fails.
int32_t Qv7Service11(char* text, int32_t* length);

// Opens a writer for a new file at path, fed with 16-bit samples at sample_rate in channels
// channels, encoding with format format_index (0-based) of codec codec_index (0-based). Sets
// writer to its number.
int32_t Qv7Service01(int32_t* writer, const char* path, int32_t sample_rate, int32_t channels,
                     int32_t bits, int32_t codec_index, int32_t format_index);

// The file's descriptive texts; an empty or null text is left out. Only before the first
// samples.
int32_t Qv7Service02(int32_t writer, const char* title, const char* author, const char* rights,
                     const char* rating, const char* year, const char* description);

// Encodes byte_count bytes of interleaved 16-bit samples (whole frames).
int32_t Qv7Service03(int32_t writer, const int16_t* samples, int32_t byte_count);

// Pads the last frame with silence, ends the stream and closes the file. The writer's number is
// free again afterwards, also when closing fails.
int32_t Qv7Service04(int32_t writer);

// The function types, for binding by name.
using Qv7Service11Fn = int32_t(char*, int32_t*);
using Qv7Service01Fn = int32_t(int32_t*, const char*, int32_t, int32_t, int32_t, int32_t, int32_t);
using Qv7Service02Fn = int32_t(int32_t, const char*, const char*, const char*, const char*,
                               const char*, const char*);
using Qv7Service03Fn = int32_t(int32_t, const int16_t*, int32_t);
using Qv7Service04Fn = int32_t(int32_t);
}
