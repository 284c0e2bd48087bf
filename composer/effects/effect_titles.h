// The title pictures that stand above the effect boxes, one per effect kind.
#pragma once

#include <QImage>
#include <cstdint>

namespace songloom {

// The title picture of an effect kind (1..5): "titles/Title<kind>.png" in the skin folder of
// the picture store; a null picture when it cannot be read.
QImage EffectTitlePicture(int32_t kind);

}  // namespace songloom
