// Measuring each text of a window against the room it is drawn in.
#include "tests/platform/ui/whole_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <memory>
#include <optional>

namespace {

// A control's text and the rectangle, in the control's own coordinates, that drawing it takes.
struct DrawnText {
  QString Text;
  QRect Needed;      // where the text is drawn
  QRect Room;        // where the control lets it be drawn
  bool Fits = true;  // also false for a wrapped text whose lines or words do not fit
};

QRect Aligned(QSize size, const QRect& room, Qt::Alignment alignment) {
  return QStyle::alignedRect(Qt::LeftToRight, alignment, size, room);
}

// A label drawn as this one, but of no set size: a label's size hints grow to its minimum size,
// so a label of fixed size would always seem to hold its text.
std::unique_ptr<QLabel> FreeCopy(const QLabel& label) {
  auto copy = std::make_unique<QLabel>();
  copy->setFont(label.font());
  copy->setTextFormat(label.textFormat());
  copy->setText(label.text());
  copy->setFrameStyle(label.frameStyle());
  copy->setLineWidth(label.lineWidth());
  copy->setMidLineWidth(label.midLineWidth());
  copy->setContentsMargins(label.contentsMargins());
  copy->setMargin(label.margin());
  copy->setIndent(label.indent());
  copy->setAlignment(label.alignment());
  copy->setWordWrap(label.wordWrap());
  return copy;
}

std::optional<DrawnText> LabelText(const QLabel& label) {
  if (label.text().isEmpty()) return std::nullopt;
  const int margin = label.margin();
  const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  const std::unique_ptr<QLabel> free = FreeCopy(label);
  const QSize hint = free->sizeHint();
  const QSize frame = label.size() - label.contentsRect().size() + QSize(2 * margin, 2 * margin);
  DrawnText drawn{.Text = label.text(), .Room = room};
  if (label.wordWrap()) {
    // A wrapped text breaks only between words: each word must fit across, the lines down.
    const QFontMetrics metrics(label.font());
    for (const QString& word : label.text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
      if (metrics.horizontalAdvance(word) > room.width()) drawn.Fits = false;
    }
    const int height = free->heightForWidth(label.width()) - frame.height();
    drawn.Needed = Aligned(QSize(room.width(), height), room, label.alignment());
    if (height > room.height()) drawn.Fits = false;
    return drawn;
  }
  drawn.Needed = Aligned(hint - frame, room, label.alignment());
  drawn.Fits = room.contains(drawn.Needed);
  return drawn;
}

std::optional<DrawnText> ButtonText(const QAbstractButton& button) {
  if (button.text().isEmpty()) return std::nullopt;
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  Qt::Alignment alignment = Qt::AlignCenter;
  if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
    element = QStyle::SE_CheckBoxContents;
    alignment = Qt::AlignLeft | Qt::AlignVCenter;
  } else if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
    element = QStyle::SE_RadioButtonContents;
    alignment = Qt::AlignLeft | Qt::AlignVCenter;
  }
  const QRect room = button.style()->subElementRect(element, &option, &button);
  const QSize size = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
  DrawnText drawn{.Text = button.text(), .Needed = Aligned(size, room, alignment), .Room = room};
  drawn.Fits = room.contains(drawn.Needed);
  return drawn;
}

std::optional<DrawnText> GroupBoxTitle(const QGroupBox& box) {
  if (box.title().isEmpty()) return std::nullopt;
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.subControls = QStyle::SC_GroupBoxLabel;
  option.textAlignment = box.alignment();
  const QRect label =
      box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  const QSize size = box.fontMetrics().size(Qt::TextShowMnemonic, box.title());
  DrawnText drawn{.Text = box.title(), .Needed = QRect(label.topLeft(), size), .Room = box.rect()};
  drawn.Fits = box.rect().contains(drawn.Needed);
  return drawn;
}

std::optional<DrawnText> TextBoxText(const QLineEdit& edit) {
  // The text box scrolls a long text; its text must still show whole in height.
  const QSize needed = edit.minimumSizeHint();
  DrawnText drawn{.Text = edit.text(),
                  .Needed = QRect(QPoint(0, 0), QSize(1, needed.height())),
                  .Room = edit.rect()};
  drawn.Fits = needed.height() <= edit.height();
  return drawn;
}

