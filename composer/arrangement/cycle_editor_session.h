// What the arrangement window needs of the music-cycle editor beyond the engine's view of it: its
// two public flags and its modal showing.
#pragma once

namespace songloom {

class CycleEditorSession {
 public:
  virtual ~CycleEditorSession() = default;
  // The editor changed the track since the flag was last cleared.
  virtual bool Cycle_Modified() const = 0;
  virtual void SetCycle_Modified(bool value) = 0;
  // The editor was left with OK.
  virtual bool OkClicked() const = 0;
  // Shows the editor modally; returns when it is closed.
  virtual void ShowModal() = 0;
};

}  // namespace songloom
