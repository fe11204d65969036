// The Qt side of the desktop services: filters, the remembered path, message boxes, the real
// (non-native) file dialog, the result dialog and the hand-over to the desktop's viewer.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <csignal>

#include "app/AppIdentity.h"
#include "app/DialogTemplate.h"
#include "app/MessageBox.h"
#include "app/ModalDriver.h"
#include "app/PathEdit.h"
#include "app/PrintResultDialog.h"
#include "app/QtDialogServices.h"
#include "app/ViewerStandIn.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using testing::AcceptFileName;
using testing::ModalDriver;
using testing::TempDir;
using testing::ViewerStandIn;

QSettings Settings() {
  return QSettings(QString::fromLatin1(kSettingsOrganization),
                   QString::fromLatin1(kSettingsApplication));
}

// The input alternates labels and patterns between bars, and each pair becomes one Qt filter with
// its patterns in parentheses.
TEST(QtNameFilters, TranslatesBarSeparatedPairs) {
  EXPECT_EQ(QtNameFilters("Vantrel Config Files (*.kvr)|*.kvr|"),
            QStringList{"Vantrel Config Files (*.kvr)"});
  // The pattern *.* comes out as a plain *, and the label's own (*.*) is not kept beside it. The
  // closing bars, one above and two here, add no empty filter.
  EXPECT_EQ(QtNameFilters("Vantrel Coefficient Files (*.txt)|*.txt|All Files(*.*)|*.*||"),
            (QStringList{"Vantrel Coefficient Files (*.txt)", "All Files (*)"}));
  // A label without parentheses gets them appended, and the semicolon becomes the space that Qt
  // expects between patterns.
  EXPECT_EQ(QtNameFilters("Tables|*.tab;*.tb2|"), QStringList{"Tables (*.tab *.tb2)"});
  EXPECT_EQ(QtNameFilters(""), QStringList{});
}

// Settings live on disk and outlast both the QSettings object and the process, so a path left by
// one test would be read by the next. GoogleTest runs TearDown after a failed ASSERT too, so the
// clearing does not depend on the test's outcome.
class LastPathStore : public ::testing::Test {
 protected:
  void SetUp() override { Settings().clear(); }
  void TearDown() override { Settings().clear(); }
  QtDialogServices services;
};

TEST_F(LastPathStore, KeepsOnePathUnderTheConfigKey) {
  EXPECT_EQ(services.ReadLastPath(), "");
  EXPECT_EQ(services.StoreLastPath("/data/plant 3/ä.kvr"), StoreResult::kStored);
  EXPECT_EQ(services.ReadLastPath(), "/data/plant 3/ä.kvr");
  // The key is spelled out instead of taken from kLastPathKey, so a changed constant fails here;
  // under another key, paths stored earlier would no longer be found.
  EXPECT_EQ(Settings().value(QStringLiteral("Config/LastPath")).toString(),
            QStringLiteral("/data/plant 3/ä.kvr"));
  // An empty path is a value like others to the store: it replaces the old one and is reported as
  // stored.
  EXPECT_EQ(services.StoreLastPath(""), StoreResult::kStored);
  EXPECT_EQ(services.ReadLastPath(), "");
}

// Counted in characters, as the store of the Windows tool counts them.
TEST_F(LastPathStore, AValueOver259CharactersReadsAsEmpty) {
  // The second piece takes two bytes in UTF-8 but is one character, so 259 of them make 518 bytes.
  // A limit counted in bytes would drop a value that has to be read.
  for (const QString& piece : {QStringLiteral("x"), QStringLiteral("\u00e4")}) {
    SCOPED_TRACE(piece.toStdString());
    const QString longest = piece.repeated(259);
    // Written through Qt and not through StoreLastPath, so that only the limit on reading is at
    // work.
    Settings().setValue(QLatin1String(kLastPathKey), longest);
    EXPECT_EQ(services.ReadLastPath(), PathFromQString(longest));
    // One character more, 260 in all, gives an empty path and not one cut to 259.
    Settings().setValue(QLatin1String(kLastPathKey), longest + piece);
    EXPECT_EQ(services.ReadLastPath(), "");
  }
}

