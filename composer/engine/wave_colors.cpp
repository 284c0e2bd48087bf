// The process-wide colours of the waveform pictures, their settings and their clash warnings.
#include "composer/engine/wave_colors.h"

#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "wave_core/color_setting.h"

namespace songloom {

using namespace wavecore;

// Keeps the colours of the waveform pictures in process-wide variables that start at their
// built-in values. One table ties each variable to its settings key and built-in value;
// WaveColors_Read writes the settings through it, and WaveColorKeys hands the same table out.
// CheckWaveColorClash compares the variables as they stand, so it sees the stored settings only
// after a read.
BgrColor WaveFormNormalColorL = 0xA87359;
BgrColor WaveFormNormalColorR = 0x7869C0;
BgrColor CenterLineColor = 0x000000;
BgrColor NormalBackColor = 0xD6BEBF;
BgrColor SelectBackColor = 0xFFA5A5;
BgrColor LineCursorColor = 0x910000;
BgrColor PlayPosIndiColor = 0xD701FC;

namespace {

// The built-in values repeat the initial values above, so a changed default has to change in both
// places. WaveColors_Read writes through the Color pointer of all kWaveColorCount entries, so each
// needs a variable.
const WaveColorKey kColorKeys[kWaveColorCount] = {
    {.Key = "WaveFormNormalColorL", .Color = &WaveFormNormalColorL, .BuiltIn = 0xA87359},
    {.Key = "WaveFormNormalColorR", .Color = &WaveFormNormalColorR, .BuiltIn = 0x7869C0},
    {.Key = "CenterLineColor", .Color = &CenterLineColor, .BuiltIn = 0x000000},
    {.Key = "NormalBackColor", .Color = &NormalBackColor, .BuiltIn = 0xD6BEBF},
    {.Key = "SelectBackColor", .Color = &SelectBackColor, .BuiltIn = 0xFFA5A5},
    {.Key = "LineCursorColor", .Color = &LineCursorColor, .BuiltIn = 0x910000},
    {.Key = "PlayPosIndiColor", .Color = &PlayPosIndiColor, .BuiltIn = 0xD701FC},
};

// Holds pointers, not colours, so a check compares the values current at that moment.
struct ColorClash {
  const BgrColor* First;
  const BgrColor* Second;
  const char* Line1;
  const char* Line2;
};

const ColorClash kClashes[] = {
    {.First = &WaveFormNormalColorL,
     .Second = &NormalBackColor,
     .Line1 = "Waveform Left Color and the Back color are the same",
     .Line2 = "You may not see the wave correctly"},
    {.First = &WaveFormNormalColorR,
     .Second = &NormalBackColor,
     .Line1 = "Waveform Right Color and the Back color are the same",
     .Line2 = "You may not see the wave correctly"},
    {.First = &WaveFormNormalColorL,
     .Second = &SelectBackColor,
     .Line1 = "Waveform Left Color and the Selected area back color are the same",
     .Line2 = "You may not see the wave correctly in selected area"},
    {.First = &WaveFormNormalColorR,
     .Second = &SelectBackColor,
     .Line1 = "Waveform Right Color and the Selected area back color are the same",
     .Line2 = "You may not see the wave correctly in selected area"},
    {.First = &SelectBackColor,
     .Second = &NormalBackColor,
     .Line1 = "Normal back Color and the Selected area back color are the same",
     .Line2 = "You may not see the selected area differently"},
    {.First = &PlayPosIndiColor,
     .Second = &NormalBackColor,
     .Line1 = "Play position indicator Color and the Back color are the same",
     .Line2 = "You may not see the play indicator"},
    {.First = &PlayPosIndiColor,
     .Second = &SelectBackColor,
     .Line1 = "Play position indicator Color and Selected area back color are the same",
     .Line2 = "You may not see the play indicator in Selected area"},
};

}  // namespace

// Returns a view of the static table, not a copy; its entries are const, but the colours they
// point to can be written through them.
std::span<const WaveColorKey, kWaveColorCount> WaveColorKeys() {
  return kColorKeys;
}

void WaveColors_Read() {
  const std::string ini = AppIniPath();
  for (const WaveColorKey& key : kColorKeys) {
    *key.Color = ReadColorSetting(ini, key.Key, key.BuiltIn);
  }
}

// Only exactly equal values clash, and each matching pair shows its own message: left wave, normal
// back and selected back all at 0xD6BEBF give three. No colour is changed.
void CheckWaveColorClash() {
  for (const ColorClash& clash : kClashes) {
    if (*clash.First != *clash.Second) continue;
    ShowMessage(std::string(clash.Line1) + "\r\n" + clash.Line2 + "\r\n" +
                    "Please go to Options and change the colors",
                "");
  }
}

}  // namespace songloom
