// New random change stamps and identities.
#pragma once

#include <cstdint>

namespace songloom {

// A whole number from 1 to 2001: 2000 x a fraction from the shared generator, plus 1, rounded
// halves to even. Never reseeds the generator.
int32_t Get_RandomId();

}  // namespace songloom