TEST_F(LastPathStore, SettingsThatCannotBeCreatedAreReportedAsUnavailable) {
  // A file where the settings folder belongs: the store cannot be opened, not even by root.
  const QString folder = QFileInfo(Settings().fileName()).absolutePath();
  // The folder has to go first, since a file of the same name cannot be written while it exists.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  testing::WriteText(folder.toStdString(), "not a folder");

  EXPECT_EQ(services.StoreLastPath("/data/a.kvr"), StoreResult::kStoreUnavailable);

  // The check above is an EXPECT, so a wrong result still reaches this line. It frees the folder's
  // place for the settings that TearDown and later tests use.
  ASSERT_TRUE(QFile::remove(folder));
}

// Settings that open but refuse the write. A user's settings file in a folder made read-only: no
// lock file and no replacement file can be made beside it. Root is not stopped by permissions,
// so for root a file size limit of 0 refuses the bytes instead, as a full disk would.
class RefusedSettingsWrite {
 public:
  // The refusal lasts as long as the object, so its scope should hold nothing but the write that
  // has to fail. In root's case the limit covers the whole process: a write to any regular file
  // fails meanwhile, not just one to the settings.
  explicit RefusedSettingsWrite(const QString& folder) : m_folder(folder) {
    if (::geteuid() != 0) {
      m_folderMode = QFile(m_folder).permissions();
      // Reading and entering the folder stay allowed, so the settings in it can still be opened;
      // without the write bit no entry can be added or replaced.
      QFile(m_folder).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    } else {
      // Done before the limit drops, because the default action of SIGXFSZ ends the process.
      m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead
      ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
      rlimit none = m_oldLimit;
      // Only the soft limit is lowered; the hard limit keeps its value, so the destructor can
      // raise the soft one again.
      none.rlim_cur = 0;
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
  }
  // Restores in reverse order: the limit is back before the signal regains its old action. The
  // effective user must be the same as in the constructor, or the wrong branch would run.
  ~RefusedSettingsWrite() {
    if (::geteuid() != 0) {
      QFile(m_folder).setPermissions(m_folderMode);
    } else {
      ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
      std::signal(SIGXFSZ, m_oldSignal);
    }
  }
  // A copy would restore the saved state a second time, and the first of the two destructors would
  // end the refusal while the other object still stands for it.
  RefusedSettingsWrite(const RefusedSettingsWrite&) = delete;
  RefusedSettingsWrite& operator=(const RefusedSettingsWrite&) = delete;

 private:
  QString m_folder;
  // Used only when the user is not root; the two members below belong to root's branch.
  QFile::Permissions m_folderMode;
  rlimit m_oldLimit{};
  void (*m_oldSignal)(int) = SIG_DFL;
};

TEST_F(LastPathStore, AWriteTheSettingsRefuseIsReportedAsNotStored) {
  // The old path must be on disk first, so that there is something for the refused write to leave
  // alone.
  ASSERT_EQ(services.StoreLastPath("/data/old.kvr"), StoreResult::kStored);
  // Taken now, because asking for the name later would mean making another settings object before
  // the file has been read back.
  const std::string file = Settings().fileName().toStdString();
  StoreResult result;
  {
    // The inner scope ends the refusal before TearDown has to write to the settings again.
    const RefusedSettingsWrite refused(QFileInfo(QString::fromStdString(file)).absolutePath());
    result = services.StoreLastPath("/data/new.kvr");
  }
  EXPECT_EQ(result, StoreResult::kValueNotStored);
  // Read before any other settings object is made: Qt keeps the refused value in memory and
  // writes it with the next one.
  const std::string stored = testing::ReadText(file);
  // Both halves count: the refused write has neither removed the old path nor let the new one
  // through.
  EXPECT_NE(stored.find("/data/old.kvr"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("/data/new.kvr"), std::string::npos) << stored;
}

TEST(QtMessageBoxes, CarryTheApplicationTitleAndTheExactText) {
  QtDialogServices services;
  // Qt's automatic text format could take the <b> in this file name for markup and hide the tags;
  // the check for PlainText below makes sure that they are shown.
  const std::string text = "Error: could not open kvr file \"/data/<b>a</b>.kvr\"";
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    auto* box = qobject_cast<CMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), ApplicationTitle());
    EXPECT_EQ(box->text().toStdString(), text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->button(QMessageBox::Ok)->click();
  });
  // Queues one step for each of the two questions asked below, in the same order. The answer is
  // captured by value, since the loop variable is gone by the time the step runs.
  for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
    driver.Then([answer](QWidget* modal) {
      auto* box = qobject_cast<CMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), ApplicationTitle());
      EXPECT_EQ(box->text(), QStringLiteral("Target file exists, ok to overwrite?"));
      EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
      box->button(answer)->click();
    });
  }

  services.ShowMessage(text);
  EXPECT_TRUE(services.AskYesNo("Target file exists, ok to overwrite?"));
  EXPECT_FALSE(services.AskYesNo("Target file exists, ok to overwrite?"));
  EXPECT_EQ(driver.handled(), 3);
  // Pins the title to a literal, as the steps above compare it only with ApplicationTitle()
  // itself.
  EXPECT_EQ(ApplicationTitle(), QStringLiteral("app_dialog_tests"));
}

