// The options dialog's report of the DirectX version found.
#pragma once

#include <cstdint>
#include <string>

namespace songloom {

struct DirectXReport {
  std::string Text;
  std::string Title;  // empty: the program's title
};

// The report for the answer of the version question: found 0 is a failed question; otherwise
// the major version is the version value without its 0x40000 mark.
DirectXReport DirectX7Report(int32_t found, int32_t version);

}  // namespace songloom
