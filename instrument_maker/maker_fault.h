// The description a trapped fault of the component reports.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "platform/app_error.h"

namespace warpwheel {

inline std::string FaultDescription(const std::exception& fault) {
  if (const auto* error = dynamic_cast<const platform::AppError*>(&fault)) {
    return error->Description;
  }
  if (dynamic_cast<const std::bad_alloc*>(&fault)) {
    return platform::ErrorDescription(platform::ErrorNumber::OutOfMemory);
  }
  return fault.what();
}

}  // namespace warpwheel
