/*
 * Shows the outcome of a coefficient check as a table above a plot, and saves the report as a
 * file. Choosing a row sends its number through ShowPair to the check, which returns the SVG text
 * that SvgView draws. The dialog keeps its own copy of the check but only a reference to the
 * services, which have to outlive it. On saving, the report's SVG, turned into a PDF by PdfFromSvg
 * when the chosen name asks for one, goes to fileio::ReplaceFile, and a failure is shown through
 * the services.
 */
#include "app/CheckCoefficientsDialog.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "app/AppIdentity.h"
#include "app/QtDialogServices.h"
#include "fileio/FileError.h"
#include "fileio/Files.h"
#include "operations/FailureDetails.h"
#include "operations/Messages.h"

namespace zendrik {

namespace {

// Share of the screen's free area that the window may take at most.
constexpr double kMostOfTheScreen = 0.9;
// Rows of the table shown without scrolling, at most, when the window opens.
constexpr int kRowsShown = 6;
// Counted from 0 in kCheckHeadings and in the cells of a row, so a change in the order of the
// columns has to be made here too.
constexpr int kResultColumn = 4;
// A failing row: dark red on light red, and its result in bold.
const QColor kFailText(0x90, 0x00, 0x00);
const QColor kFailBackground(0xfb, 0xdd, 0xdd);

constexpr char kSaveReport[] = "Save Report...";
constexpr char kReportFilter[] = "SVG picture (*.svg)|*.svg|PDF document (*.pdf)|*.pdf|";
// Without the dot, which ReportName adds itself.
constexpr char kReportExtension[] = "svg";
// One SVG pixel is 1/96 inch; a PDF point 1/72.
constexpr double kPointsPerPixel = 0.75;

// The height that shows the headings and up to `rows` rows.
int TableHeight(const QTableWidget& table, int rows) {
  // The frame counts twice, for the top and the bottom edge. A table with fewer rows than asked
  // for gets only the height of those it has.
  int height = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth();
  for (int r = 0; r < std::min(table.rowCount(), rows); ++r)
    height += table.rowHeight(r);
  return height;
}

QTableWidget* PairTable(const CoefficientCheck& check, QWidget* parent) {
  const std::vector<CheckRow> rows = check.Rows();
  auto* table = new QTableWidget(static_cast<int>(rows.size()),
                                 static_cast<int>(kCheckHeadings.size()), parent);
  table->setObjectName(QStringLiteral("checkTable"));
  QStringList headers;
  for (const char* heading : kCheckHeadings)
    headers.append(QString::fromUtf8(heading));
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const CheckRow& row = rows[static_cast<std::size_t>(r)];
    const std::vector<std::string> cells = CheckRowCells(row);
    // The loop runs over the headings, so CheckRowCells has to give a cell for each of them.
    for (int c = 0; c < headers.size(); ++c) {
      auto* item = new QTableWidgetItem(PathToQString(cells[static_cast<std::size_t>(c)]));
      if (!row.passed) {
        item->setForeground(kFailText);
        item->setBackground(kFailBackground);
        if (c == kResultColumn) {
          QFont bold = item->font();
          bold.setBold(true);
          item->setFont(bold);
          // Seen also on the chosen row, whose colours are the selection's.
          item->setIcon(table->style()->standardIcon(QStyle::SP_MessageBoxCritical));
        }
      }
      // The table takes ownership of the item.
      table->setItem(r, c, item);
    }
  }
  // Has to follow the filling, since the widths are taken from the contents.
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  // Keeps the headings and one row in sight however far the border below the table is moved up.
  table->setMinimumHeight(TableHeight(*table, 1));
  return table;
}

// Makes a wrapped label whose text can be selected with the mouse. Plain text is forced so that a
// "<" in a path or a warning is not taken for markup.
QLabel* TextLine(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// "…/its90-sample.txt" becomes "…/its90-sample-check.svg", beside the file checked.
std::string ReportName(const std::string& origin) {
  const QFileInfo checked(PathToQString(origin));
  // Only the last extension is cut: "a.b.txt" gives "a.b-check". An origin without a base name
  // gives plain "check".
  const QString name = checked.completeBaseName().isEmpty()
                           ? QStringLiteral("check")
                           : checked.completeBaseName() + QStringLiteral("-check");
  return PathFromQString(
      checked.dir().filePath(name + QStringLiteral(".") + QString::fromLatin1(kReportExtension)));
}

// The name alone decides the format, since ChooseFile returns no more than a path: "R.PDF" is
// written as PDF, and a name without that ending as SVG.
bool IsPdfName(const std::string& path) {
  return PathToQString(path).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

}  // namespace

SvgView::SvgView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SvgView::setSvg(const QByteArray& svg) {
  m_svg = svg;
  m_renderer.load(svg);
  // The scroll area goes by this minimum: when its room is smaller, it scrolls. Without the update
  // here, the size of the previous picture would still hold.
  setMinimumSize(sizeHint());
  updateGeometry();
  update();
}

QSize SvgView::sizeHint() const {
  return m_renderer.defaultSize();
}

double SvgView::scale() const {
  const QSize natural = m_renderer.defaultSize();
  // With no picture loaded the natural size is empty and must not be divided by.
  if (natural.isEmpty())
    return 1.0;
  // The smaller ratio keeps the whole picture in view. A picture of 400 by 300 in a room of 1000
  // by 600 has the ratios 2.5 and 2 and is drawn at 2, as 800 by 600; a ratio below 1 is raised to
  // 1.
  return std::max(1.0, std::min(static_cast<double>(width()) / natural.width(),
                                static_cast<double>(height()) / natural.height()));
}

void SvgView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QSizeF drawn = QSizeF(m_renderer.defaultSize()) * scale();
  // Centred across but drawn from the top edge: 800 pixels in a width of 1000 leave 100 on either
  // side.
  m_renderer.render(&painter, QRectF(QPointF((width() - drawn.width()) / 2, 0), drawn));
}

CCheckCoefficientsDialog::CCheckCoefficientsDialog(const CoefficientCheck& check,
                                                   DialogServices& services, QWidget* parent)
    : QDialog(parent), m_check(check), m_services(services) {
  setWindowTitle(QStringLiteral("Check Coefficients - ") + ApplicationTitle());
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TextLine(PathToQString(check.Summary()), "checkSummary", this));

