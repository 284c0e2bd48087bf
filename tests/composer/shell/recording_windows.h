// Recording stand-ins for the main window and the four child windows: every call is written to
// one shared log as "Window.Operation(arguments)", in the order it came.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "composer/shell/child_windows.h"

namespace songloom {

using CallLog = std::vector<std::string>;

// Lets tests run shell code without real windows and compare the exact sequence of calls it makes.
// RecordingWindows owns the log and five recorders that write to it; its constructor installs them
// and its destructor takes them out again. A call from the shell reaches an override, which in
// most cases turns its numbers into text with Args and appends one line. Because the log is
// shared, a comparison also checks the order between windows. Some overrides store or return a
// value without logging, so a test has to look at that value itself.
inline std::string Args(std::initializer_list<long long> values) {
  std::string text = "(";
  // A length above 1 means a value already follows the bracket, so the comma goes in only from the
  // second value on: {1,2} gives "(1,2)" and {} gives "()".
  for (long long v : values) text += (text.size() > 1 ? "," : "") + std::to_string(v);
  return text + ")";
}

class RecordingMother final : public MotherWindow {
 public:
  explicit RecordingMother(CallLog& log) : log_(log) {}
  void ShowPlayButtonState(int32_t State) override { Log("ShowPlayButtonState", {State}); }
  void StartPlayPosTimer() override { Log("StartPlayPosTimer", {}); }
  void ShowDefaultPointer() override { Log("ShowDefaultPointer", {}); }
  // Kept in Tip and not logged, so a tip never shows up in a log comparison. Only the last text is
  // held.
  void ShowTip(const std::string& Text) override { Tip = Text; }
  // Args takes numbers only, so the calls with text build their line by hand in the same
  // "Window.Operation(arguments)" form.
  void SetPanelText(const std::string& Key, const std::string& Text) override {
    log_.push_back("Mother.SetPanelText(" + Key + "," + Text + ")");
  }
  void FitPanel(const std::string& Key, const std::string& Text) override {
    log_.push_back("Mother.FitPanel(" + Key + "," + Text + ")");
  }
  // The second argument is left out of the line, so the log cannot tell two calls apart that
  // differ only in it.
  void SetWorkStatus(const std::string& Text, WorkStatusBall) override {
    log_.push_back("Mother.SetWorkStatus(" + Text + ")");
  }
  // A starting text that differs from "", so a test can tell an empty tip from no tip at all.
  std::string Tip = "(none)";

 private:
  void Log(const char* name, std::initializer_list<long long> args) {
    log_.push_back(std::string("Mother.") + name + Args(args));
  }
  // A reference, not a copy: the log must outlive the recorder.
  CallLog& log_;
};

class RecordingCollection final : public CollectionChild {
 public:
  explicit RecordingCollection(CallLog& log) : log_(log) {}
  void UpdatePlayPointer() override { Log("UpdatePlayPointer", {}); }
  // Hands out the recorder's own object and logs nothing. Test and shell code work on the same
  // state, so a test can fill it beforehand and read afterwards what the shell changed.
  CollectionWindowState& State() override { return state_; }
  void RefreshCollections() override { Log("RefreshCollections", {}); }
  // The bool becomes a number in the list, so the log shows 1 or 0, not true or false.
  void EnableSaveBtn(bool enabled) override { Log("EnableSaveBtn", {enabled}); }
  // A fixed answer that leaves no line in the log.
  bool UseAllTicked() const override { return false; }
  void ShowModal() override { Log("ShowModal", {}); }
  bool IsVisible() const override { return Visible; }
  void SetDisplayColors(BgrColor back, BgrColor pointer) override {
    // Colours are logged in decimal: 0x910000 appears as 9502720. An expected line has to use the
    // same form.
    Log("SetDisplayColors", {back, pointer});
  }
  void ShowLoopState(bool loop_on) override { Log("ShowLoopState", {loop_on}); }
  void ShowPlayState(bool playing) override { Log("ShowPlayState", {playing}); }
  // Public so that a test can choose what IsVisible answers; the query itself is not logged.
  bool Visible = true;

