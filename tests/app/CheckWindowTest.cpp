// The Check Coefficients window on the example files: a failing row marked by text and colour,
// the focus in the table, one pair's plot at a time chosen there, never drawn below its natural
// size whatever the window's size, and the report saved as SVG or PDF.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <sstream>

#include "app/CheckCoefficientsDialog.h"
#include "app/MessageBox.h"
#include "app/ModalDriver.h"
#include "app/QtDialogServices.h"
#include "coeftext/CoefficientReader.h"
#include "configfile/ConfigurationFile.h"
#include "operations/Messages.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using testing::AcceptFileName;
using testing::ModalDriver;
using testing::TempDir;

// The sample configuration with the ITS-90 pairs; pair 2 (type K above 0 °C) fails.
CoefficientCheck ExampleCheck(const std::string& origin) {
  Configuration configuration;
  EXPECT_EQ(LoadConfigurationFile(configuration, ZENDRIK_SAMPLE_KVR), 0);
  EXPECT_EQ(ReadCoefficientFile(configuration, ZENDRIK_EXAMPLES_DIR "/its90-sample.txt", nullptr),
            0);
  return CheckPairs(configuration, origin, kDefaultTolerance);
}
constexpr int kFailingRow = 1;

class CheckWindow : public ::testing::Test {
 protected:
  void Show() {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  QTableWidget* table() { return dialog.findChild<QTableWidget*>(QStringLiteral("checkTable")); }
  SvgView* plot() { return dialog.findChild<SvgView*>(QStringLiteral("checkCurves")); }
  QScrollArea* plotArea() {
    return dialog.findChild<QScrollArea*>(QStringLiteral("checkPlotArea"));
  }
  QString PlotTitle() { return QString::fromUtf8(plot()->svg()).section("pair ", 1, 1).left(40); }

  TempDir folder;
  std::string origin = folder / "its90-sample.txt";
  QtDialogServices services;
  CCheckCoefficientsDialog dialog{ExampleCheck(origin), services};
};

TEST_F(CheckWindow, MarksAFailingRowByTextAndColourAndOpensOnItWithTheFocusInTheTable) {
  Show();
  QTableWidget* rows = table();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->rowCount(), 5);
  QStringList headings;
  for (int c = 0; c < rows->columnCount(); ++c)
    headings.append(rows->horizontalHeaderItem(c)->text());
  EXPECT_EQ(headings,
            (QStringList{"Pair", "Forward type [temperature range]", "Inverse type [EMF range]",
                         "Worst round trip [temperature]", "Result"}));
  const QBrush passing = rows->item(0, 0)->background();
  for (int r = 0; r < rows->rowCount(); ++r) {
    SCOPED_TRACE(r);
    const bool failing = r == kFailingRow;
    EXPECT_EQ(rows->item(r, 4)->text(), failing ? QStringLiteral("FAIL") : QStringLiteral("pass"));
    EXPECT_EQ(!rows->item(r, 4)->icon().isNull(), failing);  // seen even on the chosen row
    for (int c = 0; c < rows->columnCount(); ++c) {
      EXPECT_EQ(rows->item(r, c)->background() != passing, failing) << "column " << c;
      EXPECT_EQ(rows->item(r, c)->foreground() != rows->item(0, c)->foreground(), failing);
    }
  }
  EXPECT_EQ(QApplication::focusWidget(), rows);
  EXPECT_EQ(dialog.shownPair(), kFailingRow);
  EXPECT_TRUE(PlotTitle().startsWith(QStringLiteral("2: forward type 2201")))
      << PlotTitle().toStdString();
}

TEST_F(CheckWindow, TheTableChoosesThePairThatIsPlotted) {
  Show();
  QTest::keyClick(table(), Qt::Key_Down);
  EXPECT_EQ(dialog.shownPair(), 2);
  EXPECT_TRUE(PlotTitle().startsWith(QStringLiteral("3: forward type 2201")));
  QTest::keyClick(table(), Qt::Key_End,
                  Qt::ControlModifier);  // the last pair; every plot has its own number
  EXPECT_TRUE(PlotTitle().startsWith(QStringLiteral("5: forward type 2502")));
  EXPECT_TRUE(plot()->isValid());
}

