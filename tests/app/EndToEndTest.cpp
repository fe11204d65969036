// Convert and Print Coefficients as a person runs them: the real main dialog, the real
// (non-native) Qt file dialogs, message boxes and result dialog, and real files.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include "app/AppIdentity.h"
#include "app/CheckCoefficientsDialog.h"
#include "app/DialogTemplate.h"
#include "app/MainDialog.h"
#include "app/MessageBox.h"
#include "app/ModalDriver.h"
#include "app/PrintResultDialog.h"
#include "app/QtDialogServices.h"
#include "app/ViewerStandIn.h"
#include "coeftext/CoefficientListing.h"
#include "fileio/Files.h"
#include "operations/CommandFiles.h"
#include "operations/Messages.h"

namespace zendrik {
namespace {

using testing::AcceptFileName;
using testing::FileNameEdit;
using testing::ModalDriver;

// Drives the main dialog through its edits, buttons and menu action while a ModalDriver answers
// the windows that open, then checks the files, settings and viewer calls that result. The fixture
// makes a temporary folder with a source configuration and a coefficients file and stores the
// source's path in the settings, from which a new CMainDialog fills its source edit. The steps are
// queued before the click or trigger, because that call returns only after its modal windows have
// closed. The driver's count of handled windows then shows that none was missing.
QSettings Settings() {
  return QSettings(QString::fromLatin1(kSettingsOrganization),
                   QString::fromLatin1(kSettingsApplication));
}
QString Q(const std::string& path) {
  return QString::fromStdString(path);
}

// The click on OK closes the box and lets the command that opened it go on, so further checks on
// the box belong before this call. A failed ASSERT_NE leaves only this function, not the step that
// called it.
void ExpectMessageAndOk(QWidget* modal, const std::string& text) {
  auto* box = qobject_cast<CMessageBox*>(modal);
  ASSERT_NE(box, nullptr) << "not a message box: " << modal->metaObject()->className();
  EXPECT_EQ(box->windowTitle(), ApplicationTitle());
  EXPECT_EQ(box->text().toStdString(), text);
  QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings().clear();
    testing::SaveConfiguration(testing::SourceConfiguration(), source);
    testing::WriteText(coefficients, testing::kNewCoefficientsText);
    Settings().setValue(QLatin1String(kLastPathKey), Q(source));  // as after an earlier run
  }
  void TearDown() override { Settings().clear(); }

  // Waits for the window to be active and not merely visible, because an edit gets the focus only
  // in the active window and the tests type into focused edits.
  void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  // The order of these members matters: they are built from top to bottom, so the folder must come
  // before the two paths inside it, and the viewer before the services that take it.
  testing::TempDir folder;
  std::string source = folder / "line3.kvr";
  // The space in this name makes the tests show that a path with one passes through the edit and
  // the command whole.
  std::string coefficients = folder / "its90 pairs.txt";
  testing::ViewerStandIn viewer;
  QtDialogServices services{viewer.Viewer()};
};

TEST_F(EndToEnd, ConvertWritesANewReadOnlyFileWithTheNewPairs) {
  const std::string target = folder / "line3-new.kvr";
  CMainDialog dialog(services);
  ShowActive(dialog);
  ASSERT_EQ(dialog.findChild<QLineEdit*>(ControlName(1001))->text(), Q(source));
  auto* coefficientsEdit = dialog.findChild<QLineEdit*>(ControlName(1007));
  coefficientsEdit->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(coefficientsEdit, Q(coefficients));

  ModalDriver driver;
  // The first name, "line3", becomes line3.kvr, which is the source itself. It exists, so it is
  // refused and the file dialog comes back with it; "line3-new" is then free.
  driver
      .Then([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(fileDialog->nameFilters(), QStringList{"Vantrel Config Files (*.kvr)"});
        EXPECT_EQ(fileDialog->directory().absolutePath(), Q(folder.path()));
        EXPECT_EQ(FileNameEdit(modal)->text(), QStringLiteral("line3.kvr"));
        AcceptFileName(modal, QStringLiteral("line3"));  // ".kvr" is added: the source
      })
      .Then([](QWidget* modal) { ExpectMessageAndOk(modal, messages::kTargetExists); })
      .Then([&](QWidget* modal) {
        EXPECT_EQ(FileNameEdit(modal)->text(), QStringLiteral("line3.kvr"));  // the refused name
        AcceptFileName(modal, QStringLiteral("line3-new"));
      });
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);

