#pragma once

#include <QDialog>
#include <QSvgRenderer>
#include <QWidget>

#include "operations/CoefficientCheck.h"

namespace zendrik {

// Draws an SVG picture as large as the widget allows, keeping its proportions.
class SvgView : public QWidget {
  Q_OBJECT

 public:
  SvgView(const QByteArray& svg, QWidget* parent = nullptr);
  bool isValid() const { return m_renderer.isValid(); }
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer m_renderer;
};

// The outcome of Check Coefficients: a summary, what Convert would quietly do, a table with a
// row per polynomial pair and the picture of the curves. The table is "checkTable", the
// picture "checkCurves", the summary "checkSummary" and the warnings "checkWarnings".
class CCheckCoefficientsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CCheckCoefficientsDialog(const CoefficientCheck& check, QWidget* parent = nullptr);
};

}  // namespace zendrik