 private:
  void Log(const char* name, std::initializer_list<long long> args) {
    log_.push_back(std::string("Collection.") + name + Args(args));
  }
  CallLog& log_;
  CollectionWindowState state_;
};

class RecordingEffects final : public EffectsChild {
 public:
  explicit RecordingEffects(CallLog& log) : log_(log) {}
  void Effect_Add(int16_t Kind) override { Log("Effect_Add", {Kind}); }
  void Effect_Delete() override { Log("Effect_Delete", {}); }
  void Effect_Move(int16_t Direction) override { Log("Effect_Move", {Direction}); }

 private:
  void Log(const char* name, std::initializer_list<long long> args) {
    log_.push_back(std::string("Effects.") + name + Args(args));
  }
  CallLog& log_;
};

class RecordingCycleEditor final : public CycleEditorChild {
 public:
  explicit RecordingCycleEditor(CallLog& log) : log_(log) {}
  void Load() override {
    // Logged before the hook runs, so calls made from OnLoad come after "CycleEditor.Load()" in
    // the log.
    Log("Load", {});
    // The hook is optional. Calling an empty std::function would throw, hence the check.
    if (OnLoad) OnLoad();
  }
  void FillUpForm() override { Log("FillUpForm", {}); }
  void UpdateMyCaption() override { Log("UpdateMyCaption", {}); }
  void UpdateWavPlayPointer() override { Log("UpdateWavPlayPointer", {}); }
  void UpdateTunPlayPointer() override { Log("UpdateTunPlayPointer", {}); }
  void TuneAdd(int32_t Mode) override { Log("TuneAdd", {Mode}); }
  void TuneDelete(int32_t TuneNo) override { Log("TuneDelete", {TuneNo}); }
  void TuneMove(int32_t Direction) override { Log("TuneMove", {Direction}); }
  void UpdatePatternPlayPointer() override { Log("UpdatePatternPlayPointer", {}); }
  void UpdateTunPlayPointerEnd() override { Log("UpdateTunPlayPointerEnd", {}); }
  void SetDisplayColors(BgrColor back, BgrColor pointer) override {
    Log("SetDisplayColors", {back, pointer});
  }
  void ShowLoopState(bool loop_on) override { Log("ShowLoopState", {loop_on}); }
  void ShowPlayState(bool playing) override { Log("ShowPlayState", {playing}); }
  void ValidateControls() override { Log("ValidateControls", {}); }
  // Runs when the window is loaded.
  std::function<void()> OnLoad;

