// The main dialog on real widgets: start-up from the remembered path or the command line, the
// focus-loss refresh, Enter inside an edit, both Browse buttons, the context menu with its
// letters and shortcuts, help and About, dropped files, the layout and the ways out.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QPushButton>
#include <QSet>
#include <QScopeGuard>
#include <QSettings>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "app/AboutDialog.h"
#include "app/CommandLine.h"
#include "app/DialogTemplate.h"
#include "app/DialogUnits.h"
#include "app/HelpWindow.h"
#include "app/MainDialog.h"
#include "app/ModalDriver.h"
#include "app/PrintResultDialog.h"
#include "app/QtDialogServices.h"
#include "app/TextFits.h"
#include "operations/FailureMessages.h"
#include "operations/Messages.h"
#include "operations/ScriptedServices.h"

namespace zendrik {
namespace {

using testing::ModalDriver;
using testing::ScriptedServices;

// Drives CMainDialog with real Qt events and compares its path members, the text in its edits and
// the requests that reach its services. A typical test scripts the answers in ScriptedServices,
// builds the dialog, calls ShowActive where focus matters, sends keys, clicks or drops and then
// checks the outcome. Controls are looked up by the object names that ControlName makes from their
// numbers. The settings store outlives a single test, so the fixture empties it before and after
// each one. Modal boxes and the window's context menu block the call that opens them, so whatever
// answers them must be set up first.
QSettings Settings() {
  return QSettings(QString::fromLatin1(kSettingsOrganization),
                   QString::fromLatin1(kSettingsApplication));
}

// Gives null when the dialog has no line edit of that name. Most callers use the result at once,
// so the id has to be that of an existing edit and not of a button or label.
QLineEdit* Edit(QWidget& dialog, int id) {
  return dialog.findChild<QLineEdit*>(ControlName(id));
}
QPushButton* Button(QWidget& dialog, int id) {
  return dialog.findChild<QPushButton*>(ControlName(id));
}
// The text is compared whole, with its "&" mark and trailing dots, so changing an item's letter
// also means changing the tests that look it up. Gives null when no action matches.
QAction* MenuItem(QWidget& dialog, const char* text) {
  for (QAction* action : dialog.actions()) {
    if (action->text() == QString::fromUtf8(text))
      return action;
  }
  return nullptr;
}

// Shows the dialog and waits until it has the keyboard focus, so focus changes are real.
void ShowActive(QDialog& dialog) {
  dialog.show();
  dialog.activateWindow();
  // A fatal assertion only returns from this helper, which must be void for that reason; the
  // calling test carries on after the failure is recorded.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

using testing::ExpectEveryTextFits;

class MainDialogTest : public ::testing::Test {
 protected:
  // Cleared before the test because a dialog on QtDialogServices takes its first path from this
  // store, and cleared again afterwards so that no value is left for the next test.
  void SetUp() override { Settings().clear(); }
  void TearDown() override { Settings().clear(); }
};

// --- start-up -------------------------------------------------------------------------------

struct StartUpCase {
  const char* name;
  std::optional<std::string> stored;  // nothing: no value stored at all
  std::string shown;

  // GoogleTest finds this by argument-dependent lookup and prints the case's name when a test
  // fails, instead of the raw bytes of the struct.
  friend void PrintTo(const StartUpCase& c, std::ostream* out) { *out << c.name; }
};

class MainDialogStartUp : public MainDialogTest,
                          public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(MainDialogStartUp, ShowsTheRememberedPath) {
  const StartUpCase& c = GetParam();
  // The value must be stored before the dialog is built, since the checks look at what
  // construction alone has put in place. An empty optional leaves the key absent, which is a
  // different case from a stored empty string.
  if (c.stored)
    Settings().setValue(QLatin1String(kLastPathKey), QString::fromStdString(*c.stored));

  QtDialogServices services;
  CMainDialog dialog(services);

  // The one remembered path fills both source and target; the coefficients path starts empty in
  // every case.
  EXPECT_EQ(dialog.m_sourcePath, c.shown);
  EXPECT_EQ(dialog.m_targetPath, c.shown);
  EXPECT_EQ(dialog.m_coefficientsPath, "");
  EXPECT_EQ(Edit(dialog, 1001)->text().toStdString(), c.shown);
  EXPECT_EQ(Edit(dialog, 1007)->text(), QString());
}

// One slash and 258 letters make 259 bytes, the longest path still shown. The "Over" case adds a
// letter to reach 260 and expects an empty field: a path that is too long is dropped whole, not
// cut down to 259.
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

  // Tab gives the edit a genuine focus loss, and that is the moment the typed text moves into the
  // members. The focus lands on the Browse button 1002, the next stop in the tab order.
  QTest::keyClick(source, Qt::Key_Tab);

  EXPECT_TRUE(Button(dialog, 1002)->hasFocus());
  EXPECT_EQ(dialog.m_sourcePath, "/typed/a.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/typed/a.kvr");
}

TEST_F(MainDialogTest, LeavingTheCoefficientsEditResetsTheTargetToTheSource) {
  ScriptedServices services;
  CMainDialog dialog(services);
  // Differs from the source so that the reset is visible; with equal paths the test would pass
  // even if the target were left alone.
  dialog.m_targetPath = "/data/chosen-by-convert.kvr";
  ShowActive(dialog);
  // setText changes only what the edit shows. The source member takes this path later, when the
  // other edit loses the focus, so the test also proves that leaving one edit takes the text of
  // both.
  Edit(dialog, 1001)->setText("/data/a.kvr");
  QLineEdit* coefficients = Edit(dialog, 1007);
  coefficients->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(coefficients, "/typed/pairs.txt");

  Button(dialog, 1013)->setFocus(Qt::MouseFocusReason);  // as a click on it would

  EXPECT_EQ(dialog.m_coefficientsPath, "/typed/pairs.txt");
  EXPECT_EQ(dialog.m_sourcePath, "/data/a.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/data/a.kvr");
}

// Losing the focus to another window differs from moving to another control: the typed text stays
// untaken and a target that differs from the source survives.
TEST_F(MainDialogTest, AnotherWindowComingToTheFrontIsNoFocusLoss) {
  ScriptedServices services;
  CMainDialog dialog(services);
  dialog.m_targetPath = "/data/chosen-by-convert.kvr";
  ShowActive(dialog);
  Edit(dialog, 1001)->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(Edit(dialog, 1001), "/typed/a.kvr");

  ModalDriver driver;
  // Queued before the trigger because trigger() does not return until the About box has closed; a
  // step added after it would come too late to close the box.
  driver.Then([](QWidget* about) { static_cast<QDialog*>(about)->accept(); });
  MenuItem(dialog, "&About Zendrik...")->trigger();  // the About box takes the focus for a while

  EXPECT_EQ(driver.handled(), 1);
  // The edit holds "/typed/a.kvr" by now, so an empty member shows that the text was not taken
  // while the box was open.
  EXPECT_EQ(dialog.m_sourcePath, "");
  EXPECT_EQ(dialog.m_targetPath, "/data/chosen-by-convert.kvr");
}

// Notes the reason of every focus-out event a widget gets.
class FocusOutReasons : public QObject {
 public:
  // The widget does not own its filter. The object lives on the test's stack, declared after the
  // dialog, and Qt removes a filter by itself when it is destroyed.
  explicit FocusOutReasons(QWidget* widget) { widget->installEventFilter(this); }
  std::vector<Qt::FocusReason> reasons;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut)
      reasons.push_back(static_cast<QFocusEvent*>(event)->reason());
    // False lets the event go on to the widget, so its normal focus handling still runs and the
    // test observes without interfering.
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
  // Installed after the typing, so the list holds just the focus losses that the menu causes.
  const FocusOutReasons focusOut(source);

  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                               source->mapToGlobal(QPoint(5, 5)));
  // The edit's own menu opens without blocking this call, hence the waits for it to appear and to
  // go away. The window's context menu behaves differently; see WithContextMenu.
  QApplication::sendEvent(source, &rightClick);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));

  // Exactly one loss, with the popup reason, proves that the menu really took the focus. Without
  // this check the test could pass simply because nothing happened to the edit.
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

  // Return in an edit presses the dialog's default button, which is Convert. The focus never
  // leaves the edit, so no focus loss can deliver the typed text and the command has to take it
  // from the edit itself.
  QTest::keyClick(source, Qt::Key_Return);

  EXPECT_TRUE(source->hasFocus());  // Enter moved nothing
  // The path reaches the services as the last path although the file dialog that follows is
  // cancelled.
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

  // Key_Enter is the key on the number pad, Key_Return the one on the main block; the two tests
  // for Enter cover one each.
  QTest::keyClick(coefficients, Qt::Key_Enter);

  EXPECT_EQ(dialog.m_coefficientsPath, "/typed/pairs.txt");
  EXPECT_EQ(services.lastPath, "/data/a.kvr");
}

