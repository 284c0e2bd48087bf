// New random change stamps and identities.
#include "composer/engine/random_id.h"

#include "platform/numbers.h"
#include "platform/random.h"

namespace songloom {

using namespace platform;

int32_t Get_RandomId() {
  return CLng(2000.0 * SharedRandom().Next() + 1.0);
}

}  // namespace songloom
