// The editor's design pictures: drawn by the build into "pictures/TrackSrcFrm" beside the
// program, one "<name>.png" per picture, and read when the window loads.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

namespace songloom {

// The pictures' folder beside the program.
std::string DesignPictureFolder();

// The picture name.png of the folder at its design size; a picture that is missing or of
// another size gives a plain light grey one of the design size, so the window still loads.
QImage DesignPicture(const std::string& folder, const std::string& name, int32_t width,
                     int32_t height);

}  // namespace songloom
