#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace zendrik {

// Dialog layouts are given in dialog units, which scale with the dialog's font: a horizontal unit
// is a quarter of the font's average character width (over A-Z and a-z), a vertical unit an
// eighth of its height. The same layout thus fits its texts in any font.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  DialogUnits(int baseWidth, int baseHeight) : m_baseWidth(baseWidth), m_baseHeight(baseHeight) {}

  int baseWidth() const { return m_baseWidth; }
  int baseHeight() const { return m_baseHeight; }

  int X(int units) const { return units * m_baseWidth / 4; }
  int Y(int units) const { return units * m_baseHeight / 8; }
  QRect ToPixels(int x, int y, int width, int height) const;
  QSize ToPixels(int width, int height) const { return QSize(X(width), Y(height)); }

 private:
  int m_baseWidth;
  int m_baseHeight;
};

}  // namespace zendrik
