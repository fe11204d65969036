/*
 * Derives a dialog unit's two base sizes from a font and converts rectangles from units to pixels.
 */
#include "app/DialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace zendrik {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAlphabetLength = 52;

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int advance = metrics.horizontalAdvance(QString::fromLatin1(kAlphabet));
  // Half the divisor is added first: an advance of 390 gives 416 / 52 = 8, not 7.
  m_baseWidth = (advance + kAlphabetLength / 2) / kAlphabetLength;  // rounded average
  m_baseHeight = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
  return QRect(X(x), Y(y), X(width), Y(height));
}

}  // namespace zendrik