  QStringList warnings;
  for (const std::string& warning : check.warnings)
    warnings.append(PathToQString(warning));
  QLabel* warningLabel = TextLine(warnings.join(QLatin1Char('\n')), "checkWarnings", this);
  // Hidden when there is nothing to warn of, so that the empty label takes no room in the layout.
  warningLabel->setVisible(!warnings.isEmpty());
  layout->addWidget(warningLabel);

  // The table above the plot of the pair chosen in it; the border between them can be moved.
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setChildrenCollapsible(false);
  m_table = PairTable(check, splitter);
  auto* plotArea = new QScrollArea(splitter);
  plotArea->setObjectName(QStringLiteral("checkPlotArea"));
  plotArea->setWidgetResizable(true);
  plotArea->setFrameShape(QFrame::NoFrame);
  m_plot = new SvgView(plotArea);
  m_plot->setObjectName(QStringLiteral("checkCurves"));
  plotArea->setWidget(m_plot);
  splitter->addWidget(m_table);
  splitter->addWidget(plotArea);
  // Height gained by enlarging the window goes to the plot, which has index 1.
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // A button with the action role neither accepts nor rejects, so the dialog stays open after a
  // save.
  QPushButton* save =
      buttons->addButton(QString::fromLatin1(kSaveReport), QDialogButtonBox::ActionRole);
  save->setObjectName(QStringLiteral("checkSaveReport"));
  // Otherwise this button would take Enter from Close while it has the focus.
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &CCheckCoefficientsDialog::OnSaveReport);
  // Close has the reject role, so its click arrives as this signal.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  buttons->button(QDialogButtonBox::Close)->setDefault(true);
  layout->addWidget(buttons);

  // The plot has to exist by now, as ShowPair draws into it. The signal's first argument is the
  // new row; the others are dropped.
  connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { ShowPair(row); });
  // The position found serves as a table row, so the findings and Rows() have to run in the same
  // order. When no pair fails, the first row is chosen.
  const auto firstFailing = std::find_if(check.findings.begin(), check.findings.end(),
                                         [](const CurveFindings& f) { return !f.passed; });
  const int first = firstFailing == check.findings.end()
                        ? 0
                        : static_cast<int>(firstFailing - check.findings.begin());
  if (m_table->rowCount() > 0)
    m_table->setCurrentCell(first, 0);
  // A table without rows sends no signal, so its plot has to be asked for here.
  ShowPair(m_table->rowCount() > 0 ? first : -1);
  m_table->setFocus(Qt::OtherFocusReason);

  // Room for the table and one plot at its natural size, within most of the screen.
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  // A free area of 1920 by 1040 leaves at most 1728 by 936 for the window.
  const QSize room = screen->availableGeometry().size() * kMostOfTheScreen;
  const int tableWidth = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth();
  const int tableHeight = TableHeight(*m_table, kRowsShown);
  // In the height, the splitter's own hint is replaced by the heights wanted for table and plot: a
  // layout of 500 with a splitter of 300, a table of 200 and a plot of 400 gives 500 - 300 + 200 +
  // 400 + 24 = 824.
  const QSize wanted(std::max(tableWidth, m_plot->sizeHint().width()) + 40,
                     layout->sizeHint().height() - splitter->sizeHint().height() + tableHeight +
                         m_plot->sizeHint().height() + 24);
  resize(wanted.boundedTo(room));
  // These act as proportions when the window had to be made smaller than wanted.
  splitter->setSizes({tableHeight, m_plot->sizeHint().height()});
}

