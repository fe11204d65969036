/*
 * Draws a path shortened in the middle when it does not fit, while the edit's text stays the whole
 * path. shownText() decides by the focus and the width from TextRect(), and paintEvent() either
 * leaves the drawing to QLineEdit or paints the panel and the shortened text itself.
 */
#include "app/PathEdit.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zendrik {

namespace {

// The edit's own room beside its text within the contents rectangle (as QLineEdit keeps it).
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

}  // namespace

CPathEdit::CPathEdit(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
}

void CPathEdit::setPath(const QString& path) {
  setText(path);
  setToolTip(path);
  // Setting the text leaves the cursor at the end, which would scroll a long path's start out of
  // sight.
  setCursorPosition(0);
}

QRect CPathEdit::TextRect() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  return contents.marginsRemoved(textMargins())
      .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

QString CPathEdit::shownText() const {
  if (hasFocus())
    return text();
  // A text that fits comes back unchanged, which paintEvent() takes as its sign to use the normal
  // drawing.
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextRect().width());
}

void CPathEdit::paintEvent(QPaintEvent* event) {
  const QString shown = shownText();
  if (shown == text()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace zendrik
