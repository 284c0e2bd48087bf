// The children's window pictures, drawn by our own artwork: big, bright, wordless icons; the
// song buttons carry their word.
#pragma once

#include <QImage>
#include <QString>

namespace support {

// The picture of a key at its size; a null image for a key without artwork.
QImage DrawKidsPicture(const QString& key, int width, int height);
// The recording dialog's and the audio editor's pictures; a null image for other keys.
QImage DrawAudioPicture(const QString& key, int width, int height);

// The tune editor's pictures; a null image for another key.
QImage DrawTuneEditPicture(const QString& key, int width, int height);

// The stock pictures of tunes, 32 x 32: stars of kStarPictures colours and shapes, from 1.
inline constexpr int kStarPictures = 5;
QImage DrawStarPicture(int index);

}  // namespace support
