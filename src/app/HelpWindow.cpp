/*
 * Shows the Markdown help built into the program in a separate window with a Close button. The
 * constructor renders what Text() reads from the resources, then sizes the window from the
 * browser's font.
 */
#include "app/HelpWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/AppIdentity.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands outside zendrik.
static void InitHelpResources() {
  Q_INIT_RESOURCE(zendrik_help);
}

namespace zendrik {

namespace {

// Room for lines of about this many characters, and this many of them.
constexpr int kColumns = 90;
constexpr int kLines = 36;
constexpr double kMostOfTheScreen = 0.9;

}  // namespace

QString CHelpWindow::Text() {
  InitHelpResources();
  QFile file(QStringLiteral(":/help/dialog.md"));
  // If the resource cannot be opened, the help window still appears, with an empty page.
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(file.readAll());
}

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Window);
  setWindowTitle(QStringLiteral("Help - ") + ApplicationTitle());
  auto* layout = new QVBoxLayout(this);
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("helpText"));
  m_browser->setOpenExternalLinks(true);
  m_browser->setMarkdown(Text());
  layout->addWidget(m_browser);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  layout->addWidget(buttons);

  const QFontMetrics metrics(m_browser->font());
  const QSize wanted(metrics.averageCharWidth() * kColumns, metrics.lineSpacing() * kLines);
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  // Width and height are capped separately, so a low screen shortens the window without narrowing
  // it.
  resize(wanted.boundedTo(screen->availableGeometry().size() * kMostOfTheScreen));
  m_browser->setFocus();
}

}  // namespace zendrik
