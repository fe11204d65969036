#include "app/MainDialog.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeySequence>

#include "app/AboutDialog.h"
#include "app/AppIdentity.h"
#include "app/DialogTemplate.h"
#include "app/QtDialogServices.h"

namespace zendrik {

namespace {

constexpr int kSourceEditId = 1001;
constexpr int kCoefficientsEditId = 1007;

}  // namespace

CMainDialog::CMainDialog(DialogServices& services, QWidget* parent)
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

  OnInitDialog();
}

bool CMainDialog::OnInitDialog() {
  UpdateData();

  // Linux desktops have no system menu to extend: the About item is in the dialog's context
  // menu and on F1, with Check Coefficients and Make Coefficients.
  auto* about = new QAction(QStringLiteral("&About Zendrik..."), this);
  about->setShortcut(QKeySequence(Qt::Key_F1));
  connect(about, &QAction::triggered, this, [this] { OnSysCommand(kAboutCommandId); });
  addAction(about);
  auto* check = new QAction(QStringLiteral("&Check Coefficients..."), this);
  connect(check, &QAction::triggered, this, &CMainDialog::OnCheckCoefficients);
  addAction(check);
  auto* make = new QAction(QStringLiteral("&Make Coefficients..."), this);
  make->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  make->setShortcutVisibleInContextMenu(true);
  connect(make, &QAction::triggered, this, &CMainDialog::OnMakeCoefficients);
  addAction(make);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  setWindowIcon(ApplicationIcon());

  LoadLastPath();
  UpdateData();
  return true;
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

bool CMainDialog::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == m_sourceEdit || watched == m_coefficientsEdit) &&
      event->type() == QEvent::FocusOut) {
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
