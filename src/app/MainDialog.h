#pragma once

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/HelpWindow.h"
#include "operations/DialogServices.h"
#include "operations/FilesFromShell.h"
#include "operations/MainDialogCommands.h"

namespace zendrik {

// The one window of the tool: the source and coefficients paths with their Browse buttons,
// "Convert" (the default button), "Print Coefficients" and "Done". The paths and the commands
// are those of MainDialogCommands; this class shows the paths and routes the user's actions.
// Its context menu holds Check Coefficients, Help and About, each with its own letter; files
// dropped on the window fill the fields.
class CMainDialog : public QDialog, public MainDialogCommands {
  Q_OBJECT

 public:
  // The command id of the About item, as in the system menu of the older tool.
  static constexpr unsigned kAboutCommandId = 0x10;

  // `named`: the files named on the command line, shown in place of the remembered path.
  explicit CMainDialog(DialogServices& services, const StartupPaths& named = {},
                       QWidget* parent = nullptr);

  // The hint at the context menu that the window's background shows as its tooltip.
  QString menuHint() const;
  // The context menu's "Check Coefficients..." item.
  QAction* checkAction() const { return m_checkAction; }
  // The context menu's "Make Coefficients..." item.
  QAction* makeAction() const { return m_makeAction; }
  // The help window, once F1 has opened it.
  CHelpWindow* helpWindow() const { return m_help; }

 public slots:
  void OnOK();
  void OnCancel();
  void OnBrowseSource();
  void OnBrowseCoefficients();
  void OnPrintCoefficients();
  void OnCheckCoefficients();
  void OnMakeCoefficients();
  void OnEditKillFocus();
  void OnSysCommand(unsigned commandId);
  void OnHelp();

 protected:
  bool OnInitDialog(const StartupPaths& named);
  // Copies the fields into the edits (the only direction the dialog ever copies).
  void UpdateData();
  void reject() override { OnCancel(); }
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // A command started with Enter leaves the focus in an edit, whose text would then be ignored.
  void RefreshIfEditHasFocus();
  QAction* AddMenuItem(const char* text, const QKeySequence& shortcut);
  // True when the event was a drag or drop of files, which the window handles wherever the
  // pointer is; a text dragged into an edit is left to the edit.
  bool HandleFileDrag(QEvent* event);

  QLineEdit* m_sourceEdit = nullptr;
  QLineEdit* m_coefficientsEdit = nullptr;
  QAction* m_checkAction = nullptr;
  QAction* m_makeAction = nullptr;
  QAction* m_helpAction = nullptr;
  QPointer<CHelpWindow> m_help;
};

}  // namespace zendrik
