// Make Coefficients as a person uses it: the real main dialog and window, a certificate's rows
// pasted from the clipboard with Ctrl+V, the real file dialog, real files, and zendrik-cli as a
// program to compare with.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "app/AppIdentity.h"
#include "app/DialogTemplate.h"
#include "app/MainDialog.h"
#include "app/MakeCoefficientsDialog.h"
#include "app/MessageBox.h"
#include "app/ModalDriver.h"
#include "app/QtDialogServices.h"
#include "app/ViewerStandIn.h"
#include "calibration/Messages.h"
#include "operations/Messages.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using testing::AcceptFileName;
using testing::ModalDriver;

// The rows of examples/certificate-type-k.txt as a spreadsheet in a German locale copies them.
constexpr char kCertificateRows[] =
    "0,01\t0,004\n99,96\t4,101\n250,12\t10,168\n399,85\t16,403\n"
    "600,3\t24,934\n800,05\t33,295\n999,7\t41,283\n1199,6\t48,843\n";

// Returned by value, which works for the uncopyable QSettings because C++17 builds the returned
// object in place. Each call makes a new object, but objects with the same organization and
// application share their data within a process, so what a test writes here is seen by the next
// reader at once.
QSettings Settings() {
  return QSettings(QString::fromLatin1(kSettingsOrganization),
                   QString::fromLatin1(kSettingsApplication));
}

// Takes the text as UTF-8 with its full length. The tests use it for file paths and for expected
// messages, which the program builds as std::string.
QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Looks through all descendants for both the type and the object name, so renaming a widget breaks
// the tests here. The check is EXPECT, as ASSERT cannot stand in a function that returns a value;
// the name in the failure tells which widget was missing.
template <typename Widget>
Widget* Find(QWidget* window, const char* name) {
  auto* widget = window->findChild<Widget*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Runs a command-line program to its end; its exit status. What it printed is shown when that is
// not 0.
int RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  // Error output is joined to standard output, so the one readAll() below shows both.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  const bool ended = process.waitForFinished(30000);
  // A program that did not start, crashed or ran past 30 seconds gives -1, which cannot be
  // mistaken for a success.
  const int status =
      ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  if (status != 0)
    std::cerr << process.readAll().toStdString();
  return status;
}

// Reads the table as text, row by row. A cell without an item counts as empty, so each row has as
// many entries as the table has columns and can be compared whole.
QList<QStringList> Cells(QTableWidget* table) {
  QList<QStringList> cells;
  for (int r = 0; r < table->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < table->columnCount(); ++c)
      row.append(table->item(r, c) != nullptr ? table->item(r, c)->text() : QString());
    cells.append(row);
  }
  return cells;
}

// Pastes the text into the points table from a cell of its first row (the first cell unless
// told), as Ctrl+V there does.
void PasteRows(QWidget* window, const char* rows, int column = 0) {
  auto* points = Find<QTableWidget>(window, "fitPoints");
  points->setFocus(Qt::OtherFocusReason);
  // The current cell is where the paste starts, so it has to be set before the key is sent.
  points->setCurrentCell(0, column);
  QGuiApplication::clipboard()->setText(QString::fromUtf8(rows));
  QTest::keyClick(points, Qt::Key_V, Qt::ControlModifier);
}

// Sends real key presses instead of calling setText(), so the field reacts as it does to a user.
// Selecting everything first makes the first key replace the old text.
void TypeInto(QWidget* window, const char* name, const QString& text) {
  auto* edit = Find<QLineEdit>(window, name);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Gives each test empty settings and its own folder holding just a copy of the sample, so tests
// can check exactly which files and settings a window left behind.
class MakeCoefficientsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings().clear();
    std::filesystem::copy_file(ZENDRIK_SAMPLE_KVR, source);
    // Stored before a test builds its CMainDialog, so the dialog can start with the sample as its
    // last path.
    Settings().setValue(QLatin1String(kLastPathKey), Q(source));
  }
  void TearDown() override { Settings().clear(); }

  void Show(CMainDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    // Key presses and focus need an active window. A failing ASSERT here leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  // Opens Make Coefficients with the context menu's item; a ModalDriver made before drives it.
  static void OpenMakeCoefficients(CMainDialog& dialog) {
    QAction* make = dialog.makeAction();
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->text(), QStringLiteral("&Make Coefficients..."));
    EXPECT_EQ(make->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    // The tests read what their driver steps gathered as soon as this returns, so every step must
    // end with the dialog closed, by Save, Escape or close().
    make->trigger();
  }

  // Members are built in the order they are declared: source needs folder, and services needs
  // viewer, so keep each pair in this order.
  testing::TempDir folder;
  std::string source = folder / "sample.kvr";
  testing::ViewerStandIn viewer;
  QtDialogServices services{viewer.Viewer()};
};