  EXPECT_EQ(driver.handled(), 3);
  // Only the pairs are replaced in what was loaded from the source, so a change to another part of
  // the configuration would show up in the comparison as well.
  Configuration expected = testing::LoadConfiguration(source);
  expected.polynomialPairs = testing::NewPairs();
  EXPECT_EQ(testing::LoadConfiguration(target), expected);
  EXPECT_TRUE(testing::IsReadOnly(target));
  EXPECT_EQ(dialog.m_targetPath, target);
  // The remembered path is still the source, not the file just written.
  EXPECT_EQ(Settings().value(QLatin1String(kLastPathKey)).toString(), Q(source));
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EndToEnd, PrintWritesTheListingAndViewOpensIt) {
  const std::string listing = folder / "listing.txt";
  CMainDialog dialog(services);
  ShowActive(dialog);

  ModalDriver driver;
  driver
      .Then([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->nameFilters(), QStringList{"Vantrel Coefficient Files (*.txt)"});
        EXPECT_EQ(FileNameEdit(modal)->text(), QString());  // no coefficients path yet
        AcceptFileName(modal, Q(folder / "listing"));       // the command adds ".txt"
      })
      .Then([&](QWidget* modal) {
        auto* result = qobject_cast<CPrintResultDialog*>(modal);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->windowTitle(), QStringLiteral("Print successful!"));
        EXPECT_EQ(result->findChild<QLineEdit*>(ControlName(1016))->text(), Q(source));
        EXPECT_EQ(result->findChild<QLineEdit*>(ControlName(1017))->text(), Q(listing));
        QTest::mouseClick(result->findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);
      });
  // Ids belong to their dialog: in the main dialog 1013 starts Print Coefficients and 1 starts
  // Convert, while 1 in the result dialog is View.
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1013)), Qt::LeftButton);

  EXPECT_EQ(driver.handled(), 2);
  // The expected text comes from the program's own listing function, so this checks that the
  // command writes that text unchanged; it says nothing about the format.
  EXPECT_EQ(testing::ReadText(listing), CoefficientListingText(testing::LoadConfiguration(source)));
  EXPECT_EQ(viewer.opened, std::vector<std::string>{listing});
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EndToEnd, AViewThatFailsSaysSoOnceAfterTheResultDialogHasClosed) {
  // A name that already has an extension keeps it: the listing is written and handed to the viewer
  // as listing.txt.sh, with no further .txt.
  const std::string listing = folder / "listing.txt.sh";
  viewer.answer = {ViewOutcome::kNoTextProgram, {}};
  CMainDialog dialog(services);
  ShowActive(dialog);

  ModalDriver driver;
  driver.Then([&](QWidget* modal) { AcceptFileName(modal, Q(listing)); })
      .Then([](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);
      })
      .Then([&](QWidget* modal) {
        // The modal window is only the one in front, so all top-level windows are searched. A
        // result dialog that still exists as an object but is hidden does not count as open.
        for (QWidget* window : QApplication::topLevelWidgets()) {
          EXPECT_FALSE(qobject_cast<CPrintResultDialog*>(window) && window->isVisible())
              << "the result dialog is still open";
        }
        ExpectMessageAndOk(
            modal, "Could not show " + listing + ": this desktop has no program for text files.");
      });
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1013)), Qt::LeftButton);

  EXPECT_EQ(driver.handled(), 3);  // no second message
  EXPECT_EQ(viewer.opened, std::vector<std::string>{listing});
  EXPECT_EQ(testing::ReadText(listing), CoefficientListingText(testing::LoadConfiguration(source)));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(EndToEnd, AFailedPrintShowsItsMessageAndTheDialogStaysUsable) {
  // Overwrites the good file from SetUp under the same name, so the remembered path is still right
  // and only loading the source can fail.
  testing::WriteDamagedConfiguration(source, testing::Damage::kVersion);
  CMainDialog dialog(services);
  ShowActive(dialog);

  ModalDriver driver;
  driver.Then([&](QWidget* modal) { AcceptFileName(modal, Q(folder / "listing.txt")); })
      .Then([](QWidget* modal) { ExpectMessageAndOk(modal, "Input file must a .kvr file."); });
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1013)), Qt::LeftButton);

  EXPECT_EQ(driver.handled(), 2);
  // The failure must leave nothing behind under the chosen name, not even an empty file.
  EXPECT_FALSE(fileio::PathExists(folder / "listing.txt"));
  EXPECT_TRUE(viewer.opened.empty());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.isEnabled());
}

