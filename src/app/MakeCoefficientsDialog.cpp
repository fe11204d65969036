/*
 * Lets the user enter calibration points and fit settings, shows the resulting fits with their
 * plot, and saves one. Edits are written straight into the CoefficientMaker's inputs, rows and
 * point form, and then schedule a fit on a timer. RunFit evaluates the maker, and ShowOutcome
 * copies its outcome back into the tables, labels and plot. Because the points table is both input
 * and output, m_showing marks the dialog's own writes to it so that they are not taken for typing.
 */
#include "app/MakeCoefficientsDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "app/AppIdentity.h"
#include "operations/Messages.h"
#include "operations/PlotSvg.h"

namespace zendrik {

namespace {

constexpr char kTitle[] = "Make Coefficients - ";
constexpr char kStandards[] = "BEJKNRST";
constexpr char kPointsHint[] =
    "Points of the calibration, typed or pasted from a spreadsheet (Ctrl+V); none for the "
    "standard function itself:";
constexpr char kRangesHint[] = "LOW:HIGH, several with blanks between: -200:0 0:500";
constexpr char kSaveText[] = "&Save...";

// A cell or input that is not whole: dark red on light red, the reason as its tooltip.
const QColor kProblemText(160, 0, 0);
const QColor kProblemGround(255, 228, 228);
// The free area's share that the window takes when its content wants more.
constexpr double kMostOfTheScreen = 0.9;
// Room for the window's frame, which the free area must hold too.
constexpr QSize kFrameAllowance(16, 48);
constexpr double kShrinkStep = 0.25;
// Measured in device pixels, so a high-density screen may go to a smaller font than an ordinary
// one.
constexpr double kSmallestReadablePixels = 10.0;

// The points table holds the temperature in column 0, the value in column 1 and read-only
// residuals from column 2 on.
constexpr int kValueColumn = 1;
constexpr int kResidualColumns = 2;

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text) {
  return text.toUtf8().toStdString();
}

// Puts the unit in parentheses, as in "name (mV):"; an empty unit gives just "name:".
QString Label(const char* input, const char* unit) {
  return Q(input) + (unit[0] != '\0' ? QStringLiteral(" (") + Q(unit) + QLatin1Char(')') : "") +
         QLatin1Char(':');
}

// Marks the widget as faulty, or clears the mark when the reason is empty. The palette starts from
// the parent's and not from the widget's own, which may still hold the colours of an earlier mark.
void MarkProblem(QWidget* widget, const QString& reason) {
  QPalette palette = widget->parentWidget() != nullptr ? widget->parentWidget()->palette()
                                                       : QApplication::palette();
  if (!reason.isEmpty()) {
    palette.setColor(QPalette::Base, kProblemGround);
    palette.setColor(QPalette::Text, kProblemText);
  }
  widget->setPalette(palette);
  widget->setToolTip(reason);
}

QTableWidgetItem* ReadOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

FitPlotView::FitPlotView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(160, 130);
}

// Empty data blanks the view: paintEvent draws nothing then.
void FitPlotView::setSvg(const QByteArray& svg) {
  m_svg = svg;
  m_renderer.load(svg);
  update();
}

QSize FitPlotView::sizeHint() const {
  return m_renderer.isValid() ? m_renderer.defaultSize() : QSize(520, 456);
}

void FitPlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_svg.isEmpty() || !m_renderer.isValid())
    return;
  // The largest size that keeps the figure's proportions, centred across and aligned to the top. A
  // 520 by 456 figure in a view of 1040 by 456 keeps its size and starts at x = 260.
  const QSize fitted = m_renderer.defaultSize().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, 0), fitted);
  m_renderer.render(&painter, QRectF(target));
}

