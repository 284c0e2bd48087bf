// The options dialog: loop play and its delay, what opens at start-up, the sound driver, the
// output format, the waveform colours and the user-guide level. Nothing is kept before OK,
// except what the sound-driver buttons and the guide example do at once.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "composer/engine/wave_colors.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace songloom {

class OptionsFrm final : public QDialog {
 public:
  explicit OptionsFrm(QWidget* parent = nullptr);

  // OK: commits every option, writes what changed and, when the output format changed, has
  // every track rendered again in it.
  void UpdateEditings();
  // Reports the DirectX version in a message box.
  static void DirectX7CheckAndInfo();

  // The loop delay box's check: a delay outside 0 to 10 seconds shows "0.5" again.
  void CheckLoopDelay();

  QTabBar* TabStrip1;
  std::array<QFrame*, 5> TabFrame{};  // pages 1 to 4
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  QComboBox* StartUp_Cmb;
  QGroupBox* Frame1;
  std::array<QPushButton*, 3> SoundDriverBtn{};  // 0 "Put Off", 1 "Put On", 2 "Check DirectX7"
  std::array<QLabel*, 3> DSoundOnImg{};          // 0 red, 1 green, 2 grey
  QLineEdit* LoopDely_Txt;
  QCheckBox* LoopPlay_Chk;

  QComboBox* Sample_Size_Option;
  std::array<QRadioButton*, 17> Bit_Option{};     // by bit count: 8 and 16
  std::array<QRadioButton*, 3> Channal_Option{};  // by channel count: 1 and 2

  QListWidget* ColorNmLst;
  QPushButton* ColorBtn;
  std::array<QPushButton*, 3> ColorPresetBtn{};  // 0 "Default all", 1 "Default", 2 "Current"

  std::array<QRadioButton*, 3> Guide_Option{};  // 0 experienced, 1 normal, 2 new user
  QLabel* GuideImg;

  // The colours being edited, in the colour list's order.
  std::array<BgrColor, kWaveColorCount> WorkColors{};

 private:
  void BuildGeneralPage(QFrame* page);
  void BuildFormatPage(QFrame* page);
  void BuildColorPage(QFrame* page);
  void BuildGuidePage(QFrame* page);
  void LoadForm();
  void ShowPage(int index);
  void LoadWorkColors();
  void ApplyWorkColors();
  void ShowSoundDriverStatus();
  void SwitchSoundDriver(bool on);
  void ShowChosenColor();
  void ColorBtn_Click();
  void ColorPresetBtn_Click(int index);
  void GuideImg_Click();

  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace songloom