std::optional<DrawnText> TextOf(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return LabelText(*label);
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
    return ButtonText(*button);
  if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) return GroupBoxTitle(*box);
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return TextBoxText(*edit);
  return std::nullopt;
}

// Where a one-line text's glyphs lie inside the line it takes: a control over the line's empty
// top or bottom covers nothing of it.
QRect Glyphs(const DrawnText& drawn, const QFont& font, bool wrapped) {
  if (wrapped || drawn.Text.contains('\n')) return drawn.Needed;
  const QFontMetrics metrics(font);
  const QRect ink = metrics.tightBoundingRect(QString(drawn.Text).remove('&'));
  const int baseline = drawn.Needed.top() + metrics.ascent();
  return QRect(drawn.Needed.left(), baseline + ink.top(), drawn.Needed.width(), ink.height());
}

// The first widget up to the window that clips the text (rect in widget's coordinates), or a
// control stacked above the widget or one of its parents that covers it; empty when none.
QString WhatCuts(const QWidget& widget, const QWidget& window, const QRect& text) {
  const QWidget* level = &widget;
  QRect rect = text;
  while (level != &window && level->parentWidget() != nullptr) {
    const QWidget* parent = level->parentWidget();
    const QRect in_parent = rect.translated(level->pos());
    if (!parent->rect().contains(in_parent)) return "runs out of " + parent->objectName();
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(level) + 1; i < siblings.size(); ++i) {
      const auto* above = qobject_cast<const QWidget*>(siblings[i]);
      if (above == nullptr || !above->isVisibleTo(&window) || above->isWindow()) continue;
      if (above->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
      if (above->geometry().intersects(in_parent)) return "lies under " + above->objectName();
    }
    rect = in_parent;
    level = parent;
  }
  return {};
}

std::string NameOf(const QWidget& widget) {
  return widget.objectName().isEmpty() ? std::string(widget.metaObject()->className())
                                       : widget.objectName().toStdString();
}

// An unnamed part is named after the nearest named control it belongs to: "TrackSNoLbl/QLabel".
std::string PathOf(const QWidget& widget, const QWidget& window) {
  std::string path = NameOf(widget);
  for (const QWidget* up = widget.parentWidget();
       widget.objectName().isEmpty() && up != nullptr && up != &window; up = up->parentWidget()) {
    if (!up->objectName().isEmpty()) return up->objectName().toStdString() + "/" + path;
  }
  return path;
}

// An exempt control exempts its parts too.
bool Exempt(const QWidget& widget, const QWidget& window, const WholeTextRules& rules) {
  for (const QWidget* up = &widget; up != nullptr && up != &window; up = up->parentWidget()) {
    if (rules.Exempt.contains(up->objectName())) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> CutTexts(const QWidget& window, const WholeTextRules& rules) {
  std::vector<std::string> cut;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&window) || Exempt(*widget, window, rules)) continue;
    const std::optional<DrawnText> drawn = TextOf(*widget);
    if (!drawn) continue;
    const auto* label = qobject_cast<const QLabel*>(widget);
    const bool wrapped = label != nullptr && label->wordWrap();
    const std::string where =
        NameOf(window) + "." + PathOf(*widget, window) + " \"" + drawn->Text.toStdString() + "\" ";
    if (!drawn->Fits) {
      cut.push_back(where + "does not fit its " + std::to_string(drawn->Room.width()) + "x" +
                    std::to_string(drawn->Room.height()) + " (needs " +
                    std::to_string(drawn->Needed.width()) + "x" +
                    std::to_string(drawn->Needed.height()) + ")");
    } else if (const QString cutter =
                   WhatCuts(*widget, window, Glyphs(*drawn, widget->font(), wrapped));
               !cutter.isEmpty()) {
      cut.push_back(where + cutter.toStdString());
    }
    if (!rules.Family.isEmpty() && QFontInfo(widget->font()).family() != rules.Family) {
      cut.push_back(where + "is drawn in " + QFontInfo(widget->font()).family().toStdString());
    }
  }
  return cut;
}
