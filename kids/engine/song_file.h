// Song files (".QvSng"): version 2 written, versions 2, 1.1 and 1.0 read.
//
// A version-2 file holds the whole song in one block: the counts, title and creator, the song's
// beat list (each beat stored whole, or by name when it is in the beat library and beats stay
// outside), then every track with its cells and, for a music track, its tune stored whole with
// steps that name the song's beats by number.
#pragma once

#include <string>

#include "kids/engine/song_model.h"
#include "platform/outcome.h"

namespace totloom {

using namespace platform;

// One object serves one open or save and keeps nothing between calls.
class OpenSaveClass {
 public:
  // Reads the song file at path into a new song and makes it CurSong (SongWaveReady false) when
  // it holds at least one track. Otherwise CurSong stays as it was, "Failed Loading" is shown
  // after the reader's own message, and the reason is returned.
  Outcome Load_Song(const std::string& path);
  // Tidies CurSong's beat list (PurgeSongBeats), then writes CurSong at path through a file
  // beside it renamed into place. A failure is returned for the caller to show; the old file
  // then stays.
  Outcome Save_Song(const std::string& path);

 private:
  Outcome WriteSongFile(const KidsSongType& song, const std::string& path);
};

// Merges beats of the same name (letter case not counted) and the same file stamp into the
// first of them, keeps exactly the beats some step of a music track uses (on or off), and
// renumbers every step through one old-to-new table.
void PurgeSongBeats(KidsSongType& song);

}  // namespace totloom
