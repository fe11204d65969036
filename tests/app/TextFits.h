#pragma once

// The clipping check of the dialogs' layout tests.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace zendrik::testing {

// No text is cut off: labels hold their whole text (wrapped where the box has room for more
// lines) and buttons their caption.
inline void ExpectEveryTextFits(const QWidget& dialog) {
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->text().isEmpty())
      continue;
    SCOPED_TRACE(label->text().toStdString());
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                           Qt::TextWordWrap, label->text());
    EXPECT_LE(needed.width(), label->width());
    EXPECT_LE(needed.height(), label->height());
  }
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
  }
}

}  // namespace zendrik::testing