// Small or large, the plot is never drawn below its natural size, where its smallest text is 12
// pixels high: a small window scrolls it, a large one draws it larger.
TEST_F(CheckWindow, IsResizableAndThePlotStaysLegibleAtAnySize) {
  Show();
  EXPECT_LT(dialog.minimumWidth(), dialog.maximumWidth());
  EXPECT_LT(dialog.minimumHeight(), dialog.maximumHeight());
  const QSize natural = plot()->sizeHint();
  ASSERT_FALSE(natural.isEmpty());

  dialog.resize(dialog.minimumSizeHint());
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.size() == dialog.minimumSizeHint(); }));
  EXPECT_GE(plot()->scale(), 1.0);
  EXPECT_GE(plot()->width(), natural.width());
  EXPECT_GE(plot()->height(), natural.height());
  EXPECT_GT(
      plotArea()->verticalScrollBar()->maximum() + plotArea()->horizontalScrollBar()->maximum(), 0)
      << "the plot must scroll in a small window";

  dialog.resize(1800, 1600);
  ASSERT_TRUE(QTest::qWaitFor([&] { return plot()->width() > natural.width() * 1.5; }));
  EXPECT_GT(plot()->scale(), 1.5);
  EXPECT_EQ(plotArea()->verticalScrollBar()->maximum(), 0);
}

// Chooses the file type in the save dialog as a user does, with the keyboard in its list.
void ChooseFileType(QWidget* modal, int index) {
  auto* types = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  types->setFocus(Qt::TabFocusReason);
  while (types->currentIndex() < index)
    QTest::keyClick(types, Qt::Key_Down);
}

TEST_F(CheckWindow, SavesTheReportAsSvgOrPdf) {
  Show();
  auto* save = dialog.findChild<QPushButton*>(QStringLiteral("checkSaveReport"));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), QStringLiteral("Save Report..."));
  ModalDriver driver;
  driver
      .Then([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(files->nameFilters(),
                  (QStringList{"SVG picture (*.svg)", "PDF document (*.pdf)"}));
        EXPECT_EQ(testing::FileNameEdit(modal)->text(), QStringLiteral("its90-sample-check.svg"));
        AcceptFileName(modal, QStringLiteral("report"));  // ".svg" is added
      })
      .Then([&](QWidget* modal) {
        ChooseFileType(modal, 1);
        AcceptFileName(modal, QStringLiteral("report"));  // ".pdf", from the type chosen
      });
  QTest::mouseClick(save, Qt::LeftButton);
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(driver.handled(), 2);

  const std::string svg = testing::ReadText(folder / "report.svg");
  EXPECT_EQ(svg, ExampleCheck(origin).ReportSvg());
  EXPECT_TRUE(QSvgRenderer(QByteArray::fromStdString(svg)).isValid());
  const std::string pdf = testing::ReadText(folder / "report.pdf");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  // One page, the picture's size in points (3/4 of its pixels).
  const QSizeF size = QSvgRenderer(QByteArray::fromStdString(svg)).viewBoxF().size();
  const std::size_t box = pdf.find("/MediaBox [0 0 ");
  ASSERT_NE(box, std::string::npos);
  std::istringstream page(pdf.substr(box + 15, 40));
  double width = 0, height = 0;
  page >> width >> height;
  EXPECT_NEAR(width, size.width() * 0.75, 1.0);
  EXPECT_NEAR(height, size.height() * 0.75, 1.0);
  EXPECT_EQ(pdf.find("/MediaBox", box + 1), std::string::npos) << "more than one page";
}

TEST_F(CheckWindow, AReportThatCannotBeWrittenIsReported) {
  Show();
  const std::string blocked = folder / "report.svg";
  testing::WriteText(blocked, "mine");
  ASSERT_EQ(::chmod(blocked.c_str(), 0444), 0);  // a read-only file is left alone
  ModalDriver driver;
  driver
      .Then([&](QWidget* modal) {
        // The file dialog asks before taking a name that exists, within the Enter below.
        QTimer::singleShot(0, [] {
          auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          ASSERT_NE(question, nullptr);
          question->button(QMessageBox::Yes)->click();
        });
        AcceptFileName(modal, QString::fromStdString(blocked));
      })
      .Then([&](QWidget* modal) {
        auto* box = qobject_cast<CMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->metaObject()->className();
        EXPECT_EQ(box->text().toStdString(), messages::ListingWriteProblem(blocked));
        EXPECT_NE(box->detailedText().toStdString().find("File: " + blocked), std::string::npos);
        box->button(QMessageBox::Ok)->click();
      });
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("checkSaveReport")),
                    Qt::LeftButton);
  EXPECT_EQ(driver.handled(), 2);
  EXPECT_EQ(testing::ReadText(blocked), "mine");
}

}  // namespace
}  // namespace zendrik
