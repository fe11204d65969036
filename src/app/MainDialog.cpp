#include "app/MainDialog.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QToolTip>
#include <QUrl>
#include <vector>

#include "app/AboutDialog.h"
#include "app/AppIdentity.h"
#include "app/DialogTemplate.h"
#include "app/HelpWindow.h"
#include "app/QtDialogServices.h"

namespace zendrik {

namespace {

constexpr int kSourceEditId = 1001;
constexpr int kCoefficientsEditId = 1007;

// The context menu. Each item has a letter that no other item uses.
constexpr char kCheckItem[] = "Chec&k Coefficients...";
constexpr char kMakeItem[] = "&Make Coefficients...";
constexpr char kHelpItem[] = "&Help";
constexpr char kAboutItem[] = "&About Zendrik...";

// The local files among dragged data; links to anything else are no files the tool can open.
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (data == nullptr || !data->hasUrls())
    return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && !url.toLocalFile().isEmpty())
      files.push_back(PathFromQString(url.toLocalFile()));
  }
  return files;
}

}  // namespace

CMainDialog::CMainDialog(DialogServices& services, const StartupPaths& named, QWidget* parent)
    : QDialog(parent), MainDialogCommands(services) {
  DialogTemplate layout(*this, "Zendrik", 461, 112);
  QPushButton* convert = layout.Button(1, "Convert", {130, 91, 50, 14});
  QPushButton* done = layout.Button(2, "Done", {280, 91, 50, 14});
  m_sourceEdit = layout.Edit(kSourceEditId, {48, 31, 354, 15});
  layout
      .Static(
          "To make a new KVR with custom thermocouple coefficients, please select the source KVR "
          "file then the file containing your custom coefficients and choose 'Convert'.  ",
          {23, 10, 409, 16}, Qt::AlignHCenter)
      ->setObjectName(ControlName(1011));
  QPushButton* browseSource = layout.Button(1002, "Browse", {405, 31, 49, 14});
  m_coefficientsEdit = layout.Edit(kCoefficientsEditId, {75, 57, 328, 15});
  QPushButton* browseCoefficients = layout.Button(1008, "Browse", {405, 58, 49, 14});
  QPushButton* print = layout.Button(1013, "Print Coefficients", {198, 91, 64, 14});
  layout.Static("Source\n  KVR:", {16, 29, 27, 20});
  layout.Static("Coefficients File:", {17, 60, 52, 8});
  layout.Static(
      "To print the coefficients in an existing KVR to a text file, select the source KVR and "
      "choose 'Print Coefficients'.",
      {59, 77, 344, 8});
  layout.Finish();

  convert->setDefault(true);
  connect(convert, &QPushButton::clicked, this, &CMainDialog::OnOK);
  connect(done, &QPushButton::clicked, this, &CMainDialog::OnCancel);
  connect(browseSource, &QPushButton::clicked, this, &CMainDialog::OnBrowseSource);
  connect(browseCoefficients, &QPushButton::clicked, this, &CMainDialog::OnBrowseCoefficients);
  connect(print, &QPushButton::clicked, this, &CMainDialog::OnPrintCoefficients);
  m_sourceEdit->installEventFilter(this);
  m_coefficientsEdit->installEventFilter(this);

  OnInitDialog(named);
}