TEST_F(MainDialogTest, ACommandWithTheFocusElsewhereKeepsTheTargetConvertChose) {
  ScriptedServices services;
  services.FileDialog("/data/chosen-by-convert.kvr", std::nullopt);
  CMainDialog dialog(services);
  // Source and target differ on purpose. If this command refreshed the paths as Enter in an edit
  // does, the target would fall back to "/data/a.kvr" and the file dialog would open there.
  dialog.m_sourcePath = "/data/a.kvr";
  dialog.m_targetPath = "/data/chosen-by-convert.kvr";
  ShowActive(dialog);
  QPushButton* convert = Button(dialog, 1);
  convert->setFocus(Qt::MouseFocusReason);

  QTest::keyClick(convert, Qt::Key_Return);

  // The transcript is compared as a whole, so a further message or dialog would fail the test as
  // well as a wrong proposed path.
  EXPECT_EQ(services.transcript(),
            std::vector<std::string>{"file dialog: /data/chosen-by-convert.kvr"});
}

// --- Browse ---------------------------------------------------------------------------------

TEST_F(MainDialogTest, BrowseSourceSetsSourceAndTarget) {
  ScriptedServices services;
  services.FileDialog("/data/a.kvr", "/data/b.kvr");
  CMainDialog dialog(services);
  dialog.m_sourcePath = dialog.m_targetPath = "/data/a.kvr";
  // Filled so that the check below can show that browsing for a source leaves the coefficients
  // path alone.
  dialog.m_coefficientsPath = "/data/pairs.txt";

  QTest::mouseClick(Button(dialog, 1002), Qt::LeftButton);

  EXPECT_EQ(dialog.m_sourcePath, "/data/b.kvr");
  EXPECT_EQ(dialog.m_targetPath, "/data/b.kvr");
  EXPECT_EQ(dialog.m_coefficientsPath, "/data/pairs.txt");
  EXPECT_EQ(Edit(dialog, 1001)->text(), QStringLiteral("/data/b.kvr"));
  ASSERT_EQ(services.fileDialogs().size(), 1u);
  const FileDialogRequest& request = services.fileDialogs()[0];
  EXPECT_EQ(request.mode, FileDialogMode::kOpen);
  // Label and pattern are separated by bars and the string is compared exactly, including its end:
  // one closing bar here, two in the filter for coefficients files.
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
  // Unlike a new source, a new coefficients file must not reset the target, so a name chosen for
  // the converted file survives this Browse.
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
  // The answers are queued in the order of the clicks below, source first and coefficients second;
  // both are cancelled.
  services.FileDialog("/data/a.kvr", std::nullopt).FileDialog("/data/pairs.txt", std::nullopt);
  CMainDialog dialog(services);
  // Three different paths, so that a cancelled dialog which cleared one or copied one over another
  // would be noticed.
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
  // The box may hold several labels in any order, so the result is gathered over all of them
  // instead of relying on a position.
  for (const QLabel* label : about->findChildren<QLabel*>()) {
    versionShown |= label->text() == QStringLiteral("Zendrik Version 1.0");
  }
  EXPECT_TRUE(versionShown);
  // Ids are per dialog: number 1 is the OK button here and Convert in the main dialog.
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

TEST_F(MainDialogTest, ContextMenuItemShowsTheAboutBoxAndOkOrEscapeReturns) {
  for (const bool withEscape : {false, true}) {
    SCOPED_TRACE(withEscape ? "Escape" : "OK");
    ScriptedServices services;
    CMainDialog dialog(services);
    dialog.m_sourcePath = "/data/a.kvr";
    ShowActive(dialog);
    // With this policy Qt builds the context menu from the dialog's own actions, the list that
    // MenuItem searches. Triggering the action therefore stands for choosing the item in the menu.
    EXPECT_EQ(dialog.contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* about = MenuItem(dialog, "&About Zendrik...");
    ASSERT_NE(about, nullptr);
    ModalDriver driver;
    driver.Then([withEscape](QWidget* modal) { ExpectAboutBoxAndClose(modal, withEscape); });

    about->trigger();

    EXPECT_EQ(driver.handled(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.m_sourcePath, "/data/a.kvr");
  }
}

// --- the context menu -----------------------------------------------------------------------

// The letter that Alt or a key in the open menu chooses the item by: the one after a single "&".
QChar MenuLetter(const QString& text) {
  // In "Save && E&xit" the pair at 5 and 6 is skipped and the "&" at 9 gives "x". The bound i + 1
  // keeps a trailing "&" from reading past the end, and a text without a letter yields a null
  // QChar. Lower case makes "K" and "k" count as the same letter.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&'))
      continue;
    if (text[i + 1] != QLatin1Char('&'))
      return text[i + 1].toLower();
    ++i;  // "&&" is a plain "&"
  }
  return QChar();
}

// Notes the text of every menu item that a widget with this style draws: its title, then a tab
// and its shortcut when the shortcut is shown.
class DrawnMenuItems : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Separators have no text and are left out, so the position in `texts` matches the position
    // among the items that are not separators.
    if (element == CE_MenuItem && item != nullptr && !item->text.isEmpty())
      texts.append(item->text);
    // Drawing still goes to the base style, so the menu looks and measures as usual.
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  // drawControl is const in QStyle, so the list has to be mutable to be filled from it.
  mutable QStringList texts;
};

// Opens the window's context menu where a right click on the background would, hands the open
// menu to `inspect`, and closes it again unless `inspect` chose an item.
void WithContextMenu(CMainDialog& dialog, const std::function<void(QMenu*)>& inspect) {
  QTimer poll;
  bool seen = false;
  // Opening the menu runs an event loop of its own inside sendEvent, so the code after that call
  // cannot reach the open menu. The timer fires within that loop and does the inspection from
  // there. The captured locals stay valid because the timer dies with this function.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible() || seen)
      return;
    // Set before the call, because `inspect` may process events and let the timer fire again; the
    // menu must be inspected only once.
    seen = true;
    inspect(menu);
    // Choosing an item already closes the menu. It is closed here only if it is still the active
    // popup; otherwise sendEvent would wait without end.
    if (QApplication::activePopupWidget() == menu)
      menu->close();
  });
  poll.start(5);
  const QPoint blank(4, 4);  // the dialog's margin, above every control
  // Guards the chosen point: should the layout ever put a control there, the click would ask for
  // that control's menu and not for the window's.
  ASSERT_EQ(dialog.childAt(blank), nullptr);
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, blank, dialog.mapToGlobal(blank));
  QApplication::sendEvent(&dialog, &rightClick);  // returns once the menu has closed
  EXPECT_TRUE(seen) << "no context menu came up";
}

