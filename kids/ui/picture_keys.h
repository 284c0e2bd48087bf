// The children's window pictures: every key with its size in pixels. The generator draws one
// "<key>.png" per entry into the program folder's "pictures/totloom/"; the windows read them.
#pragma once

#include <array>

namespace totloom {

struct PictureKey {
  const char* Key;
  int Width;
  int Height;
};

// The picture buttons' states, in the order of their numbers 1 to 4.
inline constexpr std::array<const char*, 4> kButtonStateWords = {"Normal", "Raised", "Pressed",
                                                                 "PressedOn"};

// The registered picture buttons in registration order, their sizes and whether they have the
// PressedOn picture (the painting tools only).
struct ImageButtonKey {
  const char* Name;
  int Width;
  int Height;
  bool HasPressedOn;
};
inline constexpr std::array<ImageButtonKey, 17> kImageButtonKeys = {{
    {.Name = "PlayAllBtn", .Width = 40, .Height = 40, .HasPressedOn = false},
    {.Name = "PlayStopBtn", .Width = 40, .Height = 40, .HasPressedOn = false},
    {.Name = "BrushBtn", .Width = 40, .Height = 40, .HasPressedOn = true},
    {.Name = "EraserBtn", .Width = 40, .Height = 40, .HasPressedOn = true},
    {.Name = "PlayToolBtn", .Width = 40, .Height = 40, .HasPressedOn = true},
    {.Name = "NewBtn", .Width = 87, .Height = 25, .HasPressedOn = false},
    {.Name = "OpenBtn", .Width = 87, .Height = 25, .HasPressedOn = false},
    {.Name = "SaveBtn", .Width = 87, .Height = 25, .HasPressedOn = false},
    {.Name = "SongTitleChgBtn", .Width = 65, .Height = 25, .HasPressedOn = false},
    {.Name = "EmailBtn", .Width = 87, .Height = 25, .HasPressedOn = false},
    {.Name = "HelpBtn", .Width = 87, .Height = 25, .HasPressedOn = false},
    {.Name = "AboutBtn", .Width = 87, .Height = 25, .HasPressedOn = false},
    {.Name = "TrackPlayBtn", .Width = 32, .Height = 32, .HasPressedOn = false},
    {.Name = "TrackAudioBtn", .Width = 33, .Height = 33, .HasPressedOn = false},
    {.Name = "TrackAddRecBtn", .Width = 123, .Height = 37, .HasPressedOn = false},
    {.Name = "TrackAddBtn", .Width = 123, .Height = 37, .HasPressedOn = false},
    {.Name = "TrackDeleteBtn", .Width = 19, .Height = 19, .HasPressedOn = false},
}};

// The pictures that are no button state: the banner, the stored pictures and the icon.
inline constexpr std::array<PictureKey, 38> kStoredPictureKeys = {{
    {.Key = "MainTitlePic", .Width = 1282, .Height = 72},
    {.Key = "LineImg", .Width = 600, .Height = 3},
    {.Key = "WaitStatusBackPic", .Width = 90, .Height = 45},
    {.Key = "DefaultTunePic", .Width = 32, .Height = 32},
    {.Key = "BlankPic", .Width = 32, .Height = 32},
    {.Key = "BlankNewPic", .Width = 32, .Height = 32},
    {.Key = "PlayPic", .Width = 32, .Height = 32},
    {.Key = "TotloomIcon", .Width = 64, .Height = 64},
    {.Key = "TrackBlankPic0", .Width = 250, .Height = 42},
    {.Key = "TrackBlankPic1", .Width = 250, .Height = 42},
    {.Key = "TrackDrawnPic0", .Width = 146, .Height = 32},
    {.Key = "TrackDrawnPic1", .Width = 142, .Height = 32},
    {.Key = "TrackDrawnPic2", .Width = 142, .Height = 32},
    {.Key = "TrackDrawnPic3", .Width = 142, .Height = 32},
    {.Key = "TrackDrawnPic4", .Width = 63, .Height = 32},
    {.Key = "TrackDrawnPic5", .Width = 63, .Height = 32},
    {.Key = "TrackDrawnPic6", .Width = 72, .Height = 32},
    {.Key = "TrackDrawnPic7", .Width = 115, .Height = 32},
    {.Key = "TrackDrawnPic8", .Width = 110, .Height = 32},
    {.Key = "TrackDrawnPic9", .Width = 73, .Height = 32},
    {.Key = "TrackDrawnPic10", .Width = 107, .Height = 32},
    {.Key = "TrackDrawnTopPic0", .Width = 3, .Height = 17},
    {.Key = "TrackDrawnTopPic1", .Width = 3, .Height = 17},
    {.Key = "RecordButtonPic", .Width = 32, .Height = 32},
    {.Key = "DeleteButtonPic", .Width = 19, .Height = 19},
    {.Key = "BrushCursor", .Width = 32, .Height = 32},
    {.Key = "EraserCursor", .Width = 32, .Height = 32},
    {.Key = "PlayToolCursor", .Width = 32, .Height = 32},
    {.Key = "PlayPosImg0", .Width = 3, .Height = 32},
    {.Key = "PlayPosImg1", .Width = 3, .Height = 32},
    {.Key = "TempoSliderImg", .Width = 151, .Height = 16},
    {.Key = "TempoPrtImg", .Width = 14, .Height = 22},
    {.Key = "BlinkSelectBakImg0", .Width = 42, .Height = 42},
    {.Key = "BlinkSelectBakImg1", .Width = 42, .Height = 42},
    {.Key = "BlinkSelectBakImg10", .Width = 42, .Height = 42},
    {.Key = "TestPlayBakBtn0", .Width = 32, .Height = 32},
    {.Key = "TestPlayBakBtn1", .Width = 32, .Height = 32},
    {.Key = "TestPlayBakBtn2", .Width = 32, .Height = 32},
}};

// The recording dialog's and the audio editor's pictures; each editor button keeps three
// (0 pressed, 1 normal, 2 highlighted), the test play button those of TestPlayBakBtn.
inline constexpr std::array<PictureKey, 19> kAudioPictureKeys = {{
    {.Key = "AnimImg0", .Width = 128, .Height = 72},
    {.Key = "AnimImg1", .Width = 128, .Height = 72},
    {.Key = "VolumeSliderImg", .Width = 230, .Height = 4},
    {.Key = "VolumePrtImg", .Width = 10, .Height = 18},
    {.Key = "ZoomInBakBtn0", .Width = 32, .Height = 32},
    {.Key = "ZoomInBakBtn1", .Width = 32, .Height = 32},
    {.Key = "ZoomInBakBtn2", .Width = 32, .Height = 32},
    {.Key = "ZoomOutBakBtn0", .Width = 32, .Height = 32},
    {.Key = "ZoomOutBakBtn1", .Width = 32, .Height = 32},
    {.Key = "ZoomOutBakBtn2", .Width = 32, .Height = 32},
    {.Key = "VolumeUpBakBtn0", .Width = 32, .Height = 32},
    {.Key = "VolumeUpBakBtn1", .Width = 32, .Height = 32},
    {.Key = "VolumeUpBakBtn2", .Width = 32, .Height = 32},
    {.Key = "VolumeDnBakBtn0", .Width = 32, .Height = 32},
    {.Key = "VolumeDnBakBtn1", .Width = 32, .Height = 32},
    {.Key = "VolumeDnBakBtn2", .Width = 32, .Height = 32},
    {.Key = "DeleteBakBtn0", .Width = 32, .Height = 32},
    {.Key = "DeleteBakBtn1", .Width = 32, .Height = 32},
    {.Key = "DeleteBakBtn2", .Width = 32, .Height = 32},
}};

// The tune editor's pictures: the keyboard with its hidden hit map (kids/ui/keyboard_keys.h),
// step buttons, sprites, the bars' words, play markers and the two mouse cursors.
inline constexpr std::array<PictureKey, 12> kTuneEditPictureKeys = {{
    {.Key = "KeysPic0", .Width = 30, .Height = 73},
    {.Key = "KeysPic2", .Width = 30, .Height = 73},
    {.Key = "StpOnPic", .Width = 30, .Height = 15},
    {.Key = "StpOffPic", .Width = 30, .Height = 15},
    {.Key = "SourcePic0", .Width = 7, .Height = 7},
    {.Key = "SourcePic1", .Width = 11, .Height = 11},
    {.Key = "TextImg0", .Width = 11, .Height = 61},
    {.Key = "TextImg1", .Width = 11, .Height = 61},
    {.Key = "PlayingStepImg", .Width = 32, .Height = 17},
    {.Key = "PlayingOnStepImg", .Width = 32, .Height = 17},
    {.Key = "PianoCursorImg", .Width = 32, .Height = 32},
    {.Key = "SliderCursorImg", .Width = 32, .Height = 32},
}};

}  // namespace totloom
