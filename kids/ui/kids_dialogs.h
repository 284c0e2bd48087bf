// The dialogs view of the children's engine over the children's boxes: messages, questions and
// text input laid out by the engine's box layout, the tune chooser, the beat chooser and the tune
// editor.
#pragma once

#include <QWidget>

#include "kids/engine/kids_views.h"

namespace totloom {

class KidsPictures;

class KidsDialogs final : public DialogsView {
 public:
  // The boxes open centred on the owner window; the choosers show the window pictures.
  KidsDialogs(QWidget* owner, const KidsPictures& pictures) : owner_(owner), pictures_(pictures) {}

  void ShowMessage(const std::string& message, const std::string& note,
                   const std::string& caption) override;
  int32_t AskYesNo(const std::string& question, const std::string& note,
                   const std::string& caption) override;
  std::string AskText(const std::string& default_text, const std::string& prompt,
                      const std::string& note, const std::string& caption) override;
  bool ChooseBeat(std::string& name) override;
  bool ChooseTune(std::string& name) override;
  TuneEditorResult EditTune(const std::string& caption, bool is_new) override;

 private:
  QWidget* owner_;
  const KidsPictures& pictures_;
};

}  // namespace totloom
