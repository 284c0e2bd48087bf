// The effect-set editor's grab: a new set with one effect of each kind, all in view.
#include <QApplication>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>

#include "composer/effects/edit_eff_frm.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "tests/tools/window_shot/window_shot.h"

using namespace songloom;
using namespace platform;

// Fills the effect-set editor, adds an echo, a wow and a reverse effect in that order, and saves
// its picture as a PNG. Wrong usage gives 2 and a failed save 1.
int EffectsShot(const std::string& what, const ShotArgs& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: window_shot %s OUT.png\n", what.c_str());
    return 2;
  }
  const ComposerShotSetting setting;
  std::remove(AppIniPath().c_str());

  EditEffFrm editor;
  editor.EffectForWhichOne = 2;
  editor.FillUpForm();
  for (int16_t kind : {EffectKind_Echo, EffectKind_Wow, EffectKind_Reverse}) {
    editor.Effect_Add(kind);
  }
  // Only the height changes, giving the three effects room in one picture.
  editor.resize(editor.width(), 1100);
  editor.show();
  // Back to the top, wherever adding the effects left the scroll position.
  editor.VScroll1->setValue(0);
  if (!editor.grab().save(QString::fromStdString(args[0]), "PNG")) {
    std::fprintf(stderr, "window_shot: cannot write %s\n", args[0].c_str());
    return 1;
  }
  return 0;
}
