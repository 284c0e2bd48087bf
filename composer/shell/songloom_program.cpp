// The composer program: the application, its message boxes, the start-up and the event loop.
#include <QApplication>
#include <string>

#include "composer/arrangement/cycle_editor_session.h"
#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/collection/wav_src_frm.h"
#include "composer/cycle_editor/design_pictures.h"
#include "composer/cycle_editor/track_src_loader.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/startup_main.h"
#include "platform/memory_policy.h"
#include "platform/message_sink.h"
#include "platform/ui/message_box_sink.h"

namespace {

// The music-cycle editor as the arrangement window hands it the current track.
class ArrangementEditorSession final : public songloom::CycleEditorSession {
 public:
  explicit ArrangementEditorSession(songloom::TrackSrcLoader& editor) : editor_(editor) {}
  bool Cycle_Modified() const override { return editor_.Cycle_Modified(); }
  void SetCycle_Modified(bool value) override { editor_.SetCycle_Modified(value); }
  bool OkClicked() const override { return editor_.OkClicked(); }
  void ShowModal() override { editor_.ShowModal(); }

 private:
  songloom::TrackSrcLoader& editor_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::KeepFreedMemory();
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("Songloom");
  QApplication::setQuitOnLastWindowClosed(false);
  platform::ui::MessageBoxSink message_boxes;
  platform::SetMessageSink(&message_boxes);

  // The argument text as the system passes it: everything after the program's name.
  std::string arguments;
  for (int i = 1; i < argc; ++i) arguments += (i > 1 ? " " : "") + std::string(argv[i]);

  songloom::SetCollectionMaker([] { return std::make_unique<songloom::WavSrcFrm>(); });
  songloom::TrackSrcLoader cycle_editor(songloom::DesignPictureFolder());
  ArrangementEditorSession editor_session(cycle_editor);
  songloom::SetArrangementMaker([&editor_session] {
    auto window = std::make_unique<songloom::TracksFrm>(songloom::TracksPictureFolder());
    window->SetCycleEditorSession(&editor_session);
    return window;
  });
  if (!songloom::Main(arguments)) return 1;
  const int code = QApplication::exec();
  delete songloom::MainForm();
  platform::SetMessageSink(nullptr);
  return code;
}
