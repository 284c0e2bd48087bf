// The picture store of the skin tests, loaded from the pictures the build drew.
#pragma once

#include <cstdint>
#include <string>

#include "composer/skin/image_process_frm.h"

// The skin folder beside the programs.
std::string TestSkinFolder();
// The process-wide store made anew at a colour depth.
songloom::ImageProcessFrm& LoadTestStore(int32_t bits_per_pixel = 32);
