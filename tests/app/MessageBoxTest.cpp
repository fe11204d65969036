// The message box with details, as a user reads and answers it: the details wrap, can be
// selected and copied, the box can be enlarged while they are shown, and Enter answers the box
// whatever "Show Details..." did.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <string>

#include "app/MessageBox.h"
#include "app/ModalDriver.h"
#include "app/QtDialogServices.h"

namespace zendrik {
namespace {

using testing::ModalDriver;

// A reason with a long folder name first, as the system gives it, and a line of words.
const std::string kDetails =
    "Result 5: the file cannot be opened for reading: No such file or directory (the folder "
    "/srv/instruments/plant-3/line-7/calibration/2026/thermocouple-corrections-after-the-kiln-"
    "rebuild-of-december/does-not-exist).\nFile: /srv/instruments/plant-3/a.kvr";

CMessageBox* Box(QWidget* modal) {
  auto* box = qobject_cast<CMessageBox*>(modal);
  EXPECT_NE(box, nullptr) << "not a message box: " << modal->metaObject()->className();
  return box;
}

// Lines the details take on screen, wrapped as they are drawn.
int ShownLines(QPlainTextEdit* details) {
  int lines = 0;
  for (QTextBlock block = details->document()->begin(); block.isValid(); block = block.next())
    lines += block.layout()->lineCount();
  return lines;
}

void ClickDetailsButton(CMessageBox* box) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(box));            // so that the click moves the focus
  QTest::mouseClick(box->detailsButton(), Qt::LeftButton);  // takes the focus, as a click does
  ASSERT_TRUE(QTest::qWaitFor([box] { return box->detailsBox()->isVisible(); }));
}

TEST(MessageBoxDetails, WrapAtWordsAndCanBeSelectedAndCopied) {
  QtDialogServices services;
  ModalDriver driver;
  driver.Then([](QWidget* modal) {
    CMessageBox* box = Box(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->detailsShown());  // behind the button until asked for
    EXPECT_EQ(box->detailsButton()->text(), QStringLiteral("Show Details..."));
    ClickDetailsButton(box);
    EXPECT_EQ(box->detailsButton()->text(), QStringLiteral("Hide Details..."));
    QPlainTextEdit* details = box->detailsBox();
    EXPECT_EQ(details->toPlainText().toStdString(), kDetails);
    // Wrapped within the box's width: no line runs off to a horizontal scroll bar, and the two
    // lines of text take more lines on screen.
    EXPECT_TRUE(QTest::qWaitFor([details] { return ShownLines(details) > 2; }))
        << ShownLines(details);
    EXPECT_EQ(details->horizontalScrollBar()->maximum(), 0);
    const QString firstLine = details->document()->begin().text();
    const QTextLine wrapped = details->document()->begin().layout()->lineAt(0);
    // The first break falls between words ("...opened for" / "reading: ..."), not in one.
    EXPECT_EQ(firstLine.at(wrapped.textLength() - 1), QLatin1Char(' '))
        << firstLine.left(wrapped.textLength()).toStdString();

    QApplication::clipboard()->clear();
    details->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(details, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(details, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), kDetails);
    box->button(QMessageBox::Ok)->click();
  });
  services.ShowMessage("Error: could not open kvr file \"/srv/instruments/plant-3/a.kvr\"",
                       kDetails);
  EXPECT_EQ(driver.handled(), 1);
}

// The buttons a user can see on the box, by their texts.
QStringList ShownButtons(const CMessageBox* box) {
  QStringList texts;
  for (const QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
    if (button->isVisible())
      texts.append(button->text());
  }
  texts.sort();
  return texts;
}

