#include "app/CheckCoefficientsDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/AppIdentity.h"
#include "app/QtDialogServices.h"
#include "operations/NumberText.h"

namespace zendrik {

namespace {

// Share of the screen's free area that the window may take at most.
constexpr double kMostOfTheScreen = 0.9;

QString Summary(const CoefficientCheck& check) {
  const auto failed = static_cast<int>(
      std::count_if(check.findings.begin(), check.findings.end(),
                    [](const CurveFindings& findings) { return !findings.passed; }));
  const auto pairs = static_cast<int>(check.pairs.size());
  QString text = PathToQString(check.origin) +
                 QStringLiteral(": %1 polynomial pair%2").arg(pairs).arg(pairs == 1 ? "" : "s");
  if (pairs > 0) {
    text += failed == 0
                ? QStringLiteral("; every pair passes")
                : QStringLiteral("; %1 of them fail%2").arg(failed).arg(failed == 1 ? "s" : "");
  }
  return text + QStringLiteral(" (round-trip tolerance %1).")
                    .arg(QString::fromStdString(RoundedText(check.tolerance, 6)));
}

QTableWidget* PairTable(const CoefficientCheck& check, QWidget* parent) {
  const QStringList headers = {QStringLiteral("Pair"), QStringLiteral("Forward type [range]"),
                               QStringLiteral("Inverse type [range]"),
                               QStringLiteral("Worst round trip"), QStringLiteral("Result")};
  const std::vector<CheckRow> rows = check.Rows();
  auto* table = new QTableWidget(static_cast<int>(rows.size()), headers.size(), parent);
  table->setObjectName(QStringLiteral("checkTable"));
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const CheckRow& row = rows[static_cast<std::size_t>(r)];
    const std::string cells[] = {row.pair, row.forward, row.inverse, row.roundTrip, row.result};
    for (int c = 0; c < headers.size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[c]));
      if (c == 4 && row.result != "pass") {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      table->setItem(r, c, item);
    }
  }
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  // Room for every row without scrolling, up to ten rows.
  const int shown = std::min(table->rowCount(), 10);
  int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
  for (int r = 0; r < shown; ++r)
    height += table->rowHeight(r);
  table->setMinimumHeight(height);
  table->setMaximumHeight(table->rowCount() > shown ? QWIDGETSIZE_MAX : height);
  return table;
}

}  // namespace

SvgView::SvgView(const QByteArray& svg, QWidget* parent) : QWidget(parent), m_renderer(svg) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMinimumSize(200, 120);
}

QSize SvgView::sizeHint() const {
  return m_renderer.defaultSize();
}

int SvgView::heightForWidth(int width) const {
  const QSize natural = m_renderer.defaultSize();
  return natural.width() <= 0 ? width : width * natural.height() / natural.width();
}

void SvgView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QSize fitted = m_renderer.defaultSize().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - fitted.width()) / 2, 0), fitted);
  m_renderer.render(&painter, QRectF(target));
}

CCheckCoefficientsDialog::CCheckCoefficientsDialog(const CoefficientCheck& check, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Check Coefficients - ") + ApplicationTitle());
  auto* layout = new QVBoxLayout(this);

  auto* summary = new QLabel(Summary(check), this);
  summary->setObjectName(QStringLiteral("checkSummary"));
  summary->setTextFormat(Qt::PlainText);
  summary->setWordWrap(true);
  layout->addWidget(summary);

  QStringList warnings;
  for (const std::string& warning : check.warnings)
    warnings.append(PathToQString(warning));
  auto* warningLabel = new QLabel(warnings.join(QLatin1Char('\n')), this);
  warningLabel->setObjectName(QStringLiteral("checkWarnings"));
  warningLabel->setTextFormat(Qt::PlainText);
  warningLabel->setWordWrap(true);
  warningLabel->setVisible(!warnings.isEmpty());
  layout->addWidget(warningLabel);

  layout->addWidget(PairTable(check, this));

  const std::string svg = check.Svg();
  auto* curves = new SvgView(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())), this);
  curves->setObjectName(QStringLiteral("checkCurves"));
  layout->addWidget(curves, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  buttons->button(QDialogButtonBox::Close)->setDefault(true);
  layout->addWidget(buttons);

  // As large as the picture wants, within most of the screen.
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen->availableGeometry().size() * kMostOfTheScreen;
  const QSize wanted = layout->sizeHint().expandedTo(QSize(curves->sizeHint().width() + 24, 0));
  resize(wanted.boundedTo(room));
}

}  // namespace zendrik
