// Window views for tests: every call of the four views goes, in order, into one log as text
// such as "Track_FillUp(3)" (the play pointers with their window: "Collection.UpdatePlayPointer").
// Installs the four while it lives.
#pragma once

#include <string>
#include <vector>

#include "composer/engine/composer_views.h"

using namespace songloom;

// Records the calls made to the composer's windows, so that tests can compare what was called and
// in which order. Constructing it registers four small views, and each view turns a call into text
// and passes it to one shared log that appends to Calls. Because they share that log, the order
// between different windows is kept as well. Tests read Calls directly, or clear it between steps
// to look at one action alone. The views do nothing else, so code that expects a window to change
// the song gets no such effect here.
class RecordingViews {
 public:
  RecordingViews() {
    SetComposerViews({.Main = &main_,
                      .Collection = &collection_,
                      .CycleEditor = &editor_,
                      .Arrangement = &arrangement_});
  }
  // The views are members of this object, so the registered pointers have to be cleared before
  // they dangle.
  ~RecordingViews() { SetComposerViews({}); }
  // A copy's views would still refer to the first object's log, and the registered addresses
  // belong to one object only.
  RecordingViews(const RecordingViews&) = delete;
  RecordingViews& operator=(const RecordingViews&) = delete;

  // The calls whose text starts with prefix.
  std::vector<std::string> CallsOf(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : Calls) {
      // A prefix can match more than one method: "Track_GraphRefresh" also finds
      // "Track_GraphRefreshOneTrack(3)". Adding the opening bracket to the prefix keeps them
      // apart.
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }

  std::vector<std::string> Calls;

 private:
  // The number of arguments fixes the text: "Name", "Name(3)" or "Name(3,5)", with no blank after
  // the comma. Expected strings in tests must match this exactly.
  class Log {
   public:
    explicit Log(std::vector<std::string>& calls) : calls_(calls) {}
    void Add(const std::string& name) { calls_.push_back(name); }
    void Add(const std::string& name, int32_t a) {
      calls_.push_back(name + "(" + std::to_string(a) + ")");
    }
    void Add(const std::string& name, int32_t a, int32_t b) {
      calls_.push_back(name + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }

   private:
    std::vector<std::string>& calls_;
  };

  class Main final : public MainWindowView {
   public:
    explicit Main(Log& log) : log_(log) {}
    void ShowPlayButtonState(int32_t State) override { log_.Add("ShowPlayButtonState", State); }
    void StartPlayPosTimer() override { log_.Add("StartPlayPosTimer"); }
    void ShowDefaultPointer() override { log_.Add("ShowDefaultPointer"); }

   private:
    Log& log_;
  };

  class Collection final : public CollectionWindowView {
   public:
    explicit Collection(Log& log) : log_(log) {}
    void UpdatePlayPointer() override { log_.Add("Collection.UpdatePlayPointer"); }

   private:
    Log& log_;
  };

  class Editor final : public CycleEditorView {
   public:
    explicit Editor(Log& log) : log_(log) {}
    void FillUpForm() override { log_.Add("FillUpForm"); }
    void UpdateMyCaption() override { log_.Add("UpdateMyCaption"); }
    void UpdateWavPlayPointer() override { log_.Add("UpdateWavPlayPointer"); }
    void UpdateTunPlayPointer() override { log_.Add("UpdateTunPlayPointer"); }

   private:
    Log& log_;
  };

  class Arrangement final : public ArrangementView {
   public:
    explicit Arrangement(Log& log) : log_(log) {}
    void UpdatePlayPointer() override { log_.Add("Arrangement.UpdatePlayPointer"); }
    void UpdatePlayPointerHt() override { log_.Add("UpdatePlayPointerHt"); }
    void Track_GraphRefreshOneTrack(int32_t TrackNo) override {
      log_.Add("Track_GraphRefreshOneTrack", TrackNo);
    }
    void Track_GraphRefresh(int32_t First, int32_t Last) override {
      log_.Add("Track_GraphRefresh", First, Last);
    }
    void Track_FillupCurCyEditBox(int32_t TrackNo) override {
      log_.Add("Track_FillupCurCyEditBox", TrackNo);
    }
    void Track_FillupOthCyBox(int32_t TrackNo) override {
      log_.Add("Track_FillupOthCyBox", TrackNo);
    }
    void Track_SetVisStatAndHt(int32_t TrackNo) override {
      log_.Add("Track_SetVisStatAndHt", TrackNo);
    }
    void Track_Position() override { log_.Add("Track_Position"); }
    // The flag is logged as a number, so true reads "Track_SetNos(1)".
    void Track_SetNos(bool ClearRows) override { log_.Add("Track_SetNos", ClearRows ? 1 : 0); }
    void Track_FillUp(int32_t TrackNo) override { log_.Add("Track_FillUp", TrackNo); }
    // The destination comes first: moving row 2 to row 5 reads "Track_MoveRow(5,2)".
    void Track_MoveRow(int32_t To, int32_t From) override { log_.Add("Track_MoveRow", To, From); }
    void ShowTrackName(const std::string& Name) override {
      // The log's other forms take only numbers, so the name is put into the text here, without
      // quotes.
      log_.Add("ShowTrackName(" + Name + ")");
    }

   private:
    Log& log_;
  };

  // The log refers to Calls and the views refer to the log, so Calls, log_ and the views have to
  // stay declared in this order.
  Log log_{Calls};
  Main main_{log_};
  Collection collection_{log_};
  Editor editor_{log_};
  Arrangement arrangement_{log_};
};
