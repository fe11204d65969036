// The dialogs on a small screen or at a large scale factor: each window, every control and
// every text stays on the screen and whole. CMake runs this program once per screen, giving the
// offscreen platform a screen of that size, the scale factor, and in ZENDRIK_EXPECT_SCREEN the
// size in device pixels that the screen must have (so a platform that ignored the set-up would
// fail instead of testing nothing).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/AboutDialog.h"
#include "app/CheckCoefficientsDialog.h"
#include "app/MainDialog.h"
#include "app/MakeCoefficientsDialog.h"
#include "app/PrintResultDialog.h"
#include "app/TextFits.h"
#include "operations/CoefficientCheck.h"
#include "operations/ScriptedServices.h"

namespace zendrik {
namespace {

QSize ExpectedScreen() {
  const QStringList size = qEnvironmentVariable("ZENDRIK_EXPECT_SCREEN").split(QLatin1Char('x'));
  return size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
}

// The same clipping check as the main dialog's layout test, and every control inside the window.
void ExpectNothingClipped(const QWidget& dialog) {
  const QRect inside = dialog.rect();
  for (const QWidget* child : dialog.findChildren<QWidget*>()) {
    if (!child->isVisible() || child->parentWidget() != &dialog)
      continue;
    SCOPED_TRACE(child->objectName().toStdString());
    EXPECT_TRUE(inside.contains(child->geometry())) << "control outside the window";
  }
  testing::ExpectEveryTextFits(dialog);
}

void ExpectOnScreenAndReadable(QWidget& dialog) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QScreen* screen = dialog.screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->availableGeometry().contains(dialog.frameGeometry()))
      << "window " << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height()
      << " on a free area of " << screen->availableGeometry().width() << "x"
      << screen->availableGeometry().height();
  ExpectNothingClipped(dialog);
  // Readable: lines of text at least 10 pixels of the screen high.
  EXPECT_GE(dialog.fontMetrics().height() * screen->devicePixelRatio(), 10.0);
}

TEST(WindowFit, TheScreenIsTheOneAskedFor) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QSize expected = ExpectedScreen();
  ASSERT_TRUE(expected.isValid()) << "ZENDRIK_EXPECT_SCREEN is not set";
  EXPECT_EQ((QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize(), expected);
}

TEST(WindowFit, TheMainDialogFits) {
  testing::ScriptedServices services;
  CMainDialog dialog(services);
  ExpectOnScreenAndReadable(dialog);
  if (qEnvironmentVariableIsSet("ZENDRIK_EXPECT_UNCHANGED")) {
    // A screen with room enough: the dialog keeps the application's font and so its size.
    EXPECT_EQ(dialog.font(), QApplication::font());
  }
}

// Five pairs: a row and a plot each, more than a screen has room for at their full size.
CoefficientCheck FivePairs() {
  Configuration configuration;
  for (int i = 1; i <= 5; ++i) {
    const double slope = 0.01 * i;  // mV per degree
    configuration.polynomialPairs.push_back(
        {{0, 100, {0, slope}, 2201}, {0, 100 * slope, {0, 1 / slope}, 2201}});
  }
  return CheckPairs(configuration, "/data/plant/pairs.txt", kDefaultTolerance);
}

// The check window stays on the screen, and its plot is no smaller than drawn at its natural
// size, where the smallest text is 12 pixels high: it scrolls instead.
TEST(WindowFit, TheCheckWindowFitsAndItsPlotStaysLegible) {
  testing::ScriptedServices services;
  CCheckCoefficientsDialog check(FivePairs(), services);
  ExpectOnScreenAndReadable(check);
  const auto* plot = check.findChild<SvgView*>(QStringLiteral("checkCurves"));
  ASSERT_NE(plot, nullptr);
  EXPECT_GE(plot->scale(), 1.0);
  EXPECT_GE(plot->width(), plot->sizeHint().width());
  EXPECT_GE(plot->height(), plot->sizeHint().height());
}

TEST(WindowFit, TheAboutAndResultDialogsFit) {
  CAboutDialog about;
  ExpectOnScreenAndReadable(about);
  CPrintResultDialog result(QStringLiteral("/data/plant/line3.kvr"),
                            QStringLiteral("/data/plant/pairs.txt"));
  ExpectOnScreenAndReadable(result);
}

TEST(WindowFit, TheMakeCoefficientsWindowFits) {
  testing::ScriptedServices services;
  CoefficientMaker maker(services, {{2201, "Kiln top"}, {2502, "Flue gas"}}, "");
  maker.inputs.ranges = "0:1200";
  maker.Paste(0, PointColumn::kTemperature,
              "0.01\t0.004\n99.96\t4.101\n250.12\t10.168\n399.85\t16.403\n600.3\t24.934\n"
              "800.05\t33.295\n999.7\t41.283\n1199.6\t48.843\n");
  CMakeCoefficientsDialog window(maker);
  ExpectOnScreenAndReadable(window);
}

}  // namespace
}  // namespace zendrik
