// The process-wide instrument collection.
#include "composer/engine/collection.h"

namespace songloom {

CollectionType Collection;

std::string CollectionItem_Path(const CollectionItemType& item) {
  return item.Folder + "/" + item.FileName;
}

}  // namespace songloom