TEST(QtMessageBox, CarriesTheDetailsBehindTheTextAndNoneWhenThereAreNone) {
  QtDialogServices services;
  const std::string details = "/data/pairs.txt:9: type 9999 matches no probe\nLine 9: 9999 0 1";
  ModalDriver driver;
  driver
      .Then([&](QWidget* modal) {
        auto* box = qobject_cast<CMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Warning: could not read coefficients."));
        EXPECT_EQ(box->detailedText().toStdString(), details);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
      })
      .Then([](QWidget* modal) {
        auto* box = qobject_cast<CMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Nothing is carried over from the first box. Qt offers its details button only when the
        // detailed text is not empty.
        EXPECT_EQ(box->detailedText(), QString());
        box->button(QMessageBox::Ok)->click();
      });
  services.ShowMessage("Warning: could not read coefficients.", details);
  services.ShowMessage("Error: bad kvr checksum.");
  EXPECT_EQ(driver.handled(), 2);
}

// Convert's question: details behind "Show Details...", No as the default, Escape answers No.
TEST(QtMessageBox, AQuestionWithDetailsHasTheDefaultItIsGiven) {
  QtDialogServices services;
  const std::string details = "Line 9, a3: \"0,3945O\" is not a number; 0 was used";
  ModalDriver driver;
  // Returns the box, or null for a window of another kind. ASSERT_NE cannot stand here, because it
  // returns without a value and the lambda has to return a pointer; so the lambda tests for null
  // itself, and the steps send a key only to a real box.
  const auto expectQuestion = [&](QWidget* modal, QMessageBox::StandardButton defaultButton) {
    auto* box = qobject_cast<CMessageBox*>(modal);
    EXPECT_NE(box, nullptr);
    if (box == nullptr)
      return box;
    EXPECT_EQ(box->windowTitle(), ApplicationTitle());
    EXPECT_EQ(box->text().toStdString(), "Convert anyway?");
    EXPECT_EQ(box->detailedText().toStdString(), details);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(defaultButton));
    return box;
  };
  // The steps match the three calls below. Return takes the default, which gives No and then Yes;
  // Escape gives No even though Yes is the default.
  driver
      .Then([&](QWidget* modal) {
        if (auto* box = expectQuestion(modal, QMessageBox::No))
          QTest::keyClick(box, Qt::Key_Return);
      })
      .Then([&](QWidget* modal) {
        if (auto* box = expectQuestion(modal, QMessageBox::Yes))
          QTest::keyClick(box, Qt::Key_Return);
      })
      .Then([&](QWidget* modal) {
        if (auto* box = expectQuestion(modal, QMessageBox::Yes))
          QTest::keyClick(box, Qt::Key_Escape);
      });

  EXPECT_FALSE(services.AskYesNo("Convert anyway?", details, Answer::kNo));
  EXPECT_TRUE(services.AskYesNo("Convert anyway?", details, Answer::kYes));
  EXPECT_FALSE(services.AskYesNo("Convert anyway?", details, Answer::kYes));
  EXPECT_EQ(driver.handled(), 3);
}

TEST(QtFileDialog, SaveStartsFromTheInitialNameAndAppendsTheDefaultExtension) {
  TempDir folder;
  QtDialogServices services;
  FileDialogRequest request;
  request.mode = FileDialogMode::kSave;
  request.filter = "Vantrel Config Files (*.kvr)|*.kvr|";
  // The dialog has to split this path: the folder becomes its starting directory and only "a.kvr"
  // stands in the name edit.
  request.initialName = folder / "a.kvr";
  request.defaultExtension = "kvr";
  request.pathMustExist = true;
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Vantrel Config Files (*.kvr)"});
    EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(folder.path()));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
              QStringLiteral("a.kvr"));
    // Typed without an extension, so "new" has to come back as "new.kvr" in the folder shown.
    AcceptFileName(modal, QStringLiteral("new"));
  });

  EXPECT_EQ(services.ChooseFile(request), folder / "new.kvr");
}

