// A list of 32-bit values with positions from 0, in which waves, instruments and texts travel.
#pragma once

#include <cstdint>

#include "platform/numbered_array.h"

namespace wavecore {

using namespace platform;

using LongLst = NumberedArray<int32_t>;

}  // namespace wavecore
