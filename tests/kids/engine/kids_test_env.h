// A scratch program folder for the children's engine tests: AppPath, AppName and the library
// folders point into a fresh folder while the object lives.
#pragma once

#include <string>

#include "tests/common/scoped_temp_dir.h"

class KidsTestFolder {
 public:
  KidsTestFolder();
  ~KidsTestFolder();
  KidsTestFolder(const KidsTestFolder&) = delete;
  KidsTestFolder& operator=(const KidsTestFolder&) = delete;

  const std::string& Path() const { return dir_.Path(); }
  std::string File(const std::string& name) const { return dir_.File(name); }

 private:
  ScopedTempDir dir_;
};

// CurSong becomes a new song whose first track is a recording of 3000 frames painted on cells 1
// to 4, not yet rendered.
void MakeAudioSong();
