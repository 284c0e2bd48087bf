// What the property box's tests share: the editor on a bar cycle with the box opened for a
// note, a main window that keeps the status tip, and pointer presses and drags on the box's
// controls.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "composer/shell/child_windows.h"
#include "tests/composer/cycle_editor/cycle_editor_test_env.h"

// A main window that keeps the last status-bar tip.
class TipMother final : public MotherWindow {
 public:
  void ShowPlayButtonState(int32_t) override {}
  void StartPlayPosTimer() override {}
  void ShowDefaultPointer() override {}
  void ShowTip(const std::string& Text) override { Tip = Text; }
  void SetPanelText(const std::string&, const std::string&) override {}
  void FitPanel(const std::string&, const std::string&) override {}
  void SetWorkStatus(const std::string&, WorkStatusBall) override {}
  std::string Tip = "(none)";
};

class PropertyBoxTest : public CycleEditorTest {
 protected:
  // For a track of each kind (bar cycle, step cycle, single file) on its own, with the note of
  // pattern 1 the property box shows (a step that is on): runs the pitch edit, which must set
  // the note's pitch to `pitch`, and checks that the grid then shows what a whole repaint of it
  // draws, its row's mini keyboard marking the new pitch.
  void ExpectEachKindsRowRepainted(const std::function<void()>& edit, int32_t pitch);
  void SetUp() override;
  void TearDown() override;
  // The box's note: the track's pattern and block or step, put on the box as its opening does.
  void ShowNote(int32_t TuneNo, int32_t NoteNo);
  NoteType& Note(int32_t TuneNo, int32_t NoteNo);
  // Marks the picture so that a repaint shows: a pixel in a colour no painter uses.
  static void Scribble(QImage& image, int x, int y);
  static bool Scribbled(const QImage& image, int x, int y);
  // A mouse event sent to a widget at a point of its own.
  static void SendMouse(QWidget* widget, QEvent::Type type, QPointF at);

  TipMother mother_;
};