// --- details behind the messages --------------------------------------------------------------

// Types the path into the Coefficients File edit, leaving the focus there as typing does.
void TypeCoefficients(CMainDialog& dialog, const std::string& path) {
  auto* edit = dialog.findChild<QLineEdit*>(ControlName(1007));
  edit->setFocus(Qt::MouseFocusReason);
  // Unlike key presses, setText() raises textChanged without textEdited.
  edit->setText(Q(path));
}

// The box says the fixed text; its details, behind "Show Details...", hold every part given.
void ExpectDetailsAndOk(QWidget* modal, const std::string& text,
                        const std::vector<std::string>& detailsContain) {
  auto* box = qobject_cast<CMessageBox*>(modal);
  ASSERT_NE(box, nullptr) << "not a message box: " << modal->metaObject()->className();
  const std::string details = box->detailedText().toStdString();
  for (const std::string& part : detailsContain)
    EXPECT_NE(details.find(part), std::string::npos) << part << " not in:\n" << details;
  // Comes last, because its click on OK closes the box whose details were read above.
  ExpectMessageAndOk(modal, text);
}

TEST_F(EndToEnd, ACoefficientsFileThatNamesNoProbeShowsTheLineAndTheReasonAsDetails) {
  testing::WriteText(coefficients, "; one pair\n1\n9999 0 100 1 5\n9999 0 4 1 25\n");
  CMainDialog dialog(services);
  ShowActive(dialog);
  TypeCoefficients(dialog, coefficients);
  const std::string target = folder / "new.kvr";

  ModalDriver driver;
  // One failure brings two boxes: first the reason with its line, then the message about the
  // target.
  driver.Then([&](QWidget* modal) { AcceptFileName(modal, Q(target)); })
      .Then([&](QWidget* modal) {
        ExpectDetailsAndOk(
            modal, messages::kCoefficientsNotRead,
            {coefficients + ":3: type 9999 matches no probe", "Line 3: 9999 0 100 1 5"});
      })
      .Then([&](QWidget* modal) {
        auto* box = qobject_cast<CMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->detailedText(), QString());  // the reason was in the box before
        ExpectMessageAndOk(modal, messages::CannotWriteTarget(target));
      });
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);

  EXPECT_EQ(driver.handled(), 3);
  EXPECT_FALSE(fileio::PathExists(target));
}

