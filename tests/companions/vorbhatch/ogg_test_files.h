// Ogg files made at test time with Debian's sox and oggenc, and their reference decoding by
// oggdec, so no sound file is kept in the repository.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs a program (found on PATH when the name has no "/") with these arguments, no shell; its
// exit status, or -1 when it could not be started or did not end normally. With an output
// path, the program's standard output and standard error go to that file. With peak_kilobytes,
// the most memory the program held at once (its peak resident size).
int RunProgram(const std::vector<std::string>& args, const std::string& output_path = "",
               long* peak_kilobytes = nullptr);

// Makes folder/name.ogg: a tone of the given length, rate and channel count (the channels
// differ in pitch), and returns its path. Fails the test on error.
std::string MakeOggFile(const std::string& folder, const std::string& name, int sample_rate,
                        int channels, double seconds);

// oggdec's decoding of the file: 16-bit samples, channels interleaved. Fails the test on error.
std::vector<int16_t> OggdecSamples(const std::string& ogg_path);

// The first bytes of a file, written to another file (a file cut short).
void WriteFilePrefix(const std::string& from, const std::string& to, std::size_t bytes);
