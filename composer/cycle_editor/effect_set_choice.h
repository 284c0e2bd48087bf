// The effect-set editor as the music-cycle editor drives it to choose a pattern's, block's,
// step's or single file's effect set: made afresh for each use and discarded after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace songloom {

class EffectSetEditor {
 public:
  virtual ~EffectSetEditor() = default;
  // Sets the set in use (0 none) and the level (1 pattern, 2 block, 3 step, 4 single file),
  // fills the window and clears its OK flag.
  virtual void Prepare(int32_t EffectPrevious, int32_t EffectForWhichOne) = 0;
  // Shows the window modally; returns when the user has closed it.
  virtual void ShowModal() = 0;
  virtual bool OkClicked() const = 0;
  // At OK: 0 no effects, else the number of the set appended.
  virtual int32_t EffectChosen() const = 0;
  // The use-for-all box is ticked, whether the window closed with OK or not.
  virtual bool UseAllTicked() const = 0;
};

using EffectSetEditorMaker = std::function<std::unique_ptr<EffectSetEditor>()>;

// Makes the effect-set window EditEffFrm over the given window.
EffectSetEditorMaker EditEffFrmMaker(QWidget* parent);

}  // namespace songloom
