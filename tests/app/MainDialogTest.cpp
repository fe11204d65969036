// The main dialog on real widgets: start-up from the remembered path, the focus-loss refresh,
// Enter inside an edit, both Browse buttons, the About box, the layout and the ways out.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/DialogTemplate.h"
#include "app/DialogUnits.h"
#include "app/MainDialog.h"
#include "app/ModalDriver.h"
#include "app/PrintResultDialog.h"
#include "app/QtDialogServices.h"
#include "app/TextFits.h"
#include "operations/Messages.h"
#include "operations/ScriptedServices.h"

namespace zendrik {
namespace {

using testing::ModalDriver;
using testing::ScriptedServices;

QSettings Settings() {
  return QSettings(QString::fromLatin1(kSettingsOrganization),
                   QString::fromLatin1(kSettingsApplication));
}

QLineEdit* Edit(QWidget& dialog, int id) {
  return dialog.findChild<QLineEdit*>(ControlName(id));
}
QPushButton* Button(QWidget& dialog, int id) {
  return dialog.findChild<QPushButton*>(ControlName(id));
}

// Shows the dialog and waits until it has the keyboard focus, so focus changes are real.
void ShowActive(QDialog& dialog) {
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

using testing::ExpectEveryTextFits;

class MainDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings().clear(); }
  void TearDown() override { Settings().clear(); }
};

// --- start-up -------------------------------------------------------------------------------

struct StartUpCase {
  const char* name;
  std::optional<std::string> stored;  // nothing: no value stored at all
  std::string shown;

  friend void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }
};

class MainDialogStartUp : public MainDialogTest,
                          public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(MainDialogStartUp, ShowsTheRememberedPath) {
  const StartUpCase& c = GetParam();
  if (c.stored)
    Settings().setValue(QLatin1String(kLastPathKey), QString::fromStdString(*c.stored));

  QtDialogServices services;
  CMainDialog dialog(services);

  EXPECT_EQ(dialog.m_sourcePath, c.shown);
  EXPECT_EQ(dialog.m_targetPath, c.shown);
  EXPECT_EQ(dialog.m_coefficientsPath, "");
  EXPECT_EQ(Edit(dialog, 1001)->text().toStdString(), c.shown);
  EXPECT_EQ(Edit(dialog, 1007)->text(), QString());
}

const std::string kLongest = "/" + std::string(258, 'p');  // 259 bytes
INSTANTIATE_TEST_SUITE_P(
    Cases, MainDialogStartUp,
    ::testing::Values(StartUpCase{"Present", "/data/plant 3/a.kvr", "/data/plant 3/a.kvr"},
                      StartUpCase{"Missing", std::nullopt, ""}, StartUpCase{"Empty", "", ""},
                      StartUpCase{"At259Characters", kLongest, kLongest},
                      StartUpCase{"Over259Characters", kLongest + "q", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- focus-loss refresh ---------------------------------------------------------------------

TEST_F(MainDialogTest, LeavingTheSourceEditTakesItsTextForSourceAndTarget) {
  ScriptedServices services;
  CMainDialog dialog(services);
  ShowActive(dialog);
  QLineEdit* source = Edit(dialog, 1001);
  source->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(source->hasFocus());
  QTest::keyClicks(source, "/typed/a.kvr");
  EXPECT_EQ(dialog.m_sourcePath, "");  // nothing changes while the focus stays

  QTest::keyClick(source, Qt::Key_Tab);

  EXPECT_TRUE(Button(dialog, 1002)->hasFocus());
  EXPECT_EQ(dialog.m_sourcePath, "/typed/a.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/typed/a.kvr");
}

TEST_F(MainDialogTest, LeavingTheCoefficientsEditResetsTheTargetToTheSource) {
  ScriptedServices services;
  CMainDialog dialog(services);
  dialog.m_targetPath = "/data/chosen-by-convert.kvr";
  ShowActive(dialog);
  Edit(dialog, 1001)->setText("/data/a.kvr");
  QLineEdit* coefficients = Edit(dialog, 1007);
  coefficients->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(coefficients, "/typed/pairs.txt");

  Button(dialog, 1013)->setFocus(Qt::MouseFocusReason);  // as a click on it would

  EXPECT_EQ(dialog.m_coefficientsPath, "/typed/pairs.txt");
  EXPECT_EQ(dialog.m_sourcePath, "/data/a.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/data/a.kvr");
}

TEST_F(MainDialogTest, AnotherWindowComingToTheFrontIsNoFocusLoss) {
  ScriptedServices services;
  CMainDialog dialog(services);
  dialog.m_targetPath = "/data/chosen-by-convert.kvr";
  ShowActive(dialog);
  Edit(dialog, 1001)->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(Edit(dialog, 1001), "/typed/a.kvr");

  ModalDriver driver;
  driver.Then([](QWidget* about) { static_cast<QDialog*>(about)->accept(); });
  QTest::keyClick(&dialog, Qt::Key_F1);  // the About box takes the focus for a while

  EXPECT_EQ(driver.handled(), 1);
  EXPECT_EQ(dialog.m_sourcePath, "");
  EXPECT_EQ(dialog.m_targetPath, "/data/chosen-by-convert.kvr");
}

// Notes the reason of every focus-out event a widget gets.
class FocusOutReasons : public QObject {
 public:
  explicit FocusOutReasons(QWidget* widget) { widget->installEventFilter(this); }
  std::vector<Qt::FocusReason> reasons;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut)
      reasons.push_back(static_cast<QFocusEvent*>(event)->reason());
    return false;
  }
};

// The edit's own context menu, opened to paste into a half-typed path, takes the focus while it
// is open; the edit gets it back when the menu closes.
TEST_F(MainDialogTest, APopupMenuIsNoFocusLoss) {
  ScriptedServices services;
  CMainDialog dialog(services);
  dialog.m_targetPath = "/data/chosen-by-convert.kvr";
  ShowActive(dialog);
  QLineEdit* source = Edit(dialog, 1001);
  source->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(source, "/typed/a");
  const FocusOutReasons focusOut(source);

  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                               source->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(source, &rightClick);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));

  EXPECT_EQ(focusOut.reasons, std::vector<Qt::FocusReason>{Qt::PopupFocusReason});
  EXPECT_TRUE(source->hasFocus());
  EXPECT_EQ(dialog.m_sourcePath, "");
  EXPECT_EQ(dialog.m_targetPath, "/data/chosen-by-convert.kvr");
}

