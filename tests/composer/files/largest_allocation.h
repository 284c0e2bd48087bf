// The largest single allocation made through operator new since the last reset, for the tests
// that check that reading a file allots no more than the file justifies. The test program's
// own operator new keeps the count.
#pragma once

#include <cstddef>

void ResetLargestAllocation();
std::size_t LargestAllocation();
