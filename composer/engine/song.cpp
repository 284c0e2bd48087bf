// The process-wide song and collection.
#include "composer/engine/song.h"

namespace songloom {

SongType Song;
int32_t LastSourceNo = 0;
bool SongChanged = false;

}  // namespace songloom