// --- Enter inside an edit -------------------------------------------------------------------

TEST_F(MainDialogTest, EnterInTheSourceEditConvertsTheTypedPath) {
  ScriptedServices services;
  services.FileDialog("/typed/a.kvr", std::nullopt);  // Convert asks for the new name; cancel
  CMainDialog dialog(services);
  ShowActive(dialog);
  QLineEdit* source = Edit(dialog, 1001);
  source->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(source, "/typed/a.kvr");

  QTest::keyClick(source, Qt::Key_Return);

  EXPECT_TRUE(source->hasFocus());  // Enter moved nothing
  EXPECT_EQ(services.lastPath, "/typed/a.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/typed/a.kvr");
  EXPECT_TRUE(dialog.isVisible());  // Convert never closes the dialog
}

TEST_F(MainDialogTest, EnterInTheCoefficientsEditUsesBothTypedPaths) {
  ScriptedServices services;
  services.FileDialog("/data/a.kvr", std::nullopt);
  CMainDialog dialog(services);
  ShowActive(dialog);
  Edit(dialog, 1001)->setText("/data/a.kvr");  // shown, not yet taken
  QLineEdit* coefficients = Edit(dialog, 1007);
  coefficients->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(coefficients, "/typed/pairs.txt");

  QTest::keyClick(coefficients, Qt::Key_Enter);

  EXPECT_EQ(dialog.m_coefficientsPath, "/typed/pairs.txt");
  EXPECT_EQ(services.lastPath, "/data/a.kvr");
}

TEST_F(MainDialogTest, ACommandWithTheFocusElsewhereKeepsTheTargetConvertChose) {
  ScriptedServices services;
  services.FileDialog("/data/chosen-by-convert.kvr", std::nullopt);
  CMainDialog dialog(services);
  dialog.m_sourcePath = "/data/a.kvr";
  dialog.m_targetPath = "/data/chosen-by-convert.kvr";
  ShowActive(dialog);
  QPushButton* convert = Button(dialog, 1);
  convert->setFocus(Qt::MouseFocusReason);

  QTest::keyClick(convert, Qt::Key_Return);

  EXPECT_EQ(services.transcript(),
            std::vector<std::string>{"file dialog: /data/chosen-by-convert.kvr"});
}

// --- Browse ---------------------------------------------------------------------------------