TEST_F(MainDialogTest, ContextMenuGivesEachItemALetterOfItsOwnAndShowsItsShortcut) {
  // As on desktops whose context menus show no shortcuts unless an item asks for it.
  QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, true);
  // The attribute belongs to the whole application, so it has to be put back for later tests even
  // when an assertion leaves this one early.
  const auto restore = qScopeGuard(
      [] { QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false); });
  ScriptedServices services;
  CMainDialog dialog(services);
  ShowActive(dialog);
  struct Item {
    const char* text;
    QKeySequence shortcut;
  };
  // The order counts: entry i is compared with the i-th item of the menu that is not a separator.
  // An empty key sequence means that the item has no shortcut.
  const Item expected[] = {{"Chec&k Coefficients...", QKeySequence(Qt::CTRL | Qt::Key_K)},
                           {"&Make Coefficients...", QKeySequence(Qt::CTRL | Qt::Key_M)},
                           {"&Help", QKeySequence(Qt::Key_F1)},
                           {"&About Zendrik...", QKeySequence()}};

  // setStyle does not take ownership, so the style is declared out here where it outlives the menu
  // that draws with it.
  DrawnMenuItems drawn;
  WithContextMenu(dialog, [&](QMenu* menu) {
    menu->setStyle(&drawn);
    menu->grab();  // draws every item
    QList<QAction*> items;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator())
        items.append(action);
    }
    // A failure here leaves only the lambda; WithContextMenu then still closes the menu, so the
    // test does not hang.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(std::size(expected)));
    QMap<QChar, QString> letters;
    for (qsizetype i = 0; i < items.size(); ++i) {
      QAction* item = items[i];
      SCOPED_TRACE(item->text().toStdString());
      EXPECT_EQ(item->text(), QString::fromUtf8(expected[i].text));
      EXPECT_EQ(item->shortcut(), expected[i].shortcut);
      const QChar letter = MenuLetter(item->text());
      ASSERT_FALSE(letter.isNull()) << "an item without a letter";
      EXPECT_FALSE(letters.contains(letter))
          << "\"" << QString(letter).toStdString() << "\" is also the letter of "
          << letters.value(letter).toStdString();
      letters.insert(letter, item->text());
      // Checked before indexing, in case fewer items were drawn than the menu holds.
      ASSERT_LT(i, drawn.texts.size());
      const QString text = drawn.texts[i];
      EXPECT_TRUE(text.startsWith(item->text())) << text.toStdString();
      if (!item->shortcut().isEmpty()) {
        // The drawn text is the title, a tab and the shortcut in the platform's own spelling,
        // hence NativeText instead of a fixed string.
        EXPECT_TRUE(
            text.endsWith(QLatin1Char('\t') + item->shortcut().toString(QKeySequence::NativeText)))
            << text.toStdString();
      }
    }
  });
}

