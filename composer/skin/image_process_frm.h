// The store of skin pictures: the current skin's pictures under their keys and copies of them
// stretched to requested sizes, kept for the rest of the run. One store per process.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "composer/skin/picture_list.h"

namespace songloom {

class ImageProcessFrm {
 public:
  // The process-wide store. Made on first use and loaded at the display's colour depth from
  // the "skin" folder beside the program; a picture file missing there fails the load.
  static ImageProcessFrm& Instance();
  // Makes the process-wide store anew at a given colour depth from a given skin folder
  // (holding "16bit" and "256"), replacing any store made before.
  static ImageProcessFrm& Load(int32_t bits_per_pixel, const std::string& skin_folder);
  // Drops the store and all its pictures; the next use makes it again.
  static void Unload();

  // The key under which the picture Name, stretched to Width x Height pixels, stands in
  // VirtualImagelist; makes the copy on the first request for that size. A blank Name becomes
  // "None" in the caller's variable. Any failure shows "Error Getting Picture name" and gives
  // "None", adding nothing.
  std::string Get_PicturName(std::string& Name, int32_t Width, int32_t Height);
  // Removes the sized copy with that key; a skin picture's key or an unknown key removes nothing.
  void RemovePicturName(const std::string& Key);
  // Fills VirtualImagelist with the pictures of the current skin.
  void ResetPictures();

  // The folder the store's pictures come from (holding "16bit" and "256").
  const std::string& SkinFolder() const { return skin_folder_; }
  // The skin number chosen by the setting "Current Skin".
  int32_t SkinIndex() const { return skin_index_; }

  // Positions 1 to StorePictureCount: the skin's pictures; after them the sized copies.
  PictureList VirtualImagelist;
  int32_t StorePictureCount = 0;

 private:
  ImageProcessFrm(int32_t bits_per_pixel, std::string skin_folder);
  // The picture under Name stretched to exactly Width x Height pixels by a plain copy of
  // pixels; unchanged when either side is 0 or less. A null picture after "Error loading
  // Picture" when the copy cannot be made.
  QImage ResizePicture(const std::string& Name, int32_t Width, int32_t Height);

  int32_t bits_per_pixel_;
  std::string skin_folder_;
  int32_t skin_index_ = 0;
  QImage SizePic;  // the drawing surface of a stretch
};

}  // namespace songloom