 private:
  void Log(const char* name, std::initializer_list<long long> args) {
    log_.push_back(std::string("CycleEditor.") + name + Args(args));
  }
  CallLog& log_;
};

class RecordingArrangement final : public ArrangementChild {
 public:
  explicit RecordingArrangement(CallLog& log) : log_(log) {}
  void UpdatePlayPointer() override { Log("UpdatePlayPointer", {}); }
  void UpdatePlayPointerHt() override { Log("UpdatePlayPointerHt", {}); }
  void Track_GraphRefreshOneTrack(int32_t t) override { Log("Track_GraphRefreshOneTrack", {t}); }
  void Track_GraphRefresh(int32_t a, int32_t b) override { Log("Track_GraphRefresh", {a, b}); }
  void Track_FillupCurCyEditBox(int32_t t) override { Log("Track_FillupCurCyEditBox", {t}); }
  void Track_FillupOthCyBox(int32_t t) override { Log("Track_FillupOthCyBox", {t}); }
  void Track_SetVisStatAndHt(int32_t t) override { Log("Track_SetVisStatAndHt", {t}); }
  void Track_Position() override { Log("Track_Position", {}); }
  void Track_SetNos(bool clear) override { Log("Track_SetNos", {clear}); }
  void Track_FillUp(int32_t t) override { Log("Track_FillUp", {t}); }
  void Track_MoveRow(int32_t a, int32_t b) override { Log("Track_MoveRow", {a, b}); }
  // The name is dropped: the log shows that the call came, but not with which text.
  void ShowTrackName(const std::string&) override { Log("ShowTrackName", {}); }
  void Draw_Selected_Area() override { Log("Draw_Selected_Area", {}); }
  void BackPictureChange() override { Log("BackPictureChange", {}); }
  void Track_ClearAll() override { Log("Track_ClearAll", {}); }
  void DisplayTempo() override { Log("DisplayTempo", {}); }
  void ResetScrollBars() override { Log("ResetScrollBars", {}); }
  void EditCurrentTrackMusicCycle() override { Log("EditCurrentTrackMusicCycle", {}); }
  void TrackSelectAllOrNone(int16_t i) override { Log("TrackSelectAllOrNone", {i}); }
  void ZoomTrackDisplay(int16_t d) override { Log("ZoomTrackDisplay", {d}); }
  void PlayTrackRange() override { Log("PlayTrackRange", {}); }
  void PlayAt_EditRange(int32_t a) override { Log("PlayAt_EditRange", {a}); }
  void PlayAt_Edit(int32_t a, int32_t v) override { Log("PlayAt_Edit", {a, v}); }
  void UpdatePlayPointerEnd() override { Log("UpdatePlayPointerEnd", {}); }
  void SetDisplayColors(BgrColor back, BgrColor line, BgrColor pointer) override {
    Log("SetDisplayColors", {back, line, pointer});
  }
  void ShowLoopState(bool loop_on) override { Log("ShowLoopState", {loop_on}); }
  void ShowPlayState(bool playing) override { Log("ShowPlayState", {playing}); }
  void ValidateControls() override { Log("ValidateControls", {}); }
  void TakeFocus() override { Log("TakeFocus", {}); }
  // Reading the topic is not logged, so shell code may ask for it without changing an expected
  // sequence.
  int32_t HelpContextId() const override { return help_id_; }
  void SetHelpContextId(int32_t Topic) override {
    Log("SetHelpContextId", {Topic});
    // Stored as well as logged, so a later HelpContextId gives back the topic just set.
    help_id_ = Topic;
  }
  void EnableDrawUpdateTimer() override { Log("EnableDrawUpdateTimer", {}); }

 private:
  void Log(const char* name, std::initializer_list<long long> args) {
    log_.push_back(std::string("Arrangement.") + name + Args(args));
  }
  CallLog& log_;
  // The answer of HelpContextId until a topic is set.
  int32_t help_id_ = 310;
};

// All five installed while it lives.
struct RecordingWindows {
  // Must stay the first member. Members are built in the order they are declared and destroyed in
  // reverse, so the log exists for as long as the recorders refer to it.
  CallLog Log;
  RecordingMother Mother{Log};
  RecordingCollection Collection{Log};
  RecordingEffects Effects{Log};
  RecordingCycleEditor CycleEditor{Log};
  RecordingArrangement Arrangement{Log};

  // The addresses of the members are handed out here, so the object must stay where it is: a copy
  // or a moved one would not be the installed one.
  RecordingWindows() {
    InstallMotherWindow(&Mother);
    InstallCollectionChild(&Collection);
    InstallEffectsChild(&Effects);
    InstallCycleEditorChild(&CycleEditor);
    InstallArrangementChild(&Arrangement);
  }
  // Passing null leaves no pointer to the dying recorders behind. Windows installed before this
  // object was built are not put back.
  ~RecordingWindows() {
    InstallMotherWindow(nullptr);
    InstallCollectionChild(nullptr);
    InstallEffectsChild(nullptr);
    InstallCycleEditorChild(nullptr);
    InstallArrangementChild(nullptr);
  }
};

}  // namespace songloom