TEST_F(MainDialogTest, ContextMenuLetterKChecksTheCoefficients) {
  ScriptedServices services;
  services.Message(messages::LoadFailure(5, ""));  // nothing named yet: the source's message
  CMainDialog dialog(services);
  ShowActive(dialog);

  // A plain K without Alt is enough, since the open menu takes the letter itself.
  WithContextMenu(dialog, [](QMenu* menu) { QTest::keyClick(menu, Qt::Key_K); });

  EXPECT_EQ(services.transcript(),
            std::vector<std::string>{"message: " + messages::LoadFailure(5, "")});
}

TEST_F(MainDialogTest, CheckCoefficientsHasAShortcutOfItsOwn) {
  ScriptedServices services;
  services.Message(messages::LoadFailure(5, "/typed/a.kvr"));
  CMainDialog dialog(services);
  ShowActive(dialog);
  QLineEdit* source = Edit(dialog, 1001);
  source->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(source, "/typed/a.kvr");

  QTest::keyClick(source, Qt::Key_K, Qt::ControlModifier);  // the typed path counts, as for Enter

  EXPECT_EQ(services.transcript().size(), 1u);
}

TEST_F(MainDialogTest, F1OpensTheHelpOnTheDialogBesideIt) {
  ScriptedServices services;
  CMainDialog dialog(services);
  ShowActive(dialog);

  // The key goes to the dialog itself and not to one of its edits, so the help must open whichever
  // control has the focus.
  QTest::keyClick(&dialog, Qt::Key_F1);

  CHelpWindow* help = dialog.helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->isModal());  // the dialog stays usable beside it
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const QString text = help->browser()->toPlainText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("The dialog"))) << text.left(80).toStdString();
  for (const char* topic : {"Source KVR", "Coefficients File", "Convert", "Print Coefficients",
                            "Check Coefficients...", "Show Details..."}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
  }
  EXPECT_FALSE(text.contains(QStringLiteral("The command-line tool")));  // that section only

  help->close();
  QTest::keyClick(&dialog, Qt::Key_F1);  // again: the same window comes back
  // The pointer is used again after close(), so closing may only hide the window; deleting it
  // would leave `help` dangling. Equality shows that F1 does not create a second window.
  EXPECT_EQ(dialog.helpWindow(), help);
  EXPECT_TRUE(help->isVisible());
}

