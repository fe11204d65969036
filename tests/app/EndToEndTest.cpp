// Convert and Print Coefficients as a person runs them: the real main dialog, the real
// (non-native) Qt file dialogs, message boxes and result dialog, and real files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "app/AppIdentity.h"
#include "app/DialogTemplate.h"
#include "app/MainDialog.h"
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

QSettings Settings() {
  return QSettings(QString::fromLatin1(kSettingsOrganization),
                   QString::fromLatin1(kSettingsApplication));
}
QString Q(const std::string& path) {
  return QString::fromStdString(path);
}

void ExpectMessageAndOk(QWidget* modal, const std::string& text) {
  auto* box = qobject_cast<QMessageBox*>(modal);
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

  void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  testing::TempDir folder;
  std::string source = folder / "line3.kvr";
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
  Configuration expected = testing::LoadConfiguration(source);
  expected.polynomialPairs = testing::NewPairs();
  EXPECT_EQ(testing::LoadConfiguration(target), expected);
  EXPECT_TRUE(testing::IsReadOnly(target));
  EXPECT_EQ(dialog.m_targetPath, target);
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
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1013)), Qt::LeftButton);

  EXPECT_EQ(driver.handled(), 2);
  EXPECT_EQ(testing::ReadText(listing), CoefficientListingText(testing::LoadConfiguration(source)));
  EXPECT_EQ(viewer.opened, std::vector<std::string>{listing});
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EndToEnd, AViewThatFailsSaysSoOnceAfterTheResultDialogHasClosed) {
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
  testing::WriteDamagedConfiguration(source, testing::Damage::kVersion);
  CMainDialog dialog(services);
  ShowActive(dialog);

  ModalDriver driver;
  driver.Then([&](QWidget* modal) { AcceptFileName(modal, Q(folder / "listing.txt")); })
      .Then([](QWidget* modal) { ExpectMessageAndOk(modal, "Input file must a .kvr file."); });
  QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(1013)), Qt::LeftButton);

  EXPECT_EQ(driver.handled(), 2);
  EXPECT_FALSE(fileio::PathExists(folder / "listing.txt"));
  EXPECT_TRUE(viewer.opened.empty());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.isEnabled());
}

}  // namespace
}  // namespace zendrik
