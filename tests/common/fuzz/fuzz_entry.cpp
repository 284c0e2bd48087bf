// The quiet set-up and the input folder of the fuzz entries.
#include "tests/common/fuzz/fuzz_entry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/message_sink.h"

using namespace platform;

namespace {

class SilentSink final : public MessageSink {
 public:
  MsgAnswer Ask(const MsgRequest& request) override { return DefaultAnswer(request); }
};

// A folder made for this process alone (entries run side by side must not share their files),
// removed with everything in it when the process ends.
struct OwnFolder {
  OwnFolder() : Path(PrivateTempFolder() + "/fuzz-XXXXXX") {
    if (::mkdtemp(Path.data()) == nullptr) std::abort();
  }
  ~OwnFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
};

}  // namespace

void PrepareFuzzEntry() {
  static SilentSink sink;
  SetMessageSink(&sink);
}

const std::string& FuzzFolder() {
  static const OwnFolder folder;
  return folder.Path;
}

std::string WriteFuzzInput(std::string_view bytes, const std::string& name) {
  const std::filesystem::path folder = FuzzFolder();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::filesystem::remove_all(entry.path());
  }
  const std::filesystem::path path = folder / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}