TEST_F(MainDialogTest, BrowseSourceSetsSourceAndTarget) {
  ScriptedServices services;
  services.FileDialog("/data/a.kvr", "/data/b.kvr");
  CMainDialog dialog(services);
  dialog.m_sourcePath = dialog.m_targetPath = "/data/a.kvr";
  dialog.m_coefficientsPath = "/data/pairs.txt";

  QTest::mouseClick(Button(dialog, 1002), Qt::LeftButton);

  EXPECT_EQ(dialog.m_sourcePath, "/data/b.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/data/b.kvr");
  EXPECT_EQ(dialog.m_coefficientsPath, "/data/pairs.txt");
  EXPECT_EQ(Edit(dialog, 1001)->text(), QStringLiteral("/data/b.kvr"));
  ASSERT_EQ(services.fileDialogs().size(), 1u);
  const FileDialogRequest& request = services.fileDialogs()[0];
  EXPECT_EQ(request.mode, FileDialogMode::kOpen);
  EXPECT_EQ(request.filter, "Vantrel Config Files (*.kvr)|*.kvr|");
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_TRUE(request.hideReadOnly);
}

TEST_F(MainDialogTest, BrowseCoefficientsSetsOnlyTheCoefficientsPath) {
  ScriptedServices services;
  services.FileDialog("", "/data/pairs.txt");
  CMainDialog dialog(services);
  dialog.m_sourcePath = "/data/a.kvr";
  dialog.m_targetPath = "/data/chosen-by-convert.kvr";

  QTest::mouseClick(Button(dialog, 1008), Qt::LeftButton);

  EXPECT_EQ(dialog.m_coefficientsPath, "/data/pairs.txt");
  EXPECT_EQ(Edit(dialog, 1007)->text(), QStringLiteral("/data/pairs.txt"));
  EXPECT_EQ(dialog.m_sourcePath, "/data/a.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/data/chosen-by-convert.kvr");
  ASSERT_EQ(services.fileDialogs().size(), 1u);
  EXPECT_EQ(services.fileDialogs()[0].filter,
            "Vantrel Coefficient Files (*.txt)|*.txt|All Files(*.*)|*.*||");
  EXPECT_TRUE(services.fileDialogs()[0].fileMustExist);
}

TEST_F(MainDialogTest, CancelledBrowseChangesNothing) {
  ScriptedServices services;
  services.FileDialog("/data/a.kvr", std::nullopt).FileDialog("/data/pairs.txt", std::nullopt);
  CMainDialog dialog(services);
  dialog.m_sourcePath = "/data/a.kvr";
  dialog.m_targetPath = "/data/new.kvr";
  dialog.m_coefficientsPath = "/data/pairs.txt";

  QTest::mouseClick(Button(dialog, 1002), Qt::LeftButton);
  QTest::mouseClick(Button(dialog, 1008), Qt::LeftButton);

  EXPECT_EQ(dialog.m_sourcePath, "/data/a.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/data/new.kvr");
  EXPECT_EQ(dialog.m_coefficientsPath, "/data/pairs.txt");
}

// --- About ----------------------------------------------------------------------------------

void ExpectAboutBoxAndClose(QWidget* modal, bool withEscape) {
  auto* about = qobject_cast<CAboutDialog*>(modal);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->windowTitle(), QStringLiteral("About Zendrik"));
  bool versionShown = false;
  for (const QLabel* label : about->findChildren<QLabel*>()) {
    versionShown |= label->text() == QStringLiteral("Zendrik Version 1.0");
  }
  EXPECT_TRUE(versionShown);
  QPushButton* ok = about->findChild<QPushButton*>(ControlName(1));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_TRUE(ok->isDefault());
  if (withEscape) {
    QTest::keyClick(about, Qt::Key_Escape);
  } else {
    QTest::mouseClick(ok, Qt::LeftButton);
  }
}

TEST_F(MainDialogTest, F1ShowsTheAboutBoxAndOkReturns) {
  ScriptedServices services;
  CMainDialog dialog(services);
  dialog.m_sourcePath = "/data/a.kvr";
  ShowActive(dialog);
  ModalDriver driver;
  driver.Then([](QWidget* modal) { ExpectAboutBoxAndClose(modal, false); });

  QTest::keyClick(&dialog, Qt::Key_F1);

  EXPECT_EQ(driver.handled(), 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.m_sourcePath, "/data/a.kvr");
}

