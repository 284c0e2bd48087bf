// Recording fakes of the children's main window and dialogs: every call becomes one line of
// text; the dialogs answer from scripted values. Both install themselves while they live.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kids/engine/kids_views.h"

// Calls keeps the order in which the window was called. The destructor installs null, not the view
// that was there before, so two of these must not overlap: when either ends, none is installed.
class RecordingMainWindow final : public totloom::MainWindowView {
 public:
  RecordingMainWindow() { totloom::SetMainWindowView(this); }
  ~RecordingMainWindow() override { totloom::SetMainWindowView(nullptr); }

  void Show() override { Calls.push_back("Show"); }
  void DrawTracksAll() override { Calls.push_back("DrawTracksAll"); }
  void UpdateTempoSliderValue() override { Calls.push_back("UpdateTempoSliderValue"); }
  void UpdateSongTitle() override { Calls.push_back("UpdateSongTitle"); }
  void Refresh() override { Calls.push_back("Refresh"); }
  void ShowHelpClue(const std::string& text) override { Calls.push_back("HelpClue: " + text); }
  void ShowSoundStatus(const std::string& text, platform::BgrColor color) override {
    // Color 0 adds nothing to the line; "Ready" in color 255 gives "SoundStatus: Ready in 255".
    Calls.push_back("SoundStatus: " + text + (color == 0 ? "" : " in " + std::to_string(color)));
  }
  void EnablePlayPosTimer() override { Calls.push_back("PlayPosTimer"); }
  void ShowBusyPicture(bool visible) override {
    Calls.push_back(visible ? "BusyPicture: shown" : "BusyPicture: hidden");
  }
  // A fixed token, and the one call here that leaves no line.
  int32_t WindowToken() override { return 7; }
  void LoadTuneFiles() override { Calls.push_back("LoadTuneFiles"); }

  std::vector<std::string> Calls;
};

// Set the answers before the code under test asks. As with the window, the end of this object
// leaves no dialogs installed.
class RecordingDialogs final : public totloom::DialogsView {
 public:
  RecordingDialogs() { totloom::SetDialogsView(this); }
  ~RecordingDialogs() override { totloom::SetDialogsView(nullptr); }

  void ShowMessage(const std::string& message, const std::string& note,
                   const std::string& caption) override {
    // No space follows the second bar, so expected lines read "message | note |caption".
    Calls.push_back("ShowMessage: " + message + " | " + note + " |" + caption);
  }
  int32_t AskYesNo(const std::string& question, const std::string&, const std::string&) override {
    Calls.push_back("AskYesNo: " + question);
    return YesNoAnswer;
  }
  std::string AskText(const std::string&, const std::string& prompt, const std::string&,
                      const std::string&) override {
    Calls.push_back("AskText: " + prompt);
    // Queued answers go first, each used once; then TextAnswer repeats. With {"a", "b"} queued and
    // TextAnswer "c", four questions get a, b, c, c.
    if (TextAnswers.empty()) return TextAnswer;
    std::string answer = TextAnswers.front();
    TextAnswers.erase(TextAnswers.begin());
    return answer;
  }
  bool ChooseBeat(std::string& name) override {
    Calls.push_back("ChooseBeat: " + name);
    // An empty ChosenName plays the cancelled dialog: false is returned and the caller's name
    // stays as it was.
    if (ChosenName.empty()) return false;
    name = ChosenName;
    return true;
  }
  // Shares ChosenName with ChooseBeat, so a test using both dialogs must change it in between to
  // get different names.
  bool ChooseTune(std::string& name) override {
    Calls.push_back("ChooseTune: " + name);
    if (ChosenName.empty()) return false;
    name = ChosenName;
    return true;
  }
  totloom::TuneEditorResult EditTune(const std::string& caption, bool is_new) override {
    Calls.push_back("EditTune:" + caption + (is_new ? " new" : ""));
    // Runs after the call is recorded and before EditorResult is read, so the function may also
    // set the result. Calling an empty std::function would throw, hence the check.
    if (Editor) Editor();
    return EditorResult;
  }

  std::vector<std::string> Calls;
  int32_t YesNoAnswer = 0;
  std::string TextAnswer;
  std::vector<std::string> TextAnswers;  // answered one by one before TextAnswer
  std::string ChosenName;
  totloom::TuneEditorResult EditorResult;
  std::function<void()> Editor;  // what the editor does to EditedTune while open
};
