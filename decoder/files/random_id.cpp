// The decoder's ids and change stamps.
#include "decoder/files/random_id.h"

#include "platform/numbers.h"
#include "platform/random.h"

namespace spindrel {

using namespace platform;

int32_t Get_RandomId() {
  return CLng(double{SharedRandom().Next()} * 1000 + 1);
}

}  // namespace spindrel
