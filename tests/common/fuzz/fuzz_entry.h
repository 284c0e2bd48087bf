// What every fuzz entry shares: the libFuzzer entry point, the quiet set-up, and a folder of the
// entry's own for readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One input; defined once per entry program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Sends the system's messages nowhere, each answered as its default, so damaged input takes the
// failure paths that the programs take, without printing.
void PrepareFuzzEntry();

// Empties the entry's own folder (readers may write beside the file they read) and writes the
// input there as the file `name`, which may name a subfolder. Returns the file's path.
std::string WriteFuzzInput(std::string_view bytes, const std::string& name);
// The folder WriteFuzzInput writes into: made once per process, removed when it ends.
const std::string& FuzzFolder();
