// Shows the main dialog as a user sees it after start-up, with both paths filled in, and saves
// a picture of it:
//   DialogScreenshot <png path> [source path] [coefficients path] [check png]
//                    [make png] [points file]
// With a fourth argument it then runs Check Coefficients on the two files from the context menu
// and saves a picture of the check window too; with a fifth and sixth, it opens Make
// Coefficients, pastes the rows of the points file into its table as a spreadsheet gives them
// and saves a picture of that window. scripts/screenshot.sh runs it under Xvfb; the settings it
// reads (the remembered path and the inputs of Make Coefficients) come from the caller's
// XDG_CONFIG_HOME.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>

#include "app/AppIdentity.h"
#include "app/DialogTemplate.h"
#include "app/MainDialog.h"
#include "app/MakeCoefficientsDialog.h"
#include "app/QtDialogServices.h"

namespace {

// Runs a command of the context menu and saves the window it opens, with its frame's contents
// as drawn; `prepare` acts on the window first.
int SaveCommandWindow(zendrik::CMainDialog& dialog, QAction* item, const QString& path,
                      const std::function<void(QDialog*)>& prepare) {
  bool saved = false;
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible() || shown)
      return;
    shown = true;
    if (prepare)
      prepare(modal);
    QTest::qWait(300);  // let the window manager-less display settle its first paint
    saved = modal->grab().save(path);
    modal->reject();
  });
  poll.start(50);
  dialog.OnEditKillFocus();  // the paths as typed, as leaving the edit takes them
  item->trigger();
  if (!saved) {
    std::cerr << "DialogScreenshot: cannot write " << path.toStdString() << '\n';
    return 1;
  }
  return 0;
}

// The rows of a points file as a spreadsheet copies them: tab-separated, no comments.
QString SpreadsheetRows(const QString& pointsPath) {
  QFile file(pointsPath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return QString();
  QString rows;
  for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
      rows += line.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('\t')) + '\n';
  }
  return rows;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 2) {
    std::cerr << "usage: DialogScreenshot <png path> [source path] [coefficients path]\n";
    return 2;
  }
  QApplication::setWindowIcon(zendrik::ApplicationIcon());
  if (args.size() > 2) {
    QSettings settings(QString::fromLatin1(zendrik::kSettingsOrganization),
                       QString::fromLatin1(zendrik::kSettingsApplication));
    settings.setValue(QLatin1String(zendrik::kLastPathKey), args[2]);
  }

  zendrik::QtDialogServices services;
  zendrik::CMainDialog dialog(services);
  if (args.size() > 3) {
    dialog.findChild<QLineEdit*>(zendrik::ControlName(1007))->setText(args[3]);
  }
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) {
    std::cerr << "DialogScreenshot: the dialog was never shown\n";
    return 1;
  }
  // The dialog's client area as it paints itself on this display (Xvfb runs no window manager,
  // so there would be no frame to show anyway).
  const QPixmap picture = dialog.grab();
  if (!picture.save(args[1])) {
    std::cerr << "DialogScreenshot: cannot write " << args[1].toStdString() << '\n';
    return 1;
  }
  if (args.size() > 4 && SaveCommandWindow(dialog, dialog.checkAction(), args[4], nullptr) != 0)
    return 1;
  if (args.size() > 6) {
    const QString rows = SpreadsheetRows(args[6]);
    return SaveCommandWindow(dialog, dialog.makeAction(), args[5], [&](QDialog* window) {
      auto* make = qobject_cast<zendrik::CMakeCoefficientsDialog*>(window);
      if (make != nullptr)
        make->PasteIntoTable(rows);
    });
  }
  return 0;
}
