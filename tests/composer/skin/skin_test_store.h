// The picture store of the skin tests, loaded from the pictures the build drew.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <QWidget>

#include "composer/skin/image_process_frm.h"
#include "tests/platform/ui/qt_test_app.h"

// The skin folder beside the programs.
std::string TestSkinFolder();
// The process-wide store made anew at a colour depth.
songloom::ImageProcessFrm& LoadTestStore(int32_t bits_per_pixel = 32);

// A shown host window for the controls of one test, with the store loaded.
class SkinHostTest : public ::testing::Test {
 protected:
  void SetUp() override;

  QtTestApp app;
  QWidget host;
};

// A float mouse event sent straight to a widget: a press or release of `button`, or a move with
// `button` held (Qt::NoButton: none).
void SendMouse(QWidget* widget, QEvent::Type type, QPointF position,
               Qt::MouseButton button = Qt::LeftButton);