// The window's background answers "what is this?" with the way to the menu; the controls
// do not repeat it.
TEST_F(MainDialogTest, TheBackgroundTellsWhereTheMenuIs) {
  ScriptedServices services;
  CMainDialog dialog(services);
  ShowActive(dialog);
  EXPECT_EQ(dialog.menuHint(),
            QStringLiteral("Right-click the window for Check Coefficients (Ctrl+K), Make "
                           "Coefficients (Ctrl+M), Help (F1) and About Zendrik."));
  const auto tooltipAt = [&](QWidget* widget, QPoint at) {
    QToolTip::hideText();
    // A tooltip may take a moment to go away. Without this wait the tip of the previous widget
    // could be read as the answer of the next one.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    // The help event is sent directly, which avoids waiting for the hover delay.
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };

  EXPECT_EQ(tooltipAt(&dialog, QPoint(4, 4)), dialog.menuHint());
  QLabel* label = dialog.findChild<QLabel*>(ControlName(1011));
  // Qt passes a tooltip event that a widget does not handle on to its parent. A label should
  // therefore give the dialog's hint, while the buttons and edits below must stay silent in spite
  // of that.
  EXPECT_EQ(tooltipAt(label, QPoint(2, 2)), dialog.menuHint());
  EXPECT_EQ(tooltipAt(Button(dialog, 1), QPoint(2, 2)), QString());
  EXPECT_EQ(tooltipAt(Edit(dialog, 1001), QPoint(2, 2)), QString());
}