// Convert's questions in the real question box, then the file or nothing: a decimal comma in
// the coefficients file, and a file that lacks the pair of one of the source's probes.
TEST_F(EndToEnd, ConvertAsksBeforeWritingNumbersItCouldNotReadOrDroppingAProbesPairs) {
  struct Asked {
    const char* name;
    std::string text;      // of the coefficients file
    const char* question;  // the box's text
    const char* details;
    std::vector<PolynomialPair> written;  // the pairs a Yes writes
  };
  std::string comma = testing::kNewCoefficientsText;
  // Only the three characters of "1.5" are replaced; the longer search text picks the right place.
  // It must occur in the shared text, since replace() throws when find() has given npos.
  comma.replace(comma.find("1.5 2.5"), 3, "1,5");
  std::vector<PolynomialPair> commaPairs = testing::NewPairs();
  // Reading stops at the comma, so a0 becomes 1, and a1 gets the same 1 in place of its 2.5: the
  // pair's {1.5, 2.5} is written as {1, 1}.
  commaPairs[1].forward.coefficients = {1, 1};
  // In the second case the file holds only the 2501 pair, while the source also has a probe of
  // type 2201. A Yes writes the one pair and leaves that probe without any.
  const Asked asked[] = {
      {"comma", comma, messages::kConvertAnyway,
       "Line 5, a0: \"1,5\" is not a number; 1 was used for a0 and a1", commaPairs},
      {"dropped",
       "1\n2501 0 100 2 1.5 2.5\n2501 0 4.1 1 24.4\n",
       messages::kConvertDroppingPairs,
       "pair 2201 (probe \"TC furnace\") is in the source but not in the coefficients file; that "
       "probe will have no correction polynomial",
       {testing::NewPairs()[1]}},
  };
  for (const Asked& a : asked) {
    testing::WriteText(coefficients, a.text);
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      // Two cases with two answers make four rounds, each with a target of its own. A file left by
      // an earlier Yes would bring up the message that the target exists instead of the question.
      const std::string name = std::string(a.name) + (answer == QMessageBox::Yes ? "-yes" : "-no");
      SCOPED_TRACE(name);
      const std::string target = folder / (name + ".kvr");
      CMainDialog dialog(services);
      ShowActive(dialog);
      TypeCoefficients(dialog, coefficients);

      ModalDriver driver;
      driver.Then([&](QWidget* modal) { AcceptFileName(modal, Q(target)); })
          .Then([&](QWidget* modal) {
            auto* box = qobject_cast<CMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << modal->metaObject()->className();
            EXPECT_EQ(box->windowTitle(), ApplicationTitle());
            EXPECT_EQ(box->text().toStdString(), a.question);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            EXPECT_EQ(box->detailedText().toStdString(), a.details);
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
          });
      QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);

      EXPECT_EQ(driver.handled(), 2);
      if (answer == QMessageBox::Yes) {
        Configuration expected = testing::LoadConfiguration(source);
        expected.polynomialPairs = a.written;
        EXPECT_EQ(testing::LoadConfiguration(target), expected);
      } else {
        EXPECT_FALSE(fileio::PathExists(target));
      }
      // Either answer leaves both paths in the edits, so the user can correct the file and convert
      // again.
      EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(1001))->text(), Q(source));
      EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(1007))->text(), Q(coefficients));
      EXPECT_TRUE(dialog.isVisible());
    }
  }
}

// Control characters of a file's line and of a file's name are shown escaped in the details;
// the messages keep their texts. (A byte that is no UTF-8 cannot be typed into an edit, so the
// name here has ESC, BEL and DEL; the line has them all.)
TEST_F(EndToEnd, DetailsShowControlCharactersEscapedAndMessagesAsTheyAre) {
  // A \x escape takes in all the hex digits that follow it, so each one here must be followed by
  // something else, such as a bracket, a backslash, a space or a dot. Keep to that when changing
  // these strings.
  testing::WriteText(coefficients, "1\n3 0 \x1b[2J\x07\r\x7f\xff 1 5\n3 0 4 1 25\n");
  const std::string named = folder / "c\x1b[2J\x07\x7f.txt";
  // The runs all fail before a target is written, so they can share this name.
  const std::string target = folder / "new.kvr";
  for (const std::string& path : {coefficients, named}) {
    CMainDialog dialog(services);
    ShowActive(dialog);
    TypeCoefficients(dialog, path);
    // The file with the odd name is never created. The same characters are thus met once inside a
    // line that cannot be read and once in the name of a file that cannot be opened.
    const bool missing = path == named;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) { AcceptFileName(modal, Q(target)); })
        .Then([&](QWidget* modal) {
          if (missing) {
            ExpectDetailsAndOk(modal, messages::kNoCoefficientsFile,
                               {folder / "c\\x1b[2J\\x07\\x7f.txt: the file cannot be opened"});
          } else {
            // The carriage return inside the line appears as \x0d; it is not taken for the end of
            // the line.
            ExpectDetailsAndOk(modal, messages::kCoefficientsNotRead,
                               {"Line 2: 3 0 \\x1b[2J\\x07\\x0d\\x7f\\xff 1 5"});
          }
        })
        .Then([&](QWidget* modal) {
          ExpectMessageAndOk(modal, messages::CannotWriteTarget(target));
        });
    QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);
    EXPECT_EQ(driver.handled(), 3);
  }
  // A message that names a file shows the name as it is.
  CMainDialog dialog(services);
  ShowActive(dialog);
  const std::string missingSource = folder / "s\x1b[2J\x07\x7f.kvr";
  auto* sourceEdit = dialog.findChild<QLineEdit*>(ControlName(1001));
  sourceEdit->setFocus(Qt::MouseFocusReason);
  sourceEdit->setText(Q(missingSource));
  ModalDriver driver;
  driver.Then([&](QWidget* modal) { AcceptFileName(modal, Q(target)); }).Then([&](QWidget* modal) {
    auto* box = qobject_cast<CMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    // The / binds tighter than the +, so the path is put together first and then added to "File:
    // ".
    EXPECT_NE(box->detailedText().toStdString().find("File: " + folder / "s\\x1b[2J\\x07\\x7f.kvr"),
              std::string::npos)
        << box->detailedText().toStdString();
    ExpectMessageAndOk(modal, messages::CannotOpenSource(missingSource));
  });
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);
  EXPECT_EQ(driver.handled(), 2);
}