// Three windows are handled in turn: the file dialog, the refusal above it, and the file dialog
// once more, which is still open after the refusal. ChooseFile returns only when that last step
// rejects it, and then without a value.
TEST(QtFileDialog, SaveRefusesANameInAFolderThatDoesNotExist) {
  TempDir folder;
  QtDialogServices services;
  FileDialogRequest request;
  request.mode = FileDialogMode::kSave;
  request.filter = "Vantrel Config Files (*.kvr)|*.kvr|";
  request.defaultExtension = "kvr";
  request.pathMustExist = true;
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    AcceptFileName(modal, QString::fromStdString(folder / "missing/new.kvr"));
  });
  driver.Then([](QWidget* modal) {  // the refusal, on top of the file dialog
    auto* box = qobject_cast<CMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    box->accept();
  });
  driver.Then([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });

  EXPECT_EQ(services.ChooseFile(request), std::nullopt);
  EXPECT_EQ(driver.handled(), 3);
}

TEST(QtFileDialog, OpenWithFileMustExistReturnsTheChosenFile) {
  TempDir folder;
  testing::WriteText(folder / "pairs.txt", "1\n");
  QtDialogServices services;
  // The mode is left unset; a request asks for a file to open by default, as the check for
  // AcceptOpen shows.
  FileDialogRequest request;
  request.filter = "Vantrel Coefficient Files (*.txt)|*.txt|All Files(*.*)|*.*||";
  request.initialName = folder / "pairs.txt";
  request.fileMustExist = true;
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(),
              (QStringList{"Vantrel Coefficient Files (*.txt)", "All Files (*)"}));
    // QFileDialog makes accept() protected, so it is called through QDialog, where it is public.
    // The call is virtual and still reaches the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();  // the file shown is selected
  });

  EXPECT_EQ(services.ChooseFile(request), folder / "pairs.txt");
}