// --- files from the shell -------------------------------------------------------------------

TEST_F(MainDialogTest, FilesNamedOnTheCommandLineTakeThePlaceOfTheRememberedPath) {
  // Stored so that the test can tell which path wins; with an empty store the command line would
  // have no rival.
  Settings().setValue(QLatin1String(kLastPathKey), QStringLiteral("/remembered/last.kvr"));
  // The first entry is the program's name. The source comes as an absolute path with a capital
  // ending, the coefficients file as a bare name.
  const CommandLine command = ParseCommandLine({"zendrik", "/from/shell/A.KVR", "pairs.txt"});
  ASSERT_EQ(command.action, CommandLine::Action::kRun);
  QtDialogServices services;
  CMainDialog dialog(services, command.paths);

  const std::string here = QDir::currentPath().toStdString();
  EXPECT_EQ(Edit(dialog, 1001)->text(), QStringLiteral("/from/shell/A.KVR"));
  EXPECT_EQ(dialog.m_targetPath, "/from/shell/A.KVR");
  // A relative name is completed with the current folder: started in /work, "pairs.txt" would be
  // shown as "/work/pairs.txt".
  EXPECT_EQ(Edit(dialog, 1007)->text().toStdString(), here + "/pairs.txt");
  EXPECT_EQ(services.ReadLastPath(), "/remembered/last.kvr");  // stored until a Convert
}

struct DropCase {
  const char* name;
  // These are the object names that the tests otherwise get from ControlName, such as "id1" for
  // Convert.
  const char* onto;  // the control under the pointer; "" for the window's background
  std::vector<std::string> files;
  const char* source;  // the fields afterwards
  const char* coefficients;

  friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
};

class MainDialogDrop : public MainDialogTest, public ::testing::WithParamInterface<DropCase> {};

// Gives null for a name that no control has; the test asserts on that before it sends any event.
QWidget* DropTarget(CMainDialog& dialog, const std::string& onto) {
  return onto.empty() ? static_cast<QWidget*>(&dialog)
                      : dialog.findChild<QWidget*>(QString::fromStdString(onto));
}

