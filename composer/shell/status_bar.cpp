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

// Builds the status bar from a table of panels and answers the mouse for all of them. The labels
// let mouse events through, so the bar itself finds the panel under the pointer from the laid-out
// positions, for tool tips in event and for status tips in mouseMoveEvent. The first table entry
// is the tip panel, which stretches; the others are readouts whose fixed widths come from
// FitPanel.
struct PanelDesign {
  const char* Key;
  int Width;  // pixels at design
  int MinWidth;
  const char* Text;
  const char* ToolTip;
};

// The order is the order on screen. The tip panel must stay first, as the constructor and FitPanel
// know it by position, and the readouts must keep their sequence, as TipAt compares x with their
// left edges in turn.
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

// The text with every digit made the font's widest one: a readout's digits change as it runs.
QString WidestDigits(QString text, const QFontMetrics& metrics) {
  // A tie keeps the earlier digit. If 8 is the widest, "00:00, (0000)" is measured as "88:88,
  // (8888)", so the panel does not need to grow while the numbers run.
  QChar widest = '0';
  for (const QChar digit : QString("123456789")) {
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
  }
  for (QChar& c : text) {
    if (c.isDigit()) c = widest;
  }
  return text;
}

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
    // The list is still empty only in the first round, which marks the tip panel.
    const bool tip_panel = panels_.empty();
    layout->addWidget(label, tip_panel ? 1 : 0);
    // The panel is listed before FitPanel is called, because FitPanel looks it up in this list.
    panels_.push_back({.Key = design.Key, .Label = label, .DesignWidth = design.Width});
    if (tip_panel) {
      label->resize(design.Width, label->height());
    } else {
      FitPanel(design.Key, design.Text);
    }
  }
  layout->addStretch(0);
  // Without tracking, Qt reports moves only while a mouse button is held, and the tips would not
  // follow the pointer.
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

// The label briefly holds the longest text so that it can measure itself, then gets its shown text
// back. With a design width of 81, a need of 90 gives 90 and a need of 70 gives 81. An unknown
// key, or the tip panel's, changes nothing.
void StatusBar1::FitPanel(const std::string& key, const std::string& longest_text) {
  // The tip panel, the first, takes the width the readouts leave.
  for (std::size_t i = 1; i < panels_.size(); ++i) {
    if (panels_[i].Key != key) continue;
    QLabel* label = panels_[i].Label;
    // The label's own measure of the text, with its frame and indent; its size hint never falls
    // below its minimum width.
    label->setMinimumWidth(0);
    const QString shown = label->text();
    label->setText(WidestDigits(QString::fromStdString(longest_text), QFontMetrics(label->font())));
    const int needed = label->sizeHint().width();
    label->setText(shown);
    label->setFixedWidth(std::max(panels_[i].DesignWidth, needed));
  }
}

// Each test relies on the ones before it having failed, so the gap after a panel counts as part of
// that panel. The three readout keys must exist in the table, as their labels are used without a
// null test.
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

// A request over a gap or margin hides a tip still on show. The true result ends the handling here
// in both cases.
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