// The whole way: the certificate's rows pasted, the fit's rows and plot, Save filling the
// coefficients field, and Convert with it making the configuration that zendrik-cli fit and
// convert make from the same certificate.
TEST_F(MakeCoefficientsWindow, PastedPointsSavedAndConvertedGiveWhatTheCommandLineGives) {
  const std::string saved = folder / "kiln-k.txt";
  const std::string converted = folder / "calibrated.kvr";
  CMainDialog dialog(services);
  Show(dialog);

  // Filled inside the driver's step and checked after the dialog is gone, when its widgets can no
  // longer be asked.
  QStringList offered;
  QList<QStringList> results, points;
  QString status, plot;
  bool saveEnabled = false;
  {
    // The block ends this driver before the one for Convert is made further down.
    ModalDriver driver;
    // The steps run in order, one for each modal window that appears: first Make Coefficients,
    // then the file dialog its Save button opens.
    driver
        .Then([&](QWidget* window) {
          ASSERT_NE(qobject_cast<CMakeCoefficientsDialog*>(window), nullptr);
          EXPECT_EQ(window->windowTitle(),
                    QStringLiteral("Make Coefficients - ") + ApplicationTitle());
          auto* pairType = Find<QComboBox>(window, "fitPairType");
          for (int i = 0; i < pairType->count(); ++i)
            offered.append(pairType->itemText(i));
          // The list entries carry the probe's name, but the current text is the bare type number.
          EXPECT_EQ(pairType->currentText(), QStringLiteral("2201"));
          TypeInto(window, "fitRanges", QStringLiteral("0:1200"));
          PasteRows(window, kCertificateRows);
          auto* table = Find<QTableWidget>(window, "fitResults");
          // The fit's rows may come some time after the paste, so this keeps trying instead of
          // looking once. The range 0:1200 gives two rows because it is split at 500.
          QTRY_COMPARE(table->rowCount(), 2);
          results = Cells(table);
          points = Cells(Find<QTableWidget>(window, "fitPoints"));
          status = Find<QLabel>(window, "fitStatus")->text();
          plot = QString::fromUtf8(Find<FitPlotView>(window, "fitPlot")->svg());
          auto* save = Find<QPushButton>(window, "fitSave");
          saveEnabled = save->isEnabled();
          // Clicked once this step is done: the driver sees the file dialog only then.
          QTimer::singleShot(0, save, [save] { QTest::mouseClick(save, Qt::LeftButton); });
        })
        .Then([&](QWidget* fileDialog) {
          auto* files = qobject_cast<QFileDialog*>(fileDialog);
          ASSERT_NE(files, nullptr);
          EXPECT_EQ(files->nameFilters(), QStringList{"Vantrel Coefficient Files (*.txt)"});
          AcceptFileName(fileDialog, Q(folder / "kiln-k"));  // ".txt" is added
        });
    OpenMakeCoefficients(dialog);
    // Shows that both steps ran; without this a window that never appeared would be noticed only
    // through the empty values below.
    EXPECT_EQ(driver.handled(), 2);
  }

  EXPECT_EQ(offered, (QStringList{"2201 (Kiln top)", "2502 (Flue gas)"}));
  ASSERT_EQ(results.size(), 2);
  EXPECT_EQ(results[0], (QStringList{"1", "[0, 500]", "12 + 13", "max 0.0086 at 157.25",
                                     "max 0.00025 at 261.5; 0.0061 at 261.4",
                                     "max 0.0059 at 115.2", "pass"}));
  EXPECT_EQ(results[1][1], QStringLiteral("[500, 1200]"));
  EXPECT_EQ(results[1][6], QStringLiteral("pass"));
  ASSERT_EQ(points.size(), 9);  // the eight points and an empty row to type into
  // The typed cells keep their decimal comma, while the calculated ones use a point. The last two
  // agree with each other: near 0 degC type K gives about 0.0394 mV per degC, and -0.000123 /
  // 0.0394 is about -0.0031.
  EXPECT_EQ(points[0], (QStringList{"0,01", "0,004", "-0.000123", "-0.00312"}));
  EXPECT_EQ(points[8], (QStringList{"", "", "", ""}));
  // Two pairs fitted from eight points; the empty ninth row is not counted.
  EXPECT_EQ(status, Q(messages::Fitted(2, 8)));
  EXPECT_TRUE(plot.contains(QStringLiteral("pair 1: type 2201 [0, 500]"))) << plot.toStdString();
  EXPECT_TRUE(saveEnabled);
  // Save puts the path of the written file, with its ending, into the main dialog's coefficients
  // field, which Convert then uses.
  EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(1007))->text(), Q(saved));
  EXPECT_EQ(Settings().value(QStringLiteral("Fit/Ranges")).toString(), QStringLiteral("0:1200"));
  EXPECT_EQ(Settings().value(QStringLiteral("Fit/PairType")).toString(), QStringLiteral("2201"));

  // The file holds the fitted pairs only, so Convert asks before it drops the Flue gas pair;
  // Yes converts as the command line does.
  ModalDriver convert;
  // Made before the button is clicked, since the click opens the modal windows these steps answer:
  // first the target's file name, then the question about the dropped pair.
  convert.Then([&](QWidget* fileDialog) { AcceptFileName(fileDialog, Q(converted)); })
      .Then([&](QWidget* modal) {
        auto* box = qobject_cast<CMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << modal->metaObject()->className();
        EXPECT_EQ(box->text().toStdString(), messages::kConvertDroppingPairs);
        EXPECT_EQ(box->detailedText().toStdString(),
                  "pair 2502 (probe \"Flue gas\") is in the source but not in the coefficients "
                  "file; that probe will have no correction polynomial");
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
      });
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);
  EXPECT_EQ(convert.handled(), 2);

  const QString cli = QStringLiteral(ZENDRIK_CLI);
  const QString cliPairs = Q(folder / "cli-k.txt");
  const QString cliKvr = Q(folder / "cli.kvr");
  // The points come from the example file here and from kCertificateRows in the window, so the two
  // must hold the same numbers. The step above never picked a standard, so the window's own choice
  // must also be K.
  ASSERT_EQ(RunProgram(cli, {"fit", "--standard", "K", "--range", "0:1200", "--pair-type", "2201",
                             "--points", ZENDRIK_EXAMPLES_DIR "/certificate-type-k.txt", cliPairs}),
            0);
  ASSERT_EQ(RunProgram(cli, {"convert", Q(source), cliPairs, cliKvr}), 0);
  // Both configurations are unpacked to JSON, so a difference shows up as readable text.
  ASSERT_EQ(RunProgram(cli, {"unpack", Q(converted), Q(folder / "window.json")}), 0);
  ASSERT_EQ(RunProgram(cli, {"unpack", cliKvr, Q(folder / "cli.json")}), 0);
  EXPECT_EQ(testing::ReadText(folder / "window.json"), testing::ReadText(folder / "cli.json"));
  EXPECT_EQ(testing::ReadText(saved), testing::ReadText(cliPairs.toStdString()));
}

