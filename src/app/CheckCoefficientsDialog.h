#pragma once

#include <QDialog>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QWidget>

#include "operations/CoefficientCheck.h"
#include "operations/DialogServices.h"

namespace zendrik {

// Draws an SVG picture never smaller than its natural size, at which its 12-pixel text is
// legible, and larger as far as the room given allows, keeping its proportions. In a scroll area
// that is smaller than the picture, it scrolls instead of shrinking.
class SvgView : public QWidget {
  Q_OBJECT

 public:
  explicit SvgView(QWidget* parent = nullptr);
  void setSvg(const QByteArray& svg);
  bool isValid() const { return m_renderer.isValid(); }
  const QByteArray& svg() const { return m_svg; }
  // The drawn size over the natural size: 1 or more.
  double scale() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QByteArray m_svg;
  QSvgRenderer m_renderer;
};

// The outcome of Check Coefficients: a summary, what Convert would quietly do, a table with a
// row per polynomial pair (a failing one marked by its text and its colour) and the plot of the
// pair chosen in the table, one at a time. The window can be resized; it opens with the focus in
// the table, on the first failing pair. "Save Report..." writes everything it shows as SVG or
// PDF. The table is "checkTable", the plot "checkCurves" in the scroll area "checkPlotArea",
// the summary "checkSummary" and the warnings "checkWarnings".
class CCheckCoefficientsDialog : public QDialog {
  Q_OBJECT

 public:
  CCheckCoefficientsDialog(const CoefficientCheck& check, DialogServices& services,
                           QWidget* parent = nullptr);

  // The pair whose plot is shown (from 0).
  int shownPair() const { return m_table->currentRow(); }

 public slots:
  void OnSaveReport();

 private:
  void ShowPair(int row);

  CoefficientCheck m_check;
  DialogServices& m_services;
  QTableWidget* m_table = nullptr;
  SvgView* m_plot = nullptr;
};

// The report as a PDF document of one page, the size of the picture.
QByteArray PdfFromSvg(const QByteArray& svg, const QString& title);

}  // namespace zendrik
