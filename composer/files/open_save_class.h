// The composer's reader and writer of song files (".QvCmp") and collection files (".QvCol").
//
// One object serves one operation: it reads its two settings when made. Loads build the new
// song or collection completely and put it in place only when the read succeeded, so a failed
// load leaves what was open as it was; they show the system's messages themselves and also
// return the reason. Saves write the whole document beside the target, keep the old file in
// the Trash and rename the new one into place; a failure leaves the old file untouched and is
// returned for the caller to show.
#pragma once

#include <string>

#include "composer/engine/song.h"
#include "platform/outcome.h"
#include "platform/progress_view.h"

namespace songloom {

using namespace platform;

class OpenSaveClass {
 public:
  explicit OpenSaveClass(ProgressView& progress);

  Outcome Load_Collection(const std::string& path);
  Outcome Load_Song(const std::string& path);
  // Appends the tracks, own recordings and cached waves of a song file of version 4 to the open
  // song; its timing, texts and effect sets stay. A file refused or not read leaves the open
  // song as it was.
  Outcome LoadMerge_Song(const std::string& path);
  Outcome Save_Collection(const std::string& path);
  Outcome Save_Song(const std::string& path);

  // Song files leave the samples of the cached waves out.
  bool DontSaveWaveInside = false;
  // Collection files store item folders under the file's own folder in relative form.
  bool CollectionSaveRelativePath = false;

 private:
  Outcome ReadCollectionData(CollectionType& collection, const std::string& path);
  Outcome WriteSongFile(const SongType& song, const std::string& path);

  ProgressView& progress_;
};

// The whole song file of a song, as it is saved; with_samples false leaves the cached waves'
// samples out. progress, when given, follows the writing steps.
std::string SongFileBytes(const SongType& song, bool with_samples,
                          ProgressView* progress = nullptr);

// The whole collection file of a collection saved at path; relative_folders stores the folders
// under the file's own folder in relative form.
std::string CollectionFileBytes(const CollectionType& collection, const std::string& path,
                                bool relative_folders);

// Every track, pattern, block and step of a song just read gets a new random stamp, and its
// own recordings new ids; the current pattern, block and step become the first.
void GiveFreshStamps(SongType& song);

}  // namespace songloom
