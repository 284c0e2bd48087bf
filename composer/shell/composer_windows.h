// The composer's child windows as its program wires them: the collection window and the
// arrangement window made at the main window's load, the arrangement window handing its current
// track to the music-cycle editor.
#pragma once

#include <memory>

namespace songloom {

class TrackSrcLoader;

// Installs the makers while it lives; the music-cycle editor's stand-in lives with it. Made
// before Main and kept until the main window is gone.
class ComposerWindows {
 public:
  ComposerWindows();
  ~ComposerWindows();
  ComposerWindows(const ComposerWindows&) = delete;
  ComposerWindows& operator=(const ComposerWindows&) = delete;

 private:
  class EditorSession;
  std::unique_ptr<TrackSrcLoader> cycle_editor_;
  std::unique_ptr<EditorSession> editor_session_;
};

}  // namespace songloom