// "Show Details..." is there only when there are details behind it, in a message and in a
// question alike.
TEST(MessageBoxDetails, ShowDetailsOnlyWhereThereAreDetails) {
  const QString showDetails = QStringLiteral("Show Details...");
  struct Case {
    bool question;
    std::string details;
    QStringList buttons;
  };
  const Case cases[] = {
      {false, "", {QStringLiteral("OK")}},
      {false, kDetails, {QStringLiteral("OK"), showDetails}},
      {true, "", {QStringLiteral("&No"), QStringLiteral("&Yes")}},
      {true, kDetails, {QStringLiteral("&No"), QStringLiteral("&Yes"), showDetails}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.question ? "question, details: " : "message, details: ") + c.details);
    QtDialogServices services;
    QStringList shown;
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
      CMessageBox* box = Box(modal);
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
      shown = ShownButtons(box);
      box->done(c.question ? QMessageBox::No : QMessageBox::Ok);
    });
    if (c.question) {
      services.AskYesNo("Overwrite the file?", c.details, Answer::kNo);
    } else {
      services.ShowMessage("Error: could not open kvr file.", c.details);
    }
    EXPECT_EQ(driver.handled(), 1);
    EXPECT_EQ(shown.join(QStringLiteral(", ")).toStdString(),
              c.buttons.join(QStringLiteral(", ")).toStdString());
  }
}

TEST(MessageBoxDetails, MakeTheBoxResizableWhileShown) {
  CMessageBox box(QStringLiteral("t"), QStringLiteral("Error: bad kvr checksum."), QMessageBox::Ok);
  box.setDetailedText(QString::fromStdString(kDetails));
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_EQ(box.minimumSize(), box.maximumSize());  // a plain message keeps its size

  ClickDetailsButton(&box);
  EXPECT_LT(box.minimumWidth(), box.maximumWidth());
  EXPECT_LT(box.minimumHeight(), box.maximumHeight());
  EXPECT_TRUE(box.isSizeGripEnabled());
  const QSize before = box.detailsBox()->size();
  box.resize(box.size() + QSize(200, 150));
  EXPECT_TRUE(QTest::qWaitFor([&] { return box.detailsBox()->height() >= before.height() + 150; }))
      << box.detailsBox()->height() << " after " << before.height();
  EXPECT_GE(box.detailsBox()->width(), before.width() + 200);
  // Made smaller, the details keep a few lines and scroll instead.
  box.resize(box.minimumSizeHint());
  EXPECT_GE(box.detailsBox()->height(), 2 * box.detailsBox()->fontMetrics().lineSpacing());

  QTest::mouseClick(box.detailsButton(), Qt::LeftButton);
  EXPECT_FALSE(box.detailsShown());
  EXPECT_TRUE(QTest::qWaitFor([&] { return box.minimumSize() == box.maximumSize(); }));
}

// After "Show Details..." (or hiding them again) with the mouse, Enter still presses OK rather
// than the button last clicked.
TEST(MessageBoxDetails, EnterStillAnswersTheBoxAfterShowDetails) {
  for (const int clicks : {1, 2}) {
    SCOPED_TRACE(clicks);
    CMessageBox box(QStringLiteral("t"), QStringLiteral("Warning: could not read coefficients."),
                    QMessageBox::Ok);
    box.setDetailedText(QStringLiteral("/data/pairs.txt:9: type 9999 matches no probe"));
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
      CMessageBox* shown = Box(modal);
      ASSERT_NE(shown, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowActive(shown));  // so that the clicks move the focus
      for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(shown->detailsButton(), Qt::LeftButton);
      EXPECT_EQ(shown->detailsShown(), clicks == 1);
      EXPECT_TRUE(shown->button(QMessageBox::Ok)->isDefault());
      EXPECT_FALSE(shown->detailsButton()->isDefault());
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      if (shown->isVisible()) {
        ADD_FAILURE() << "Enter did not answer the box";
        shown->done(-1);
      }
    });
    EXPECT_EQ(box.exec(), QMessageBox::Ok);
    EXPECT_EQ(driver.handled(), 1);
  }
}

}  // namespace
}  // namespace zendrik
