// Breaking long texts into lines of a width.
#include "platform/ui/text_wrap.h"

#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace platform::ui {

QString WrapToWidth(const QString& text, const QFont& font, int width) {
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList pieces;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      pieces.append(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    // A paragraph that fits stays as it was; the blanks a break falls on are dropped.
    if (pieces.size() <= 1) {
      lines.append(paragraph);
      continue;
    }
    for (QString piece : pieces) {
      while (piece.endsWith(' ')) piece.chop(1);
      lines.append(piece);
    }
  }
  return lines.join('\n');
}

}  // namespace platform::ui
