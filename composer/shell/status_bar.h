// The main window's status bar `SBar1`: the tip panel "UserGuid" and the arrangement window's
// readouts "BeatTick", "MinSec" and "PlayPos", found by key, each with its own tool tip.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;

namespace songloom {

class StatusBar1 final : public QWidget {
 public:
  explicit StatusBar1(QWidget* parent = nullptr);

  // The panel with the key; nullptr for an unknown key.
  QLabel* Panel(const std::string& key) const;
  void SetPanelText(const std::string& key, const std::string& text);
  // Sizes a readout panel for the longest text it can show: at least its design width, and wide
  // enough for that text with every digit as wide as the font's widest. The tip panel takes the
  // width the others leave.
  void FitPanel(const std::string& key, const std::string& longest_text);

  // The tip for a mouse at x (the bar's own coordinates): each panel's left edge and width read
  // from the bar as it is laid out now.
  std::string TipAt(int x) const;

 protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  struct PanelSpec {
    std::string Key;
    QLabel* Label;
    int DesignWidth;
  };
  std::vector<PanelSpec> panels_;
};

}  // namespace songloom
