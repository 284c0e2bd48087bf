// The scratch program folder of the children's engine tests.
#include "tests/kids/engine/kids_test_env.h"

#include "kids/engine/process_values.h"
#include "kids/engine/song_model.h"
#include "tests/common/wave_test_util.h"

using namespace totloom;

// Points the engine's shared folder variables at a scratch folder for as long as the object lives,
// and builds a song with a recorded track. The variables are shared, so a second object alive at
// the same time would redirect the first one's paths.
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

void MakeAudioSong() {
  NewSong();
  KidsTrackType& track = CurSong.Tracks[1];
  track.Kind = kAudioTrack;
  std::vector<Sample> left(3000), right(3000);
  for (size_t i = 0; i < left.size(); ++i) {
    // Converted to signed before the subtraction, since size_t would wrap below zero. Values run
    // from -1000 to 999: i = 1 gives -963.
    left[i] = static_cast<Sample>(static_cast<int32_t>(i * 37 % 2000) - 1000);
    right[i] = static_cast<Sample>(-left[i] / 2);
  }
  track.Audio = MakeWave(left, right);
  for (int32_t c = 1; c <= 4; ++c) track.Cells[c] = kCellPainted;
  CurSong.SongWaveReady = false;
}
