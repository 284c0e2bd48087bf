// The children's engine's folders inside the fuzz entry's own folder.
#include "tests/kids/engine/fuzz/kids_fuzz_folders.h"

#include "kids/engine/process_values.h"
#include "tests/common/fuzz/fuzz_entry.h"

using namespace totloom;

void UseFuzzFolderAsProgramFolder() {
  AppPath = FuzzFolder();
  AppName = "totloom";
  TempFolder = FuzzFolder();
  KidsFolder = AppPath + "/Kids/";
  BeatsFolder = KidsFolder + "Beats/";
  TunesFolder = KidsFolder + "Tunes/";
  StarsFolder = KidsFolder + "Stars/";
  SongsFolder = KidsFolder + "Songs/";
}