CMakeCoefficientsDialog::CMakeCoefficientsDialog(CoefficientMaker& maker, QWidget* parent)
    : QDialog(parent), m_maker(maker) {
  setWindowTitle(Q(kTitle) + ApplicationTitle());
  setSizeGripEnabled(true);

  auto* left = new QVBoxLayout;
  // Has to come before BuildPointsTable, which takes its second heading from m_pointForm.
  left->addWidget(BuildInputs());
  auto* pointsLabel = new QLabel(Q(kPointsHint), this);
  pointsLabel->setWordWrap(true);
  left->addWidget(pointsLabel);
  left->addWidget(BuildPointsTable(), 3);
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("fitStatus"));
  m_status->setTextFormat(Qt::PlainText);
  m_status->setWordWrap(true);
  left->addWidget(m_status);
  m_note = new QLabel(this);
  m_note->setObjectName(QStringLiteral("fitNote"));
  m_note->setTextFormat(Qt::PlainText);
  m_note->setWordWrap(true);
  left->addWidget(m_note);
  left->addWidget(BuildResultsTable(), 2);

  m_plot = new FitPlotView(this);
  m_plot->setObjectName(QStringLiteral("fitPlot"));
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 2);
  columns->addWidget(m_plot, 3);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  m_save = buttons->addButton(Q(kSaveText), QDialogButtonBox::ActionRole);
  m_save->setObjectName(QStringLiteral("fitSave"));
  // With auto-default on, Enter in one of the edits could press Save or Close.
  m_save->setAutoDefault(false);
  buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
  connect(m_save, &QPushButton::clicked, this, &CMakeCoefficientsDialog::OnSave);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);

  m_fitTimer.setSingleShot(true);
  // A zero interval fires once control is back in the event loop, so several changes made in one
  // go lead to a single fit.
  m_fitTimer.setInterval(0);
  connect(&m_fitTimer, &QTimer::timeout, this, &CMakeCoefficientsDialog::RunFit);

  // The order matters: ShowOutcome fills only rows that ShowRows has made, and FitScreen has to
  // measure the window with its contents in place.
  ShowRows();
  RunFit();
  FitScreen();
  m_points->setFocus(Qt::OtherFocusReason);
  m_points->setCurrentCell(0, 0);
}

QWidget* CMakeCoefficientsDialog::BuildInputs() {
  auto* inputs = new QWidget(this);
  auto* grid = new QGridLayout(inputs);
  grid->setContentsMargins(0, 0, 0, 0);
  // Two labelled fields a row; the ranges have a row of their own.
  const auto place = [&](int row, int column, const QString& label, QWidget* field, int span = 1) {
    auto* text = new QLabel(label, inputs);
    text->setBuddy(field);
    grid->addWidget(text, row, column * 2);
    // Each labelled field takes two grid columns, so column 1 here means grid columns 2 and 3. A
    // span of 2 makes the field 2 * 2 - 1 = 3 columns wide, up to the right edge of the second
    // pair.
    grid->addWidget(field, row, column * 2 + 1, 1, span * 2 - 1);
  };
  // A reference to the maker's live inputs. Each field below gets its initial value before its
  // signal is connected, so filling the form neither writes to the inputs nor schedules a fit.
  const FitSettings& given = m_maker.inputs;

  m_standard = new QComboBox(inputs);
  m_standard->setObjectName(QStringLiteral("fitStandard"));
  for (const char letter : std::string_view(kStandards))
    m_standard->addItem(QString(QLatin1Char(letter)));
  // findText is case-sensitive by default, so " k" is trimmed and raised to "K" before the search.
  const int standard = m_standard->findText(Q(given.standard).trimmed().toUpper());
  if (standard >= 0) {
    m_standard->setCurrentIndex(standard);
  } else {
    m_standard->setEditable(true);  // a remembered value it cannot offer is shown as it is
    m_standard->setEditText(Q(given.standard));
  }
  connect(m_standard, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    m_maker.inputs.standard = S(text);
    ScheduleFit();
  });
  place(0, 0, Label(messages::kStandardInput, ""), m_standard);

  m_ranges = new QLineEdit(Q(given.ranges), inputs);
  m_ranges->setObjectName(QStringLiteral("fitRanges"));
  m_ranges->setPlaceholderText(Q(kRangesHint));
  connect(m_ranges, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_maker.inputs.ranges = S(text);
    ScheduleFit();
  });
  place(1, 0, Label(messages::kRangesInput, messages::kDegrees), m_ranges, 2);

  m_pairType = new QComboBox(inputs);
  m_pairType->setObjectName(QStringLiteral("fitPairType"));
  m_pairType->setEditable(true);
  // Typed text is used as it stands but does not become an entry of the list.
  m_pairType->setInsertPolicy(QComboBox::NoInsert);
  for (const PairTypeOffer& offer : m_maker.offers())
    m_pairType->addItem(Q(OfferText(offer)));
  m_pairType->setEditText(Q(given.pairType));
  // This signal covers both typing and picking an offer, since a pick changes the edit text too.
  connect(m_pairType, &QComboBox::editTextChanged, this, [this](const QString& text) {
    m_maker.inputs.pairType = S(text);
    ScheduleFit();
  });
  place(0, 1, Label(messages::kPairTypeInput, ""), m_pairType);

  m_degree = new QComboBox(inputs);
  m_degree->setObjectName(QStringLiteral("fitDegree"));
  for (const std::string& degree : DegreeChoices())
    m_degree->addItem(Q(degree));
  m_degree->setCurrentIndex(given.degree.empty() ? 0 : m_degree->findText(Q(given.degree)));
  connect(m_degree, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The first entry, like no selection at all, is stored as an empty degree; the line that sets
    // the initial index does the reverse.
    m_maker.inputs.degree = index <= 0 ? std::string() : S(m_degree->itemText(index));
    ScheduleFit();
  });
  place(2, 0, Label(messages::kDegreeInput, ""), m_degree);

  m_tolerance = new QLineEdit(Q(given.tolerance), inputs);
  m_tolerance->setObjectName(QStringLiteral("fitTolerance"));
  connect(m_tolerance, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_maker.inputs.tolerance = S(text);
    ScheduleFit();
  });
  place(3, 0, Label(messages::kToleranceInput, messages::kDegrees), m_tolerance);

  m_forwardTolerance = new QLineEdit(Q(given.forwardTolerance), inputs);
  m_forwardTolerance->setObjectName(QStringLiteral("fitForwardTolerance"));
  connect(m_forwardTolerance, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_maker.inputs.forwardTolerance = S(text);
    ScheduleFit();
  });
  place(3, 1, Label(messages::kForwardToleranceInput, "mV"), m_forwardTolerance);

  m_pointForm = new QComboBox(inputs);
  m_pointForm->setObjectName(QStringLiteral("fitPointForm"));
  m_pointForm->addItem(Q(messages::kEmfColumn));
  m_pointForm->addItem(Q(messages::kErrorColumn));
  // The indexes follow the order of the two addItem calls above: 0 is kEmf, 1 is kError. The
  // handler below relies on the same order.
  m_pointForm->setCurrentIndex(m_maker.pointForm == PointForm::kError ? 1 : 0);
  connect(m_pointForm, &QComboBox::currentIndexChanged, this, [this](int index) {
    m_maker.pointForm = index == 1 ? PointForm::kError : PointForm::kEmf;
    m_points->setHorizontalHeaderItem(kValueColumn,
                                      new QTableWidgetItem(m_pointForm->itemText(index)));
    ScheduleFit();
  });
  place(2, 1, QStringLiteral("Points give:"), m_pointForm);
  for (const int field : {1, 3})
    grid->setColumnStretch(field, 1);
  return inputs;
}