bool CMainDialog::OnInitDialog(const StartupPaths& named) {
  UpdateData();

  // Linux desktops have no system menu to extend: what the older tool had there is in the
  // dialog's context menu, with Check Coefficients, Make Coefficients and the help, each
  // shortcut shown.
  m_checkAction = AddMenuItem(kCheckItem, QKeySequence(Qt::CTRL | Qt::Key_K));
  connect(m_checkAction, &QAction::triggered, this, &CMainDialog::OnCheckCoefficients);
  m_makeAction = AddMenuItem(kMakeItem, QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(m_makeAction, &QAction::triggered, this, &CMainDialog::OnMakeCoefficients);
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  addAction(separator);
  m_helpAction = AddMenuItem(kHelpItem, QKeySequence(Qt::Key_F1));
  connect(m_helpAction, &QAction::triggered, this, &CMainDialog::OnHelp);
  QAction* about = AddMenuItem(kAboutItem, QKeySequence());
  connect(about, &QAction::triggered, this, [this] { OnSysCommand(kAboutCommandId); });
  setContextMenuPolicy(Qt::ActionsContextMenu);
  setAcceptDrops(true);

  setWindowIcon(ApplicationIcon());

  LoadLastPath(named);
  UpdateData();
  return true;
}

QAction* CMainDialog::AddMenuItem(const char* text, const QKeySequence& shortcut) {
  auto* action = new QAction(QString::fromUtf8(text), this);
  action->setShortcut(shortcut);
  action->setShortcutVisibleInContextMenu(true);
  addAction(action);
  return action;
}

QString CMainDialog::menuHint() const {
  const auto key = [](const QAction* action) {
    return action->shortcut().toString(QKeySequence::NativeText);
  };
  return QStringLiteral(
             "Right-click the window for Check Coefficients (%1), Make Coefficients (%2), "
             "Help (%3) and About Zendrik.")
      .arg(key(m_checkAction), key(m_makeAction), key(m_helpAction));
}

void CMainDialog::OnHelp() {
  if (!m_help)
    m_help = new CHelpWindow(this);
  m_help->show();
  m_help->raise();
  m_help->activateWindow();
}

void CMainDialog::UpdateData() {
  m_sourceEdit->setText(PathToQString(m_sourcePath));
  m_coefficientsEdit->setText(PathToQString(m_coefficientsPath));
}

void CMainDialog::OnSysCommand(unsigned commandId) {
  if ((commandId & 0xFFF0) == kAboutCommandId) {
    CAboutDialog about;
    about.exec();
  }
}

void CMainDialog::OnOK() {
  RefreshIfEditHasFocus();
  MainDialogCommands::OnOK();
}

void CMainDialog::OnCancel() {
  QDialog::reject();
}

void CMainDialog::OnBrowseSource() {
  RefreshIfEditHasFocus();
  if (BrowseSource())
    UpdateData();
}

void CMainDialog::OnBrowseCoefficients() {
  RefreshIfEditHasFocus();
  if (BrowseCoefficients())
    UpdateData();
}

void CMainDialog::OnPrintCoefficients() {
  RefreshIfEditHasFocus();
  MainDialogCommands::OnPrintCoefficients();
}

void CMainDialog::OnCheckCoefficients() {
  RefreshIfEditHasFocus();
  MainDialogCommands::OnCheckCoefficients();
}

void CMainDialog::OnMakeCoefficients() {
  RefreshIfEditHasFocus();
  MainDialogCommands::OnMakeCoefficients();
  UpdateData();  // a saved file is the coefficients file now
}

void CMainDialog::OnEditKillFocus() {
  RefreshFromEdits(PathFromQString(m_sourceEdit->text()),
                   PathFromQString(m_coefficientsEdit->text()));
  UpdateData();
}

void CMainDialog::RefreshIfEditHasFocus() {
  const QWidget* focus = focusWidget();
  if (focus == m_sourceEdit || focus == m_coefficientsEdit)
    OnEditKillFocus();
}

bool CMainDialog::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip)
    return QDialog::event(event);
  // The window's background and its texts tell where the menu is; the buttons and edits, which
  // pass on the question for want of a tooltip of their own, say nothing.
  const auto* help = static_cast<QHelpEvent*>(event);
  const QWidget* under = childAt(help->pos());
  if (under == nullptr || qobject_cast<const QLabel*>(under) != nullptr) {
    QToolTip::showText(help->globalPos(), menuHint(), this);
  } else {
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

void CMainDialog::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(event->mimeData()).empty())
    event->acceptProposedAction();
}

void CMainDialog::dragMoveEvent(QDragMoveEvent* event) {
  if (!LocalFiles(event->mimeData()).empty())
    event->acceptProposedAction();
}

void CMainDialog::dropEvent(QDropEvent* event) {
  const std::vector<std::string> files = LocalFiles(event->mimeData());
  if (files.empty())
    return;
  RefreshIfEditHasFocus();  // a path typed into the other edit stays
  for (const std::string& file : files)
    DropFile(file);
  UpdateData();
  event->acceptProposedAction();
}

bool CMainDialog::HandleFileDrag(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (LocalFiles(drag->mimeData()).empty())
        return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (LocalFiles(drop->mimeData()).empty())
        return false;
      dropEvent(drop);
      return true;
    }
    default:
      return false;
  }
}

bool CMainDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool edit = watched == m_sourceEdit || watched == m_coefficientsEdit;
  // A file dropped on an edit goes where its name says, as anywhere else on the window, and is
  // not typed into the edit as a link.
  if (edit && HandleFileDrag(event))
    return true;
  if (edit && event->type() == QEvent::FocusOut) {
    // Another window coming to the front or a popup menu leaves the focus where it was within
    // this dialog; only a move of the focus inside the dialog counts as leaving the edit.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      OnEditKillFocus();
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zendrik
