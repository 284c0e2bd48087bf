// A list of 32-bit values with positions from 0, in which waves, instruments and texts travel.
#pragma once

#include <cstdint>

#include "platform/numbered_array.h"

using LongLst = NumberedArray<int32_t>;