// Sends the drag's arrival, a move and the drop to `target` as the toolkit would, each event
// going on to the parent while a widget does not take it; true when the drop was taken.
bool DragAndDrop(QWidget* target, QMimeData& data) {
  const QPoint at(3, 3);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // A refused arrival ends the sequence, as in a real drag, where a target that refuses gets no
  // drop. The caller then sees false and no field may have changed.
  if (!enter.isAccepted())
    return false;
  QDragMoveEvent move(at + QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  move.setAccepted(false);  // as the toolkit sends it: taken only by a widget that wants it
  QApplication::sendEvent(target, &move);
  if (!move.isAccepted())
    return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

TEST_P(MainDialogDrop, AFileGoesToTheFieldItsNameSays) {
  const DropCase& c = GetParam();
  ScriptedServices services;
  CMainDialog dialog(services);
  // All three fields start with old values that differ, so each case shows both the field that
  // changes and those that must not.
  dialog.m_sourcePath = "/old/a.kvr";
  dialog.m_targetPath = "/old/new.kvr";
  dialog.m_coefficientsPath = "/old/pairs.txt";
  ShowActive(dialog);
  QList<QUrl> urls;
  for (const std::string& file : c.files)
    urls.append(QUrl::fromLocalFile(QString::fromStdString(file)));
  // The drag events only point to this object, so it has to live until DragAndDrop returns.
  QMimeData data;
  data.setUrls(urls);
  data.setText(urls.first().toString());  // file managers offer the link as text as well
  QWidget* target = DropTarget(dialog, c.onto);
  ASSERT_NE(target, nullptr);

  EXPECT_TRUE(DragAndDrop(target, data));

  EXPECT_EQ(dialog.m_sourcePath, c.source);
  EXPECT_EQ(Edit(dialog, 1001)->text().toStdString(), c.source);
  EXPECT_EQ(dialog.m_coefficientsPath, c.coefficients);
  EXPECT_EQ(Edit(dialog, 1007)->text().toStdString(), c.coefficients);
  // A new source is the proposed name of Convert's file, as after Browse.
  EXPECT_EQ(dialog.m_targetPath, c.source == std::string("/old/a.kvr") ? "/old/new.kvr" : c.source);
  EXPECT_TRUE(services.transcript().empty());  // a drop only fills fields
}

// The ending decides the field, whatever its capitals: "/in/b.Kvr" becomes the source, while
// "/in/pairs", without any ending, goes to the coefficients. BothAtOnce lists the coefficients
// first to show that the order of the files does not matter. The names become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainDialogDrop,
    ::testing::Values(
        DropCase{"SourceOnTheBackground", "", {"/in/b.kvr"}, "/in/b.kvr", "/old/pairs.txt"},
        DropCase{"CapitalsOnALabel", "id1011", {"/stick/B.KVR"}, "/stick/B.KVR", "/old/pairs.txt"},
        DropCase{"CoefficientsOnAButton",
                 "id1",
                 {"/in/new pairs.txt"},
                 "/old/a.kvr",
                 "/in/new pairs.txt"},
        // An edit takes no link as text: the file goes where its name says, whichever edit.
        DropCase{
            "SourceOnTheCoefficientsEdit", "id1007", {"/in/b.kvr"}, "/in/b.kvr", "/old/pairs.txt"},
        DropCase{"CoefficientsOnTheSourceEdit", "id1001", {"/in/pairs"}, "/old/a.kvr", "/in/pairs"},
        DropCase{"BothAtOnce", "", {"/in/pairs.txt", "/in/b.Kvr"}, "/in/b.Kvr", "/in/pairs.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainDialogTest, ADropKeepsAPathTypedIntoTheOtherEdit) {
  ScriptedServices services;
  CMainDialog dialog(services);
  ShowActive(dialog);
  QLineEdit* coefficients = Edit(dialog, 1007);
  coefficients->setFocus(Qt::MouseFocusReason);
  // Typed but not yet taken, as the focus stays in the edit. If the drop wrote the members back to
  // the edits without first reading them, the still empty coefficients path would wipe this text.
  QTest::keyClicks(coefficients, "/typed/pairs.txt");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/in/b.kvr"))});

  EXPECT_TRUE(DragAndDrop(&dialog, data));

  EXPECT_EQ(dialog.m_sourcePath, "/in/b.kvr");
  EXPECT_EQ(dialog.m_coefficientsPath, "/typed/pairs.txt");
  EXPECT_EQ(coefficients->text(), QStringLiteral("/typed/pairs.txt"));
}

TEST_F(MainDialogTest, WhatIsNoLocalFileIsNotTaken) {
  ScriptedServices services;
  CMainDialog dialog(services);
  dialog.m_sourcePath = dialog.m_targetPath = "/old/a.kvr";
  ShowActive(dialog);
  QMimeData link;
  // The name ends in .kvr like a source file, so only the fact that the link is not local can be
  // the reason for the refusal.
  link.setUrls({QUrl(QStringLiteral("https://example.org/b.kvr"))});
  EXPECT_FALSE(DragAndDrop(&dialog, link));

  // Text dragged into an edit is the edit's business, as ever.
  QMimeData text;
  text.setText(QStringLiteral("/typed/b.kvr"));
  // Plain text follows the normal path of a line edit, so it lands in the edit under the pointer
  // although its ending would send a dropped file to the source.
  EXPECT_TRUE(DragAndDrop(Edit(dialog, 1007), text));
  EXPECT_EQ(dialog.m_sourcePath, "/old/a.kvr");
  EXPECT_EQ(Edit(dialog, 1007)->text(), QStringLiteral("/typed/b.kvr"));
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
  // The dialog publishes the base sizes it was laid out with. All geometry below is converted with
  // these, not with sizes worked out afresh from the font, because the two may differ by the small
  // margin checked next.
  const DialogUnits units(dialog.property("dialogBaseWidth").toInt(),
                          dialog.property("dialogBaseHeight").toInt());
  EXPECT_GE(units.baseWidth(), fromFont.baseWidth());
  // A pixel or two taller where a small screen made the font small.
  EXPECT_GE(units.baseHeight(), fromFont.baseHeight());
  EXPECT_LE(units.baseHeight(), fromFont.baseHeight() + 2);
  ExpectEveryTextFits(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zendrik"));
  EXPECT_EQ(dialog.size(), units.ToPixels(461, 112));
  // Equal minimum and maximum sizes mean that the user cannot resize the window, so the fixed
  // geometry below always holds.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

  struct Control {
    int id;
    const char* text;
    // Left, top, width and height in dialog units, not pixels; for Convert that is 50 wide and 14
    // high at 130, 91.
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
  // The labels are gathered first and looked up by text, so the checks do not depend on the order
  // of the children. The texts must match exactly, including line breaks and trailing spaces.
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
  // The alignment may also carry vertical flags, so only the horizontal centre bit is compared.
  EXPECT_EQ(dialog.findChild<QLabel*>(ControlName(1011))->alignment() & Qt::AlignHCenter,
            Qt::AlignHCenter);
}

TEST_F(MainDialogTest, TabVisitsButtonsAndEditsInTemplateOrder) {
  ScriptedServices services;
  CMainDialog dialog(services);
  ShowActive(dialog);
  // Seven controls and the first one again: the last Tab has to wrap round to Convert.
  const int order[] = {1, 2, 1001, 1002, 1007, 1008, 1013, 1};
  // Before any key is pressed the focus is on Convert, the default button.
  EXPECT_EQ(QApplication::focusWidget()->objectName(), ControlName(order[0]));
  for (std::size_t i = 1; i < std::size(order); ++i) {
    // The key goes to whichever widget has the focus at that moment, so one wrong step also shows
    // in the steps after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), ControlName(order[i])) << i;
  }
}

TEST_F(MainDialogTest, DoneEscapeAndCloseEndTheDialog) {
  // 0 clicks Done, 1 presses Escape inside an edit and 2 closes the window; each way gets a fresh
  // dialog and fresh services.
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
    // Done counts as Rejected too, so a caller cannot tell the three ways apart by the result.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(services.storeCalls, 0);  // nothing is saved on the way out
  }
}

}  // namespace
}  // namespace zendrik
