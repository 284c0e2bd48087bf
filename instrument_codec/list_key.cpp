// The scrambler's built-in key and key pad, read from the program's settings.
#include "instrument_codec/list_key.h"

#include "platform/ini_file.h"

namespace instrument_codec {

using namespace platform;

namespace {

std::string SettingOr(const char* key, const char* default_value) {
  const std::string value = ReadAppIni("Codec", key, default_value);
  return value.empty() ? default_value : value;
}

}  // namespace

std::string BuiltInListKey() {
  return SettingOr("ListKey", "Kestrowind");
}

std::string ListKeyPad() {
  return SettingOr("ListKeyPad", "tovel");
}

}  // namespace instrument_codec