QTableWidget* CMakeCoefficientsDialog::BuildPointsTable() {
  m_points = new QTableWidget(0, 4, this);
  m_points->setObjectName(QStringLiteral("fitPoints"));
  m_points->setHorizontalHeaderLabels({Q(messages::kTemperatureColumn), m_pointForm->currentText(),
                                       Q(messages::kResidualMillivoltsColumn),
                                       Q(messages::kResidualDegreesColumn)});
  m_points->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The filter catches the paste key before the table sees it.
  m_points->installEventFilter(this);
  connect(m_points, &QTableWidget::itemChanged, this, &CMakeCoefficientsDialog::OnCellChanged);
  return m_points;
}

QTableWidget* CMakeCoefficientsDialog::BuildResultsTable() {
  QStringList headings;
  for (const char* heading : messages::kFitColumns)
    headings.append(Q(heading));
  m_results = new QTableWidget(0, static_cast<int>(headings.size()), this);
  m_results->setObjectName(QStringLiteral("fitResults"));
  m_results->setHorizontalHeaderLabels(headings);
  m_results->verticalHeader()->hide();
  m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_results->setSelectionMode(QAbstractItemView::SingleSelection);
  m_results->horizontalHeader()->setStretchLastSection(true);
  // The row is -1 when no cell is current, which makes ShowPlot clear the plot.
  connect(m_results, &QTableWidget::currentCellChanged, this, [this](int row) { ShowPlot(row); });
  return m_results;
}

void CMakeCoefficientsDialog::ScheduleFit() {
  // Starting a timer that is already running restarts it, so at most one fit is pending.
  m_fitTimer.start();
}

void CMakeCoefficientsDialog::RunFit() {
  // This run covers every change so far, so a fit still pending would only repeat it.
  m_fitTimer.stop();
  m_maker.Evaluate();
  ShowOutcome();
}

