// What every codec fuzz entry shares: the libFuzzer entry point and the quiet set-up.
#pragma once

#include <cstddef>
#include <cstdint>

// One input; defined once per entry program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Turns the codec's error trap on and sends its messages nowhere, so damaged input takes the
// failure paths that the programs take, without printing.
void PrepareFuzzEntry();
