#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTimer>

#include "operations/CoefficientMaker.h"

namespace zendrik {

// Draws one SVG picture as large as the widget allows, keeping its proportions; nothing when it
// has none.
class FitPlotView : public QWidget {
  Q_OBJECT

 public:
  explicit FitPlotView(QWidget* parent = nullptr);
  void setSvg(const QByteArray& svg);
  const QByteArray& svg() const { return m_svg; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QByteArray m_svg;
  QSvgRenderer m_renderer;
};

// Make Coefficients on Qt widgets, over the operations' CoefficientMaker: the inputs of the fit,
// the table of points (typed, or pasted from a spreadsheet with Ctrl+V), a cell or input that is
// not whole marked with its reason, the rows of the fit with each point's residual, and beside
// them the plot of the pair chosen in the rows, as `zendrik-cli fit --svg` draws it. The fit
// runs as soon as the inputs change. "Save..." writes the file and closes the window; Escape and
// the close box close it without writing. The window is resizable and fits the screen.
//
// Object names, for tests: "fitStandard", "fitRanges", "fitPairType", "fitDegree",
// "fitTolerance", "fitForwardTolerance", "fitPointForm", "fitPoints", "fitStatus", "fitNote",
// "fitResults", "fitPlot", "fitSave".
class CMakeCoefficientsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CMakeCoefficientsDialog(CoefficientMaker& maker, QWidget* parent = nullptr);

  // Puts text into the points table from its current cell on, as Ctrl+V does with the
  // clipboard's text.
  void PasteIntoTable(const QString& text);

 public slots:
  void OnSave();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildInputs();
  QTableWidget* BuildPointsTable();
  QTableWidget* BuildResultsTable();
  // The fit is run once the current round of changes is done, so that a paste of many cells
  // fits once.
  void ScheduleFit();
  void RunFit();
  // The maker's rows into the table, with one empty row at the end to type into.
  void ShowRows();
  void ShowOutcome();
  void ShowPlot(int row);
  void OnCellChanged(QTableWidgetItem* item);
  // Makes the font smaller until the window fits the screen's free area, as the main dialog does.
  void FitScreen();

  CoefficientMaker& m_maker;
  QComboBox* m_standard = nullptr;
  QLineEdit* m_ranges = nullptr;
  QComboBox* m_pairType = nullptr;
  QComboBox* m_degree = nullptr;
  QLineEdit* m_tolerance = nullptr;
  QLineEdit* m_forwardTolerance = nullptr;
  QComboBox* m_pointForm = nullptr;
  QTableWidget* m_points = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_note = nullptr;
  QTableWidget* m_results = nullptr;
  FitPlotView* m_plot = nullptr;
  QPushButton* m_save = nullptr;
  QTimer m_fitTimer;
  bool m_showing = false;  // the window is filling the table: its changes are not the user's
};

}  // namespace zendrik
