// The scratch program folder of the children's engine tests.
#include "tests/kids/engine/kids_test_env.h"

#include "kids/engine/process_values.h"

using namespace totloom;

KidsTestFolder::KidsTestFolder() {
  AppPath = dir_.Path();
  AppName = "totloom";
  TempFolder = dir_.Path();
  KidsFolder = AppPath + "/Kids/";
  BeatsFolder = KidsFolder + "Beats/";
  TunesFolder = KidsFolder + "Tunes/";
  StarsFolder = KidsFolder + "Stars/";
  SongsFolder = KidsFolder + "Songs/";
}

KidsTestFolder::~KidsTestFolder() {
  AppPath.clear();
  TempFolder.clear();
}