TEST_F(EndToEnd, AFailedLoadShowsTheCodesMeaningAndTheFileSizeAsDetails) {
  // This text is 19 characters long, which is the size that the details have to name.
  testing::WriteText(source, "not a configuration");
  testing::ViewerStandIn viewer;
  CMainDialog dialog(services);
  ShowActive(dialog);

  ModalDriver driver;
  driver.Then([&](QWidget* modal) { AcceptFileName(modal, Q(folder / "listing.txt")); })
      .Then([&](QWidget* modal) {
        ExpectDetailsAndOk(modal, "Input file must a .kvr file.",
                           {"Result 1: ", "File: " + source + " (19 bytes)"});
      });
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1013)), Qt::LeftButton);
  EXPECT_EQ(driver.handled(), 2);
}

// --- Check Coefficients ----------------------------------------------------------------------

struct CheckedTable {
  // The fields hold copies of what the window showed, since the window has closed by the time a
  // test compares them.
  QStringList headers;
  QList<QStringList> rows;
  QString summary;
  // Stays false when the step stops at a failed ASSERT before it has looked at the picture.
  bool pictureDrawn = false;
};

// Runs Check Coefficients from the context menu's item and reads the window back.
CheckedTable RunCheck(CMainDialog& dialog) {
  CheckedTable read;
  ModalDriver driver;
  // Fills the result by reference while trigger() below is still running. The ASSERTs leave only
  // this step, so the test itself goes on with whatever was read until then.
  driver.Then([&read](QWidget* modal) {
    auto* table = modal->findChild<QTableWidget*>(QStringLiteral("checkTable"));
    ASSERT_NE(table, nullptr) << "not the check window: " << modal->metaObject()->className();
    for (int c = 0; c < table->columnCount(); ++c)
      read.headers.append(table->horizontalHeaderItem(c)->text());
    for (int r = 0; r < table->rowCount(); ++r) {
      QStringList cells;
      // QTableWidget gives null for a cell that was never filled, so this loop relies on the
      // window putting an item into each cell.
      for (int c = 0; c < table->columnCount(); ++c)
        cells.append(table->item(r, c)->text());
      read.rows.append(cells);
    }
    read.summary = modal->findChild<QLabel*>(QStringLiteral("checkSummary"))->text();
    auto* curves = modal->findChild<SvgView*>(QStringLiteral("checkCurves"));
    ASSERT_NE(curves, nullptr);
    const QImage image = curves->grab().toImage();
    // The picture is drawn: more than the white page, in more than a few colours.
    QSet<QRgb> colours;
    // Looks at every fourth pixel in both directions, about one in sixteen, which is enough to
    // meet the colours of the curves and saves most of the work.
    for (int y = 0; y < image.height(); y += 4)
      for (int x = 0; x < image.width(); x += 4)
        colours.insert(image.pixel(x, y));
    read.pictureDrawn = curves->isValid() && colours.size() > 3;
    EXPECT_TRUE(modal->window()->geometry().isValid());
    // Closes the window, without which trigger() below would not return.
    qobject_cast<QDialog*>(modal)->reject();
  });
  QAction* check = dialog.checkAction();
  // The & is part of the text and makes k the item's shortcut letter in the menu.
  EXPECT_EQ(check->text(), QStringLiteral("Chec&k Coefficients..."));
  check->trigger();
  EXPECT_EQ(driver.handled(), 1);
  return read;
}

