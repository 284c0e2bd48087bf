// The setting every composer window's grab starts from.
#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "composer/skin/image_process_frm.h"
#include "platform/files.h"
#include "tests/common/suite_variable.h"
#include "tests/tools/window_shot/window_shot.h"

ComposerShotSetting::ComposerShotSetting() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  app_ = std::make_unique<QApplication>(argc_, argv_);
  platform::SetMessageSink(&messages_);
  Programs = SuiteVariable("SUITE_BIN_DIR");
  // The settings the windows keep beside their program go to the current folder, a check's own,
  // so that grabs made at the same time never share them.
  platform::SetProgramFolder(std::filesystem::current_path().string());
  songloom::ImageProcessFrm::Load(32, Programs + "/skin");
}

ComposerShotSetting::~ComposerShotSetting() {
  platform::SetMessageSink(nullptr);
}