// Ctrl+V in the second column, in either of its forms, fills that column from the current row
// down and leaves the temperatures as they were.
TEST_F(MakeCoefficientsWindow, CtrlVInTheEmfOrErrorColumnPastesThere) {
  // Each pass opens a new main dialog and picks the form itself, so neither depends on what the
  // other left.
  for (const int form : {0, 1}) {  // EMF, error
    SCOPED_TRACE(form);
    CMainDialog dialog(services);
    Show(dialog);
    QStringList pairs;  // "temperature | value" per row
    ModalDriver driver;
    driver.Then([&](QWidget* window) {
      Find<QComboBox>(window, "fitPointForm")->setCurrentIndex(form);
      // Fills both columns first. The values 1, 2 and 3 are there to be overwritten by the second
      // paste, and the temperatures to survive it.
      PasteRows(window, "0,01\t1\n99,96\t2\n250,12\t3\n");
      PasteRows(window, "0,004\n4,101\n10,168\n", 1);
      // Only the first two columns are kept, as the others are calculated.
      for (const QStringList& row : Cells(Find<QTableWidget>(window, "fitPoints")))
        pairs.append(row.mid(0, 2).join(QStringLiteral(" | ")));
      window->close();
    });
    OpenMakeCoefficients(dialog);
    EXPECT_EQ(driver.handled(), 1);
    // The table may hold more than the three pasted rows, such as an empty one to type into, so
    // only the first three are compared.
    ASSERT_GE(pairs.size(), 3);
    EXPECT_EQ(pairs.mid(0, 3).join(QStringLiteral("; ")).toStdString(),
              "0,01 | 0,004; 99,96 | 4,101; 250,12 | 10,168");
  }
}

