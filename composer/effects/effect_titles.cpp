// The effect boxes' title pictures, beside the skin pictures.
#include "composer/effects/effect_titles.h"

#include <string>

#include "composer/skin/image_process_frm.h"

namespace songloom {

QImage EffectTitlePicture(int32_t kind) {
  const std::string path =
      ImageProcessFrm::Instance().SkinFolder() + "/titles/Title" + std::to_string(kind) + ".png";
  return QImage(QString::fromStdString(path));
}

}  // namespace songloom
