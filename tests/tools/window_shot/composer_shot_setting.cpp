// The setting every composer window's grab starts from.
#include <QApplication>
#include <cstdlib>

#include "composer/skin/image_process_frm.h"
#include "tests/common/suite_variable.h"
#include "tests/tools/window_shot/window_shot.h"

ComposerShotSetting::ComposerShotSetting() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  app_ = std::make_unique<QApplication>(argc_, argv_);
  platform::SetMessageSink(&messages_);
  Programs = SuiteVariable("SUITE_BIN_DIR");
  songloom::ImageProcessFrm::Load(32, Programs + "/skin");
}

ComposerShotSetting::~ComposerShotSetting() {
  platform::SetMessageSink(nullptr);
}