TEST_F(MakeCoefficientsWindow, ABadCellIsMarkedWithItsReasonUntilItIsMended) {
  // With a valid range already remembered, the bad cell is the only thing that keeps the fit from
  // running.
  Settings().setValue(QStringLiteral("Fit/Ranges"), QStringLiteral("0:1200"));
  CMainDialog dialog(services);
  Show(dialog);
  // The message counts rows from 1, so its row 2 is item(1, 1) below. The bad text has a letter O
  // between its two ones.
  const QString reason = QStringLiteral("Row 2, EMF (mV): \"4,1O1\" is not a number");
  ModalDriver driver;
  driver.Then([&](QWidget* window) {
    PasteRows(window, "0,01\t0,004\n99,96\t4,1O1\n250,12\t10,168\n");
    auto* points = Find<QTableWidget>(window, "fitPoints");
    auto* status = Find<QLabel>(window, "fitStatus");
    auto* save = Find<QPushButton>(window, "fitSave");
    QTRY_COMPARE(status->text(), reason);
    QTableWidgetItem* bad = points->item(1, 1);
    EXPECT_EQ(bad->toolTip(), reason);
    // Compared with the good cell beside it, so the test does not depend on a particular colour.
    EXPECT_NE(bad->background(), points->item(1, 0)->background());
    EXPECT_EQ(points->item(1, 0)->toolTip(), QString());
    EXPECT_FALSE(save->isEnabled());
    // While a cell is bad, neither rows nor a plot may be shown, as they would not belong to the
    // points in the table.
    EXPECT_EQ(Find<QTableWidget>(window, "fitResults")->rowCount(), 0);
    EXPECT_TRUE(Find<FitPlotView>(window, "fitPlot")->svg().isEmpty());

    // The digit typed in place of the letter: the cell is whole, and the fit is there.
    points->setCurrentCell(1, 1);
    // Opens the cell's line editor, which Qt creates as a child of the table's viewport; that is
    // where it is looked up. Return then commits the text to the cell.
    points->editItem(bad);
    auto* editor = points->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("4,101"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(save->isEnabled());
    EXPECT_EQ(points->item(1, 1)->toolTip(), QString());
    EXPECT_EQ(status->text(), Q(messages::Fitted(2, 3)));
    QTest::keyClick(window, Qt::Key_Escape);  // closes without writing
  });
  OpenMakeCoefficients(dialog);
  EXPECT_EQ(driver.handled(), 1);
  // The folder still holds just the sample, so closing with Escape wrote no file.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"sample.kvr"});
  EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(1007))->text(), QString());
  EXPECT_FALSE(Settings().contains(QStringLiteral("Fit/Standard")));  // remembered only by Save
}

TEST_F(MakeCoefficientsWindow, AFailingFitSaysWhyAndWhatWouldHelpAndCannotBeSaved) {
  CMainDialog dialog(services);
  Show(dialog);
  QString status, note;
  QStringList row;
  // Starts as true, so the check below cannot pass unless the step really read the button.
  bool saveEnabled = true;
  ModalDriver driver;
  driver.Then([&](QWidget* window) {
    TypeInto(window, "fitRanges", QStringLiteral("-270:1372"));
    TypeInto(window, "fitTolerance", QStringLiteral("0.0001"));
    PasteRows(window, "-250\t-6,4\n0\t0,01\n1000\t41,3\n");
    auto* results = Find<QTableWidget>(window, "fitResults");
    // A fit that fails still gets a row, whose last cell gives the verdict; an unreadable input
    // gives no rows at all.
    QTRY_COMPARE(results->rowCount(), 1);
    row = Cells(results).front();
    status = Find<QLabel>(window, "fitStatus")->text();
    note = Find<QLabel>(window, "fitNote")->text();
    saveEnabled = Find<QPushButton>(window, "fitSave")->isEnabled();
    window->close();  // the close box
  });
  OpenMakeCoefficients(dialog);
  EXPECT_EQ(driver.handled(), 1);
  EXPECT_EQ(row.last(), QStringLiteral("FAIL"));
  // Only the start is compared; the figures that may follow are left open.
  EXPECT_TRUE(status.startsWith(QStringLiteral("range [-270, 1372]: the tolerances cannot be met")))
      << status.toStdString();
  // The expected note is built with the program's own message functions, so the test fixes which
  // advice is given, with its numbers and order, but not its wording.
  EXPECT_EQ(note, Q(messages::WhatWouldHelp({messages::LeaveOutHelp("[-270, -269.99]"),
                                             messages::LowerDegreeHelp(2),
                                             messages::kLargerToleranceHelp})));
  EXPECT_FALSE(saveEnabled);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"sample.kvr"});
}