// Rebuilds the points table from the maker's rows plus one blank row for typing: three points give
// four table rows. The residual cells start empty and are filled by ShowOutcome.
void CMakeCoefficientsDialog::ShowRows() {
  m_showing = true;
  const auto& rows = m_maker.rows;
  m_points->setRowCount(static_cast<int>(rows.size()) + 1);
  for (int r = 0; r < m_points->rowCount(); ++r) {
    const bool point = r < static_cast<int>(rows.size());
    const std::size_t row = static_cast<std::size_t>(r);
    m_points->setItem(r, 0, new QTableWidgetItem(point ? Q(rows[row].temperature) : QString()));
    m_points->setItem(r, kValueColumn,
                      new QTableWidgetItem(point ? Q(rows[row].value) : QString()));
    for (int c = kResidualColumns; c < m_points->columnCount(); ++c)
      m_points->setItem(r, c, ReadOnlyItem(QString()));
  }
  m_showing = false;
}

void CMakeCoefficientsDialog::ShowOutcome() {
  const MakerOutcome& outcome = m_maker.outcome();
  // Setting texts and colours emits itemChanged. Without the flag, recolouring a faulty cell would
  // reach OnCellChanged, schedule another fit and end up here again, without end.
  m_showing = true;
  for (int r = 0; r < m_points->rowCount(); ++r) {
    const std::size_t row = static_cast<std::size_t>(r);
    // Rows past the end of the residuals get blank cells, so no numbers of an earlier fit are left
    // behind.
    const bool residual = row < outcome.residuals.size();
    for (int c = 0; c < m_points->columnCount(); ++c) {
      QTableWidgetItem* item = m_points->item(r, c);
      if (item == nullptr)
        continue;
      item->setBackground(QBrush());
      item->setForeground(QBrush());
      item->setToolTip(QString());
      if (c == kResidualColumns && residual)
        item->setText(Q(outcome.residuals[row].millivolts));
      else if (c == kResidualColumns + 1 && residual)
        item->setText(Q(outcome.residuals[row].degrees));
      else if (c >= kResidualColumns)
        item->setText(QString());
    }
  }
  for (const CellProblem& problem : outcome.cellProblems) {
    const int column = problem.column == PointColumn::kTemperature ? 0 : kValueColumn;
    // A problem in a row that the table does not have is skipped.
    if (QTableWidgetItem* item = m_points->item(static_cast<int>(problem.row), column)) {
      item->setBackground(kProblemGround);
      item->setForeground(kProblemText);
      item->setToolTip(Q(problem.reason));
    }
  }
  m_showing = false;

  // The order must match the values of the enumeration behind inputProblem->input, which is used
  // as an index into this array below.
  QWidget* const inputs[] = {m_standard, m_ranges,    m_pairType,
                             m_degree,   m_tolerance, m_forwardTolerance};
  // All marks are cleared first, as the outcome names at most one faulty input and it may differ
  // from the last.
  for (QWidget* input : inputs)
    MarkProblem(input, QString());
  if (outcome.inputProblem)
    MarkProblem(inputs[static_cast<int>(outcome.inputProblem->input)],
                Q(outcome.inputProblem->reason));

  m_status->setText(Q(outcome.status));
  QPalette palette = this->palette();
  if (!outcome.canSave)
    palette.setColor(QPalette::WindowText, kProblemText);
  m_status->setPalette(palette);
  m_note->setText(Q(outcome.note));
  m_note->setVisible(!outcome.note.empty());

  // Read before the row count changes, since removing rows can move the selection. No selection
  // (-1) counts as the first row.
  const int shown = std::max(m_results->currentRow(), 0);
  m_results->setRowCount(static_cast<int>(outcome.rows.size()));
  for (int r = 0; r < m_results->rowCount(); ++r) {
    const FitRow& row = outcome.rows[static_cast<std::size_t>(r)];
    // Must hold at least one text for each heading in messages::kFitColumns, because the loop
    // below indexes it by column.
    const std::vector<std::string> cells = FitRowCells(row);
    for (int c = 0; c < m_results->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(Q(cells[static_cast<std::size_t>(c)]));
      if (!row.passed) {
        item->setForeground(kProblemText);
        item->setBackground(kProblemGround);
      }
      m_results->setItem(r, c, item);
    }
  }
  m_results->resizeColumnsToContents();
  m_results->horizontalHeader()->setStretchLastSection(true);
  m_save->setEnabled(outcome.canSave);
  // Keeps the selection within the new rows: if row 5 was selected and three rows remain, row 2 is
  // taken; with no rows this is -1.
  const int row = std::min(shown, m_results->rowCount() - 1);
  if (row >= 0 && m_results->currentRow() != row)
    m_results->setCurrentCell(row, 0);
  // Needed even when the selection stays put: no signal is sent then, but the figure may be new.
  ShowPlot(row);
}

