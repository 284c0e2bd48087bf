// Loading a shared library and finding its functions through the dynamic loader.
#include "platform/shared_library.h"

#include <dlfcn.h>

#include <utility>

#include "platform/app_error.h"
#include "platform/files.h"

namespace platform {

namespace {

constexpr int32_t kErrorLoadingLibrary = 48;
constexpr int32_t kEntryPointNotFound = 453;

}  // namespace

SharedLibrary::SharedLibrary(std::string path) : path_(std::move(path)) {}

SharedLibrary::~SharedLibrary() {
  if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) {
    if (!IsRegularFile(path_)) {
      throw AppError(static_cast<int32_t>(ErrorNumber::FileNotFound), "File not found: " + path_);
    }
    // A path with a "/" is never searched for elsewhere, so only this very file is loaded.
    const std::string file = path_.find('/') == std::string::npos ? "./" + path_ : path_;
    handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw AppError(kErrorLoadingLibrary, "Error in loading DLL");
  }
  void* address = ::dlsym(handle_, name);
  if (!address) {
    throw AppError(kEntryPointNotFound,
                   std::string("Can't find DLL entry point ") + name + " in " + path_);
  }
  return address;
}

}  // namespace platform