TEST_F(MakeCoefficientsWindow, ShowsTheRememberedInputsAndMarksOneThatIsNotWhole) {
  // Written before the window opens, since it fills its fields from the settings. The forward
  // tolerance is left out on purpose of this list, so its default can be checked too.
  Settings().setValue(QStringLiteral("Fit/Standard"), QStringLiteral("T"));
  Settings().setValue(QStringLiteral("Fit/Ranges"), QStringLiteral("0:500"));
  Settings().setValue(QStringLiteral("Fit/Degree"), QStringLiteral("1"));
  Settings().setValue(QStringLiteral("Fit/Tolerance"), QStringLiteral("0,02"));
  Settings().setValue(QStringLiteral("Fit/PointForm"), QStringLiteral("error"));
  CMainDialog dialog(services);
  Show(dialog);
  ModalDriver driver;
  driver.Then([&](QWidget* window) {
    EXPECT_EQ(Find<QComboBox>(window, "fitStandard")->currentText(), QStringLiteral("T"));
    EXPECT_EQ(Find<QComboBox>(window, "fitPointForm")->currentText(), Q(messages::kErrorColumn));
    EXPECT_EQ(Find<QComboBox>(window, "fitDegree")->currentText(), QStringLiteral("1"));
    // A remembered tolerance comes back exactly as typed, comma included.
    EXPECT_EQ(Find<QLineEdit>(window, "fitTolerance")->text(), QStringLiteral("0,02"));
    EXPECT_EQ(Find<QLineEdit>(window, "fitForwardTolerance")->text(), QStringLiteral("0.0005"));
    auto* ranges = Find<QLineEdit>(window, "fitRanges");
    // A remembered range that does not suit the standard is still shown, so that the user can mend
    // it.
    EXPECT_EQ(ranges->text(), QStringLiteral("0:500"));
    // Type T ends at 400 degC.
    const QString reason =
        Q("Ranges: " + calibration::message::RangeOutsideStandard({0, 500}, 'T', {-270, 400}));
    QTRY_COMPARE(Find<QLabel>(window, "fitStatus")->text(), reason);
    EXPECT_EQ(ranges->toolTip(), reason);
    // Only the input at fault carries the reason; the others stay unmarked.
    EXPECT_EQ(Find<QLineEdit>(window, "fitTolerance")->toolTip(), QString());
    // Mending the range brings out the next problem, so the inputs are reported one at a time:
    // first the range, then the degree.
    TypeInto(window, "fitRanges", QStringLiteral("0:400"));
    QTRY_COMPARE(ranges->toolTip(), QString());
    // No points yet, but a degree: that is the input to mend now.
    auto* degree = Find<QComboBox>(window, "fitDegree");
    QTRY_COMPARE(degree->toolTip(),
                 Q(std::string("Deviation degree: ") + calibration::message::kDegreeWithoutPoints));
    degree->setCurrentIndex(0);  // automatic
    QTRY_VERIFY(Find<QPushButton>(window, "fitSave")->isEnabled());
    // One pair and no points: a range can be fitted to the standard alone, and Save is then
    // allowed.
    EXPECT_EQ(Find<QLabel>(window, "fitStatus")->text(), Q(messages::Fitted(1, 0)));
    QTest::keyClick(window, Qt::Key_Escape);
  });
  OpenMakeCoefficients(dialog);
  EXPECT_EQ(driver.handled(), 1);
}

}  // namespace
}  // namespace zendrik