TEST_F(EndToEnd, CheckCoefficientsShowsTheExamplesPairsWithTheirOutcome) {
  const std::string examples = ZENDRIK_EXAMPLES_DIR;
  // Replaces the fixture's source, and has to come before the dialog is made, because the dialog
  // takes its source path from the settings.
  Settings().setValue(QLatin1String(kLastPathKey), QStringLiteral(ZENDRIK_SAMPLE_KVR));
  CMainDialog dialog(services);
  ShowActive(dialog);
  const std::vector<std::string> namesBefore = folder.Names();

  TypeCoefficients(dialog, examples + "/its90-sample.txt");
  const CheckedTable sample = RunCheck(dialog);
  EXPECT_EQ(sample.headers,
            (QStringList{"Pair", "Forward type [temperature range]", "Inverse type [EMF range]",
                         "Worst round trip [temperature]", "Result"}));
  ASSERT_EQ(sample.rows.size(), 5);
  // Rows count from 0 but the Pair column from 1, so pair 2 is rows[1]. Its worst round trip is
  // off by 2.91 at 127, more than the tolerance of 0.5, hence FAIL.
  EXPECT_EQ(sample.rows[1],
            (QStringList{"2", "2201 [0, 500]", "2201 [0, 20.644]", "max 2.91 at 127", "FAIL"}));
  for (const int passing : {0, 2, 3, 4}) {
    EXPECT_EQ(sample.rows[passing][0], QString::number(passing + 1));
    EXPECT_EQ(sample.rows[passing][4], QStringLiteral("pass")) << passing;
  }
  // Compared from the file's name onwards, so the folder where the examples lie plays no part.
  EXPECT_TRUE(sample.summary.endsWith(
      QStringLiteral("its90-sample.txt: 5 polynomial pairs; 1 of them fails (round-trip "
                     "tolerance 0.5).")))
      << sample.summary.toStdString();
  EXPECT_TRUE(sample.pictureDrawn);

  // The second check uses the same dialog, so the path now in the edit has to replace the one from
  // the first check.
  TypeCoefficients(dialog, examples + "/its90-type-t.txt");
  const CheckedTable typeT = RunCheck(dialog);
  ASSERT_EQ(typeT.rows.size(), 2);
  // Takes the pair's number and its two ranges only; the worst round trip in the fourth column is
  // left unchecked.
  EXPECT_EQ(typeT.rows[0].mid(0, 3), (QStringList{"1", "2502 [-200, 0]", "2502 [-5.603, 0]"}));
  EXPECT_EQ(typeT.rows[0][4], QStringLiteral("pass"));
  EXPECT_EQ(typeT.rows[1][4], QStringLiteral("pass"));
  EXPECT_TRUE(typeT.summary.contains(QStringLiteral("every pair passes")));
  EXPECT_EQ(folder.Names(), namesBefore);  // nothing written
}

TEST_F(EndToEnd, CheckCoefficientsOnAFileItCannotReadShowsConvertsMessageAndDetails) {
  testing::WriteText(coefficients, "two\n");
  CMainDialog dialog(services);
  ShowActive(dialog);
  TypeCoefficients(dialog, coefficients);
  ModalDriver driver;
  // A single step is enough: the check writes no file, so no second message about a target follows
  // as it does in Convert.
  driver.Then([&](QWidget* modal) {
    ExpectDetailsAndOk(
        modal, messages::kBadCoefficientFormat,
        {coefficients + ":1: the count line does not start with a number", "Line 1: two"});
  });
  // Triggered directly and not through RunCheck, whose step expects the check window and not a
  // message box.
  dialog.checkAction()->trigger();
  EXPECT_EQ(driver.handled(), 1);
}

}  // namespace
}  // namespace zendrik
