// The two program-wide generator documents.
#include "decoder/files/music_type.h"

namespace spindrel {

MusicType Music;
MusicType TransferMusic;

}  // namespace spindrel
