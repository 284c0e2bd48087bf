// The random tune: 8, 16 or 32 steps from a few beats of the beats folder under 80,000 bytes, a
// few pitches, runs of on and off steps, and a picture of the stars folder. Plain code: the
// tune editor's "Create Random Tune" seeds the generator, calls it and plays the tune.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kids/engine/song_model.h"

namespace totloom {

// Beat files of this many bytes or more are drawn again.
inline constexpr uintmax_t kRandomBeatBytes = 80000;

// The picture of the file at path, or the default tune picture when there is none to read.
void LoadTunePicture(PictureType& picture, const std::string& path);

// Makes the tune anew with "Random" as creator and "New" as name. The draws come in a fixed
// order: picture, step count, the pitches, the beat files (with their redraws), then for each
// step from step 2 its on/off draw when not forced and its beat, and for every step its pitch.
// Without a picture the tune gets the default tune picture; without a beat file under
// kRandomBeatBytes no file is drawn and the beats stay empty. `next` gives uniform fractions in
// [0, 1).
void MakeRandomTune(KidsTuneType& tune, const std::function<float()>& next);

}  // namespace totloom
