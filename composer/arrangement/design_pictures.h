// The arrangement window's design pictures: drawn by the build into "pictures/TracksFrm" beside
// the program, one "<name>.png" each, and read when the window loads.
#pragma once

#include <QImage>
#include <string>

namespace songloom {

// The pictures' folder beside the program.
std::string TracksPictureFolder();

// The picture name.png of the folder as 32-bit RGB; a missing picture gives a black one of the
// fallback size, which a sprite shows as nothing.
QImage TracksPicture(const std::string& folder, const std::string& name, QSize fallback);

}  // namespace songloom
