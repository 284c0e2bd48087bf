// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <string>

class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  // The folder, without a trailing "/".
  const std::string& Path() const { return path_; }
  // Path() + "/" + name.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes text into a file, replacing it; fails the test on error.
void WriteTextFile(const std::string& path, const std::string& text);
// The whole file, or an empty text when it cannot be read.
std::string ReadTextFile(const std::string& path);
