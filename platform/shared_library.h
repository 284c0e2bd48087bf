// A shared library loaded by its file name at the first call of one of its functions.
//
// Programs bind companion libraries lazily: a library that is missing, or lacks a function,
// is noticed only when that function is first needed, and then as a catchable AppError, so a
// program runs on without a library it never calls.
#pragma once

#include <string>

namespace platform {

class SharedLibrary {
 public:
  // Nothing is loaded yet; path is the library's file, normally in the program's folder.
  explicit SharedLibrary(std::string path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The exported function of that name, loading the library first when needed. Throws
  // AppError 53 "File not found: <path>" for a missing file, 48 "Error in loading DLL" for a
  // file that is no loadable library, 453 "Can't find DLL entry point <name> in <path>".
  template <typename Function>
  Function* Bind(const char* name) {
    return reinterpret_cast<Function*>(Symbol(name));
  }

  const std::string& Path() const { return path_; }

 private:
  void* Symbol(const char* name);

  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace platform