// A negative row stands for no pair and shows the plot of the whole check instead.
void CCheckCoefficientsDialog::ShowPair(int row) {
  const std::string svg = row >= 0 ? m_check.PairSvg(static_cast<std::size_t>(row)) : m_check.Svg();
  m_plot->setSvg(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
}

void CCheckCoefficientsDialog::OnSaveReport() {
  FileDialogRequest request;
  request.mode = FileDialogMode::kSave;
  request.filter = kReportFilter;
  request.initialName = ReportName(m_check.origin);
  request.defaultExtension = kReportExtension;
  request.pathMustExist = true;
  request.overwritePrompt = true;
  const std::optional<std::string> path = m_services.ChooseFile(request);
  if (!path)
    return;
  const std::string svg = m_check.ReportSvg();
  QByteArray bytes(svg.data(), static_cast<qsizetype>(svg.size()));
  if (IsPdfName(*path))
    bytes = PdfFromSvg(bytes, PathToQString(m_check.origin));
  // A view of the bytes, not a copy. It is taken after the PDF has replaced them, because the
  // assignment would leave an earlier view pointing at the old data.
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           static_cast<std::size_t>(bytes.size()));
  try {
    // Failure comes in two ways, as false, with the details worked out by WriteFailure, or as a
    // FileError that brings its own text. Both end in the same message to the user.
    if (!fileio::ReplaceFile(*path, data, fileio::Permissions::kKeep)) {
      m_services.ShowMessage(messages::ListingWriteProblem(*path),
                             details::WriteFailure(*path, fileio::Permissions::kKeep));
    }
  } catch (const fileio::FileError& error) {
    m_services.ShowMessage(messages::ListingWriteProblem(*path), error.what());
  }
}

QByteArray PdfFromSvg(const QByteArray& svg, const QString& title) {
  QSvgRenderer renderer(svg);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner block destroys the painter first and the writer after it, which completes the
    // document in the buffer before its data is returned.
    QPdfWriter pdf(&buffer);
    pdf.setCreator(ApplicationTitle());
    pdf.setTitle(title);
    const QSizeF size = renderer.defaultSize();
    // A picture of 960 by 480 pixels gets a page of 720 by 360 points, which is 10 by 5 inches.
    // The exact match keeps Qt from putting a standard page of nearly that size in its place.
    pdf.setPageSize(
        QPageSize(size * kPointsPerPixel, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(96);  // one pixel of the picture to one of the page
    // Page size, margins and resolution have to be set before this, since the painter starts the
    // first page with them.
    QPainter painter(&pdf);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
  }
  return buffer.data();
}

}  // namespace zendrik
