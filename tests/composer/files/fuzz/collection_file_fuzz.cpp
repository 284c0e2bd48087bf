// Fuzz entry: any bytes as a collection file, opened with Load_Collection, and as the plain list
// inside one (its block is scrambled, so most changes to a file end at the unscrambler).
#include <cstring>
#include <string_view>

#include "composer/engine/collection.h"
#include "composer/files/collection_list.h"
#include "composer/files/open_save_class.h"
#include "platform/progress_view.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace songloom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareFuzzEntry();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::NoProgressView progress;
  OpenSaveClass(progress).Load_Collection(WriteFuzzInput(bytes, "Fuzz.QvCol"));

  LongLst list(static_cast<int64_t>(size / 4));
  if (size >= 4) std::memcpy(list.data() + 1, data, size / 4 * 4);
  CollectionType collection;
  if (LongLstToCollection(collection, list)) {
    collection.FilePath = FuzzFolder() + "/Fuzz.QvCol";
    MakeCollectionPathsAbsolute(collection);
  }
  return 0;
}