TEST_F(MainDialogTest, ContextMenuItemShowsTheAboutBoxAndEscapeReturns) {
  ScriptedServices services;
  CMainDialog dialog(services);
  ShowActive(dialog);
  EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
  ASSERT_EQ(dialog.actions().size(), 3);
  QAction* about = dialog.actions().first();
  EXPECT_EQ(dialog.actions()[1]->text(), QStringLiteral("&Check Coefficients..."));
  EXPECT_EQ(dialog.actions()[2]->text(), QStringLiteral("&Make Coefficients..."));
  // Each item has a letter and a shortcut that no other item has.
  QSet<QChar> letters;
  QSet<QString> shortcuts;
  for (const QAction* action : dialog.actions()) {
    const qsizetype mark = action->text().indexOf(QLatin1Char('&'));
    ASSERT_GE(mark, 0) << action->text().toStdString();
    EXPECT_TRUE(!letters.contains(action->text().at(mark + 1).toLower()))
        << action->text().toStdString();
    letters.insert(action->text().at(mark + 1).toLower());
    if (!action->shortcut().isEmpty()) {
      EXPECT_FALSE(shortcuts.contains(action->shortcut().toString()));
      shortcuts.insert(action->shortcut().toString());
    }
  }
  EXPECT_EQ(about->text(), QStringLiteral("&About Zendrik..."));
  EXPECT_EQ(about->shortcut(), QKeySequence(Qt::Key_F1));
  ModalDriver driver;
  driver.Then([](QWidget* modal) { ExpectAboutBoxAndClose(modal, true); });

  about->trigger();

  EXPECT_EQ(driver.handled(), 1);
  EXPECT_TRUE(dialog.isVisible());
}

// --- layout and ways out --------------------------------------------------------------------

TEST_F(MainDialogTest, AboutAndResultDialogsShowEveryTextWhole) {
  ExpectEveryTextFits(CAboutDialog());
  ExpectEveryTextFits(CPrintResultDialog(QStringLiteral("/a.kvr"), QStringLiteral("/a.txt")));
}

TEST_F(MainDialogTest, LayoutFollowsTheTemplateInDialogUnits) {
  ScriptedServices services;
  CMainDialog dialog(services);
  const DialogUnits fromFont(dialog.font());
  const DialogUnits units(dialog.property("dialogBaseWidth").toInt(),
                          dialog.property("dialogBaseHeight").toInt());
  EXPECT_GE(units.baseWidth(), fromFont.baseWidth());
  // A pixel or two taller where a small screen made the font small.
  EXPECT_GE(units.baseHeight(), fromFont.baseHeight());
  EXPECT_LE(units.baseHeight(), fromFont.baseHeight() + 2);
  ExpectEveryTextFits(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zendrik"));
  EXPECT_EQ(dialog.size(), units.ToPixels(461, 112));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

  struct Control {
    int id;
    const char* text;
    UnitRect at;
  };
  const Control buttons[] = {{1, "Convert", {130, 91, 50, 14}},
                             {2, "Done", {280, 91, 50, 14}},
                             {1002, "Browse", {405, 31, 49, 14}},
                             {1008, "Browse", {405, 58, 49, 14}},
                             {1013, "Print Coefficients", {198, 91, 64, 14}}};
  for (const Control& c : buttons) {
    SCOPED_TRACE(c.id);
    QPushButton* button = Button(dialog, c.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(button->geometry(), units.ToPixels(c.at.x, c.at.y, c.at.width, c.at.height));
  }
  EXPECT_TRUE(Button(dialog, 1)->isDefault());
  EXPECT_EQ(Edit(dialog, 1001)->geometry(), units.ToPixels(48, 31, 354, 15));
  EXPECT_EQ(Edit(dialog, 1007)->geometry(), units.ToPixels(75, 57, 328, 15));

  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    texts.append(label->text());
  EXPECT_TRUE(texts.contains(QStringLiteral(
      "To make a new KVR with custom thermocouple coefficients, please select the source KVR file "
      "then the file containing your custom coefficients and choose 'Convert'.  ")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Source\n  KVR:")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Coefficients File:")));
  EXPECT_TRUE(texts.contains(
      QStringLiteral("To print the coefficients in an existing KVR to a text file, select the "
                     "source KVR and choose 'Print Coefficients'.")));
  EXPECT_EQ(dialog.findChild<QLabel*>(ControlName(1011))->alignment() & Qt::AlignHCenter,
            Qt::AlignHCenter);
}

TEST_F(MainDialogTest, TabVisitsButtonsAndEditsInTemplateOrder) {
  ScriptedServices services;
  CMainDialog dialog(services);
  ShowActive(dialog);
  const int order[] = {1, 2, 1001, 1002, 1007, 1008, 1013, 1};
  EXPECT_EQ(QApplication::focusWidget()->objectName(), ControlName(order[0]));
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), ControlName(order[i])) << i;
  }
}

TEST_F(MainDialogTest, DoneEscapeAndCloseEndTheDialog) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    ScriptedServices services;
    CMainDialog dialog(services);
    ShowActive(dialog);
    Edit(dialog, 1001)->setFocus(Qt::MouseFocusReason);
    if (way == 0)
      QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
    if (way == 1)
      QTest::keyClick(Edit(dialog, 1001), Qt::Key_Escape);
    if (way == 2)
      dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(services.storeCalls, 0);  // nothing is saved on the way out
  }
}

}  // namespace
}  // namespace zendrik