// Plots the fit in the given results row, which has the same index in the figure's cells. A row
// outside them clears the plot.
void CMakeCoefficientsDialog::ShowPlot(int row) {
  const plot::Figure& figure = m_maker.outcome().figure;
  if (row < 0 || row >= static_cast<int>(figure.cells.size())) {
    m_plot->setSvg(QByteArray());
    return;
  }
  // A copy keeps everything the cells share while the list is cut down to the chosen one; the
  // maker's own figure stays whole.
  plot::Figure one = figure;
  one.cells = {figure.cells[static_cast<std::size_t>(row)]};
  const std::string svg = PlotSvg(one);
  m_plot->setSvg(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
}

void CMakeCoefficientsDialog::OnCellChanged(QTableWidgetItem* item) {
  // Skips the dialog's own writes and the residual columns, which are output only.
  if (m_showing || item->column() > kValueColumn)
    return;
  const auto row = static_cast<std::size_t>(item->row());
  auto& rows = m_maker.rows;
  // Typing into the blank last row adds a point: with three points its index is 3, so the list
  // grows to four.
  if (rows.size() <= row)
    rows.resize(row + 1);
  (item->column() == 0 ? rows[row].temperature : rows[row].value) = S(item->text());
  // ShowRows replaces every cell, which deletes `item`, so nothing after this may use it.
  if (item->row() == m_points->rowCount() - 1)
    ShowRows();  // a new empty row to type into
  ScheduleFit();
}

void CMakeCoefficientsDialog::PasteIntoTable(const QString& text) {
  // With no current cell the paste starts in the first row. A current cell in a residual column
  // counts as the value column.
  const int row = std::max(m_points->currentRow(), 0);
  const PointColumn column =
      m_points->currentColumn() >= kValueColumn ? PointColumn::kValue : PointColumn::kTemperature;
  // A result of 0 leaves the table and the shown fit as they are.
  if (m_maker.Paste(static_cast<std::size_t>(row), column, S(text)) == 0)
    return;
  ShowRows();
  RunFit();
}

bool CMakeCoefficientsDialog::eventFilter(QObject* watched, QEvent* event) {
  // Applies while the table itself has the focus; a cell open for editing handles its own paste.
  if (watched == m_points && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    PasteIntoTable(QGuiApplication::clipboard()->text());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CMakeCoefficientsDialog::OnSave() {
  // An edit may still be waiting for the timer, so the fit is brought up to date first.
  RunFit();  // what the window shows is what is saved
  // If Save returns false the window stays open with all entries kept.
  if (m_maker.Save())
    accept();
}

// Shrinks the font in small steps until the window's minimum size fits the screen's free area,
// then sets the window's size. A window that fits at once keeps its font.
void CMakeCoefficientsDialog::FitScreen() {
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return;
  const QSize room = screen->availableGeometry().size() - kFrameAllowance;
  const auto fits = [&] {
    // Brings the layout up to date with the font just set; otherwise the size hint could be that
    // of the previous step.
    layout()->activate();
    const QSize needed = minimumSizeHint();
    return needed.width() <= room.width() && needed.height() <= room.height();
  };
  const QFont original = font();
  for (double points = QFontInfo(original).pointSizeF() - kShrinkStep; !fits() && points > 0;
       points -= kShrinkStep) {
    QFont smaller = original;
    smaller.setPointSizeF(points);
    // A font 6 pixels high passes at a device pixel ratio of 2 (12 pixels) but ends the loop at a
    // ratio of 1. The last font that passed then stays set.
    if (QFontMetrics(smaller).height() * screen->devicePixelRatio() < kSmallestReadablePixels)
      break;  // smaller would be unreadable; the window manager can move it
    setFont(smaller);
  }
  // A free area of 1366 by 768 leaves 1350 by 720 inside the frame, so at most 1215 by 648 is
  // taken. The minimum size is applied last and wins over this limit.
  const QSize most = (QSizeF(room) * kMostOfTheScreen).toSize();
  resize(sizeHint().boundedTo(most).expandedTo(minimumSizeHint()));
}

}  // namespace zendrik
