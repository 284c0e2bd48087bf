// Each test's own folder, made before its fixture and removed after it.
#include "tests/common/test_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "tests/common/suite_variable.h"

namespace fs = std::filesystem;

namespace {

// The environment variables that point into the test's folder, and the subfolder of each.
struct Redirected {
  const char* Name;
  const char* Folder;
};
constexpr Redirected kRedirected[] = {
    {.Name = "TMPDIR", .Folder = "temp"},
    {.Name = "XDG_CONFIG_HOME", .Folder = "config"},
    {.Name = "XDG_DATA_HOME", .Folder = "data"},
};

// What the windows read beside their program; never written by a test.
constexpr const char* kProgramPictures[] = {"buttons", "pictures", "skin"};

// Sorted, because RestoreEnvironment looks entries up in these lists with std::binary_search.
std::vector<std::string> Environment() {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
  std::sort(variables.begin(), variables.end());
  return variables;
}

// Sets the environment back to `before`, touching only the variables that changed.
void RestoreEnvironment(const std::vector<std::string>& before) {
  // A copy of the environment, so unsetting variables below does not disturb the loop that walks
  // it.
  const std::vector<std::string> now = Environment();
  const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  for (const std::string& entry : now) {
    // Whole "NAME=value" entries are compared: a variable that went from A=1 to A=2 is unset here,
    // then set back to 1 by the next loop. The loops must keep this order, or the unset would
    // delete the value just restored.
    if (!std::binary_search(before.begin(), before.end(), entry)) ::unsetenv(name(entry).c_str());
  }
  for (const std::string& entry : before) {
    if (!std::binary_search(now.begin(), now.end(), entry)) {
      ::setenv(name(entry).c_str(), entry.substr(entry.find('=') + 1).c_str(), 1);
    }
  }
}

void CopyShots(const fs::path& temp) {
  const char* shots = std::getenv("SUITE_SHOTS");
  if (shots == nullptr || *shots == '\0') return;
  std::error_code error;
  fs::create_directories(shots, error);
  for (fs::recursive_directory_iterator it(temp, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".png") {
      // An error code of its own, so that one picture that cannot be copied does not end the walk,
      // which stops on `error`.
      std::error_code not_copied;
      // Only the file name is kept, so pictures of the same name from different subfolders or
      // tests replace one another.
      fs::copy_file(it->path(), fs::path(shots) / it->path().filename(),
                    fs::copy_options::overwrite_existing, not_copied);
    }
  }
}

}  // namespace

void TestFolderListener::OnTestStart(const testing::TestInfo&) {
  folder_ = std::make_unique<ScopedTempDir>();
  const fs::path program = folder_->File("program");
  fs::create_directory(program);
  const fs::path programs = SuiteVariable("SUITE_BIN_DIR");
  for (const char* pictures : kProgramPictures) {
    // A picture folder that the build lacks is left out rather than linked to nothing.
    if (fs::exists(programs / pictures))
      fs::create_directory_symlink(programs / pictures, program / pictures);
  }
  platform::SetProgramFolder(program.string());

  // Taken before the redirection below, so that OnTestEnd brings back the caller's own values, or
  // unsets the variables that had none.
  environment_ = Environment();
  for (const Redirected& variable : kRedirected) {
    const std::string path = folder_->File(variable.Folder);
    fs::create_directory(path);
    ::setenv(variable.Name, path.c_str(), 1);
  }
}

void TestFolderListener::OnTestEnd(const testing::TestInfo&) {
  // Has to run before the folder goes, and while SUITE_SHOTS still has the value the test left it
  // with.
  CopyShots(folder_->File("temp"));
  RestoreEnvironment(environment_);
  platform::SetProgramFolder(std::nullopt);
  folder_.reset();
}
