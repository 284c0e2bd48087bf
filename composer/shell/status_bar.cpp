// The main window's status bar.
#include "composer/shell/status_bar.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>

#include "composer/shell/shell_routines.h"

namespace songloom {

namespace {

struct PanelDesign {
  const char* Key;
  int Width;  // pixels at design
  int MinWidth;
  const char* Text;
  const char* ToolTip;
};

const PanelDesign kPanels[] = {
    {.Key = "UserGuid",
     .Width = 507,
     .MinWidth = 67,
     .Text = "When you move the mouse over any item, you can read about that item here",
     .ToolTip = "Move the mouse over any item and read here"},
    {.Key = "BeatTick",
     .Width = 81,
     .MinWidth = 67,
     .Text = "00:00, (0000)",
     .ToolTip = "Beat:Tick, (Abs Ticks)"},
    {.Key = "MinSec", .Width = 37, .MinWidth = 33, .Text = "00.00", .ToolTip = "Min:Sec"},
    {.Key = "PlayPos",
     .Width = 74,
     .MinWidth = 67,
     .Text = "00:00/00,00",
     .ToolTip = "Play pos. / Vol., Pan"},
};

}  // namespace

StatusBar1::StatusBar1(QWidget* parent) : QWidget(parent) {
  setObjectName("SBar1");
  QFont font("Tahoma");
  font.setPointSizeF(8.25);
  font.setBold(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  for (const PanelDesign& design : kPanels) {
    auto* label = new QLabel(design.Text, this);
    label->setObjectName(design.Key);
    label->setFont(font);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setToolTip(design.ToolTip);
    label->setMinimumWidth(design.MinWidth);
    // The bar answers for its panels: their mouse moves give the bar's tips.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool tip_panel = panels_.empty();
    if (tip_panel) {
      label->resize(design.Width, label->height());
      layout->addWidget(label, 1);
    } else {
      // The design width, or the width the design text needs in the bar's font.
      label->setFixedWidth(std::max(design.Width, label->sizeHint().width()));
      layout->addWidget(label);
    }
    panels_.push_back({design.Key, label});
  }
  layout->addStretch(0);
  setMouseTracking(true);
}

QLabel* StatusBar1::Panel(const std::string& key) const {
  for (const PanelSpec& panel : panels_) {
    if (panel.Key == key) return panel.Label;
  }
  return nullptr;
}

void StatusBar1::SetPanelText(const std::string& key, const std::string& text) {
  if (QLabel* panel = Panel(key)) panel->setText(QString::fromStdString(text));
}

std::string StatusBar1::TipAt(int x) const {
  if (x < Panel("BeatTick")->x()) {
    return "When you move the mouse over any item, you can read about that item here";
  }
  if (x < Panel("MinSec")->x()) return "Shows mouse position ticks on the track";
  if (x < Panel("PlayPos")->x()) return "Shows mouse position time on the track";
  if (x < Panel("PlayPos")->x() + Panel("PlayPos")->width()) {
    return "Shows play position parameters of blocks on track";
  }
  return "";
}

bool StatusBar1::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    for (const PanelSpec& panel : panels_) {
      if (panel.Label->geometry().contains(help->pos())) {
        QToolTip::showText(help->globalPos(), panel.Label->toolTip(), this);
        return true;
      }
    }
    QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void StatusBar1::mouseMoveEvent(QMouseEvent* event) {
  StatusBar_ShowTip(TipAt(static_cast<int>(event->position().x())));
}

}  // namespace songloom
