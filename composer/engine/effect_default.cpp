// The data of a newly added effect of each kind.
#include "composer/engine/effect_default.h"

namespace songloom {

// Effect_Echo and Echo_RepeatStarts read entries 1 to EntryCount, so the count and the array size
// must change together.
void Effect_DefaultEcho(EchoEffectType& effect) {
  effect.EntryCount = 1;
  effect.Entries.Redim(1);
  effect.Entries[1] = {.FirstDelay = 0.1f,
                       .NextDelay = 0.05f,
                       .Nos = 8,
                       .VolPercent = 80,
                       .VaryPercent = 10,
                       .HiFiVolPercent = 90};
}

void Effect_DefaultEqualizer(EqualizerEffectType& effect) {
  effect.BandCount = 8;
  // The leading 0 fills index 0, which Equalizer_Bands never reads. It raises 1.03 to each level,
  // so 21 is a gain of about 1.86 and 0 leaves a band as it is.
  effect.Levels = {0, 21, 14, 7, 0, 0, 7, 14, 21};
}

void Effect_DefaultVolPan(VolPanEffectType& effect) {
  effect.ColumnCount = 4;
  // The empty column fills index 0. Through VolPan_GainPercent, volumes -20, 20 and -40 become
  // gains of 31, 102 and 10 percent.
  effect.Columns = {{},
                    {.Position = 1, .Volume = -20, .Pan = 0},
                    {.Position = 20, .Volume = 20, .Pan = 0},
                    {.Position = 60, .Volume = 20, .Pan = 0},
                    {.Position = 100, .Volume = -40, .Pan = 0}};
}

void Effect_DefaultWow(WowEffectType& effect) {
  effect.UsePercent = 80;
  effect.FreqStyle = 6;
  effect.AmpStyle = 1;
  effect.Freq[WowEffectType::MinFreq] = 10;
  effect.Freq[WowEffectType::MaxFreq] = 5000;
}

}  // namespace songloom