TEST(QtFileDialog, CancelReturnsNothing) {
  QtDialogServices services;
  ModalDriver driver;
  // Cancelling gives no value at all, which callers can tell from an empty path.
  driver.Then([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(services.ChooseFile(FileDialogRequest{}), std::nullopt);
}

TEST(QtViewer, HandsOverTheAbsolutePathAndItsOutcome) {
  ViewerStandIn viewer;
  QtDialogServices services(viewer.Viewer());
  // A shell would act on the semicolon, the $( ) and the & in this name; the viewer has to receive
  // it character for character.
  EXPECT_EQ(services.OpenInViewer("/data/odd name;$(rm -rf x)&.txt").outcome, ViewOutcome::kOpened);
  EXPECT_EQ(services.OpenInViewer("relative.txt").outcome, ViewOutcome::kOpened);
  // Changes the answer for the third call only, whose outcome and reason must come back as they
  // were given.
  viewer.answer = {ViewOutcome::kNotStarted, "no terminal"};
  const ViewResult failed = services.OpenInViewer("dir.txt/b");
  EXPECT_EQ(failed.outcome, ViewOutcome::kNotStarted);
  EXPECT_EQ(failed.reason, "no terminal");

  const std::string here = QDir::currentPath().toStdString();
  // The paths are compared in the order of the calls, and the hand-over that failed is among them.
  // Relative names arrive joined to the current folder.
  EXPECT_EQ(viewer.opened, (std::vector<std::string>{"/data/odd name;$(rm -rf x)&.txt",
                                                     here + "/relative.txt", here + "/dir.txt/b"}));
}

TEST(PrintResultDialog, ShowsBothPathsReadOnlyWithViewAsDefault) {
  CPrintResultDialog dialog(QStringLiteral("/data/a.kvr"), QStringLiteral("/data/a pairs.txt"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print successful!"));
  // The ids stand for the same controls throughout these tests: 1016 is the source path, 1017 the
  // listing's path, 1 the View button and 2 the Done button.
  auto* source = dialog.findChild<QLineEdit*>(ControlName(1016));
  auto* listing = dialog.findChild<QLineEdit*>(ControlName(1017));
  ASSERT_NE(source, nullptr);
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(source->text(), QStringLiteral("/data/a.kvr"));
  EXPECT_EQ(listing->text(), QStringLiteral("/data/a pairs.txt"));
  EXPECT_TRUE(source->isReadOnly());
  EXPECT_TRUE(listing->isReadOnly());
  auto* view = dialog.findChild<QPushButton*>(ControlName(1));
  auto* done = dialog.findChild<QPushButton*>(ControlName(2));
  EXPECT_EQ(view->text(), QStringLiteral("View"));
  EXPECT_EQ(done->text(), QStringLiteral("Done"));
  EXPECT_TRUE(view->isDefault());
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    texts.append(label->text());
  // A list is compared, not a set, so the order in which the dialog holds its labels matters as
  // well as their words.
  EXPECT_EQ(texts,
            (QStringList{
                "Coefficients from the KVR: ", "have been successfully written to the text file:",
                "Click \"View\" to show the file or \"Done\" to close this dialog."}));
}

// A long folder name first: the paths lose their middle, never the file names, and stay whole
// for the tooltip, the selection and the clipboard.
TEST(PrintResultDialog, ALongPathKeepsItsStartAndFileNameInSight) {
  // Long enough that neither path fits into its edit; with a shorter folder no ellipsis would
  // appear and the checks below would fail.
  const QString folder = QStringLiteral(
      "/home/technician/Instrument configurations of the north building, line 3, after the kiln "
      "rebuild");
  const QString source = folder + QStringLiteral("/line3.kvr");
  const QString listing = folder + QStringLiteral("/pairs printed 2026-12-15.txt");
  CPrintResultDialog dialog(source, listing);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  struct Shown {
    int id;
    QString path;
    QString fileName;
  };
  for (const Shown& s : {Shown{1016, source, QStringLiteral("line3.kvr")},
                         Shown{1017, listing, QStringLiteral("pairs printed 2026-12-15.txt")}}) {
    SCOPED_TRACE(s.id);
    auto* edit = dialog.findChild<CPathEdit*>(ControlName(s.id));
    ASSERT_NE(edit, nullptr);
    // The shortened form is shown only while the edit lacks the focus, so this must hold before
    // shownText() is read.
    ASSERT_FALSE(edit->hasFocus());
    const QString shown = edit->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/technician/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(s.fileName)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();  // the ellipsis
    // Measured in the edit's own font, since the number of characters that fit depends on it.
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(shown), edit->width());
    EXPECT_EQ(edit->text(), s.path);
    EXPECT_EQ(edit->toolTip(), s.path);

    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->shownText(), s.path);  // in the edit, the whole path scrolls as usual
    // Emptied first, so that the path found afterwards can come only from the Ctrl+C below.
    QApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), s.path);
    dialog.findChild<QPushButton*>(ControlName(1))->setFocus(Qt::TabFocusReason);
  }
  // A path that fits is shown whole.
  CPrintResultDialog shortPaths(QStringLiteral("/data/a.kvr"), QStringLiteral("/data/a.txt"));
  EXPECT_EQ(shortPaths.findChild<CPathEdit*>(ControlName(1017))->shownText(),
            QStringLiteral("/data/a.txt"));
}

TEST(PrintResultDialog, EachWayOutReportsItsChoice) {
  struct Way {
    const char* name;
    std::function<void(CPrintResultDialog&)> act;
    PrintResultChoice choice;
  };
  // The lambdas are generic, so the type of d depends on a template parameter and findChild needs
  // the word template in front. View and Enter choose kView; the other three ways choose kDone.
  const Way ways[] = {
      {"View", [](auto& d) { d.template findChild<QPushButton*>(ControlName(1))->click(); },
       PrintResultChoice::kView},
      {"Enter", [](auto& d) { QTest::keyClick(&d, Qt::Key_Return); }, PrintResultChoice::kView},
      {"Done", [](auto& d) { d.template findChild<QPushButton*>(ControlName(2))->click(); },
       PrintResultChoice::kDone},
      {"Escape", [](auto& d) { QTest::keyClick(&d, Qt::Key_Escape); }, PrintResultChoice::kDone},
      {"Close", [](auto& d) { d.close(); }, PrintResultChoice::kDone},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    CPrintResultDialog dialog(QStringLiteral("/data/a.kvr"), QStringLiteral("/data/a.txt"));
    ModalDriver driver;
    // The step runs inside exec() below, while the dialog and the way it captures by reference are
    // still alive.
    driver.Then([&](QWidget*) { way.act(dialog); });
    // The return value is 0 for each way out, View included, so a caller has to ask choice() to
    // tell them apart.
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_EQ(dialog.choice(), way.choice);
  }
}

}  // namespace
}  // namespace zendrik
