// MainFrm's mouse: the help clues of its controls, the empty areas that clear them, and moving
// the window by its banner.
#include <QMouseEvent>

#include "kids/engine/message_boxes.h"
#include "kids/ui/main_frm.h"
#include "platform/numbers.h"

namespace totloom {

namespace {

// What a mouse move over a control writes into the help-clue line, and whether it also hides
// the per-track buttons.
struct MainControlClue {
  // Compared with the widget's objectName, so the two must be changed together or the control
  // loses its clue.
  const char* Control;
  bool Hides;
  const char* Clue;
};

constexpr MainControlClue kMainClues[] = {
    {.Control = "PlayAllBtn",
     .Hides = true,
     .Clue = "Play all button, use it to play the full song (all tracks)"},
    {.Control = "PlayStopBtn",
     .Hides = true,
     .Clue = "Stop play button, use it to stop any playing sound"},
    {.Control = "BrushBtn",
     .Hides = true,
     .Clue = "Paint brush button, use this to choose paint brush for painting the tracks"},
    {.Control = "EraserBtn",
     .Hides = true,
     .Clue = "Eraser button, use this to choose eraser for painting the tracks"},
    {.Control = "PlayToolBtn",
     .Hides = true,
     .Clue = "Play Tool button, choose this button and click on track to play from there"},
    {.Control = "NewBtn",
     .Hides = true,
     .Clue = "New button, use it to start making your own new song"},
    {.Control = "OpenBtn", .Hides = true, .Clue = "Open button, use it to open an existing song"},
    {.Control = "SaveBtn", .Hides = true, .Clue = "Save button, use it to save the song you made"},
    {.Control = "SongTitleChgBtn",
     .Hides = false,
     .Clue = "Change button, use it to change 'Song name' and 'Created by'"},
    {.Control = "EmailBtn",
     .Hides = true,
     .Clue = "Email Song button, use it to send this song to your friend by email"},
    {.Control = "HelpBtn", .Hides = true, .Clue = "Help button, use it to see help"},
    {.Control = "AboutBtn", .Hides = false, .Clue = "About button, use it to see who made Totloom"},
    {.Control = "TrackPlayBtn",
     .Hides = false,
     .Clue = "Track play button, use it to test play this track"},
    {.Control = "TrackAudioBtn",
     .Hides = false,
     .Clue = "Recorded button, Click to edit your recording on this track"},
    {.Control = "TrackAddRecBtn",
     .Hides = true,
     .Clue = "Add Audio track button. Use it to record your voice sound or choose a wav file to "
             "add as an audio track"},
    {.Control = "TrackAddBtn",
     .Hides = true,
     .Clue = "Add Music track button. Use it to add a new music track"},
    {.Control = "TrackDeleteBtn",
     .Hides = false,
     .Clue = "Delete button, Click to delete this track"},
    {.Control = "TrackTuneBtn",
     .Hides = false,
     .Clue = "Tune button, Click to choose a tune, keep mouse over it to play"},
    {.Control = "TempoSliderImg",
     .Hides = false,
     .Clue = "Tempo slider, use it to change the speed of the song"},
    {.Control = "TempoPrtImg", .Hides = false, .Clue = "Slide this pointer to adjust tempo"},
    {.Control = "SngTitleLbl",
     .Hides = false,
     .Clue = "Song name, use the 'Chang button' to change it"},
    {.Control = "SngCreateLbl",
     .Hides = false,
     .Clue = "Song created by.., use the 'Change button' to enter your name there"},
    {.Control = "SngDurLbl", .Hides = false, .Clue = "Song duration in seconds"},
    {.Control = "TempoLbl",
     .Hides = false,
     .Clue = "Tempo percentage, use the tempo slider to change"},
    {.Control = "StatusFramePic",
     .Hides = false,
     .Clue = "Move the mouse over any button to read help clue here"},
    {.Control = "StatusLbl",
     .Hides = true,
     .Clue = "Move the mouse over any button to read help clue here"},
};

// The plain labels and the corner whose moves only clear the clue.
constexpr const char* kQuietControls[] = {
    "Corner4Pic",    "Label1",         "Label3",      "Label5",       "SngTitle2Lbl",
    "SngCreate2Lbl", "SoundStatusLbl", "TrackTopLbl", "TuneTitleLbl", "PlayTitleLbl"};

// Returns a pointer into the constant table, which stays valid for the whole run, or null for a
// control without an entry. The first matching name wins.
const MainControlClue* ClueOf(const QObject* control) {
  for (const MainControlClue& clue : kMainClues) {
    if (control->objectName() == clue.Control) return &clue;
  }
  return nullptr;
}

// These are the types for which eventFilter may cast the event to QMouseEvent. Qt reports the
// second press of a double click as a type of its own, which is not among them.
bool IsMouse(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
         type == QEvent::MouseButtonRelease;
}

bool IsQuiet(const QObject* control) {
  for (const char* name : kQuietControls) {
    if (control->objectName() == name) return true;
  }
  return false;
}

}  // namespace

// A control without an entry changes nothing, so the clue already shown stays.
void MainFrm::ShowClueOf(QObject* control) {
  const MainControlClue* clue = ClueOf(control);
  if (clue == nullptr) return;
  if (clue->Hides) HideTrackButtons();
  ShowHelpClue(clue->Clue);
}

// Qt also brings moves here that a child widget ignored. The filter returns true for the moves it
// has dealt with, so that this handler does not wipe the clue they have just set.
void MainFrm::mouseMoveEvent(QMouseEvent*) {
  ShowHelpClue("");
  HideTrackButtons();
}

// The tests run in order and the first that returns decides. True ends the event here; false
// passes it on to the watched widget.
bool MainFrm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The resize is not consumed: it falls through to a false below, and the widget then handles it
  // too. As a filter runs first, the strip's own resize handler has not run yet at this point.
  if (type == QEvent::Resize && watched == StatusFramePic) StatusStripResized();
  if (type == QEvent::Resize && watched == TrackFramePic) TrackFrameResized();
  // The picture buttons run their own mouse steps.
  if (dynamic_cast<ImageButton*>(watched) != nullptr) return false;
  // The type test has to come before the cast, since other kinds of event for the banner pass
  // through here as well.
  if (watched == MainTitlePic && IsMouse(type)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
      TitleDragging = true;
      // The grab point is kept in the banner's own coordinates, the same ones the later moves
      // report.
      TitleGrabX = platform::CLng(mouse->position().x());
      TitleGrabY = platform::CLng(mouse->position().y());
    } else if (type == QEvent::MouseMove) {
      // Only a window in its normal state follows the drag; a maximised one stays in place.
      if (TitleDragging && windowState() == Qt::WindowNoState) {
        // The banner travels with the window, so each move brings the pointer back over the grab
        // point and the difference is just the newest step. Grabbed at 50 with the pointer now at
        // 58, a window at x 300 goes to 308, and the pointer is over 50 again.
        move(x() + platform::CLng(mouse->position().x()) - TitleGrabX,
             y() + platform::CLng(mouse->position().y()) - TitleGrabY);
      }
      Buttons.AllButtonsOff();
    } else if (type == QEvent::MouseButtonRelease) {
      TitleDragging = false;
    }
    return false;
  }
  if (watched == TrackPic && IsMouse(type)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) GridMouseDown(mouse);
    if (type == QEvent::MouseMove) GridMouseMove(mouse);
    // The release of whichever button ends painting, since the event's button is not looked at.
    if (type == QEvent::MouseButtonRelease) Painting = false;
    // Consuming the event keeps grid moves away from mouseMoveEvent, which would clear the clue
    // and hide the track buttons.
    return true;
  }
  if (watched == TempoPrtImg && IsMouse(type)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) TempoPointerDown(mouse);
    if (type == QEvent::MouseMove) {
      // The pointer's clue must be written here, because this branch returns before the general
      // lookup at the end.
      ShowClueOf(watched);
      TempoPointerMove(mouse);
    }
    if (type == QEvent::MouseButtonRelease) TempoPointerUp();
    return true;
  }
  // Only the release is taken. Moves over this label go on to the quiet list below, and a press
  // leaves with false at the move test.
  if (watched == PlayTitleLbl && type == QEvent::MouseButtonRelease) {
    ShowMessage("Click on the Play button below this.", "", "");
    return true;
  }
  if (watched == TuneTitleLbl && type == QEvent::MouseButtonRelease) {
    ShowMessage("Click on the Tune button below this.", "", "");
    return true;
  }
  // From here on the event is a mouse move, which makes the cast for the title column valid.
  if (type != QEvent::MouseMove) return false;
  // Hides the location shape but leaves the clue and the track buttons alone; returning true keeps
  // mouseMoveEvent from clearing them.
  if (watched == TrackFramePic) {
    TrackLocatShp->hide();
    return true;
  }
  if (watched == TrackTitlePic) {
    TitleColumnMouseMove(static_cast<QMouseEvent*>(event));
    return true;
  }
  if (watched == ControlFramePic) {
    Buttons.AllButtonsOff();
    ShowHelpClue("");
    HideTrackButtons();
    TrackLocatShp->hide();
    return true;
  }
  if (watched == Corner3Pic) {
    ShowHelpClue("");
    HideTrackButtons();
    return true;
  }
  // Clears the clue but, unlike a move over the bare window, keeps the track buttons as they are.
  if (IsQuiet(watched)) {
    ShowHelpClue("");
    return true;
  }
  // Every ImageButton has already left near the top and the tempo pointer in its own branch, so
  // the table entries for those are not used from here, only through other calls of ShowClueOf.
  if (ClueOf(watched) != nullptr) {
    ShowClueOf(watched);
    return true;
  }
  return false;
}

}  // namespace totloom
