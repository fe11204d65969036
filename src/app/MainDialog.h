#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "operations/DialogServices.h"
#include "operations/MainDialogCommands.h"

namespace zendrik {

// The one window of the tool: the source and coefficients paths with their Browse buttons,
// "Convert" (the default button), "Print Coefficients" and "Done". The paths and the commands
// are those of MainDialogCommands; this class shows the paths and routes the user's actions.
class CMainDialog : public QDialog, public MainDialogCommands {
  Q_OBJECT

 public:
  // The command id of the About item, as in the system menu of the older tool.
  static constexpr unsigned kAboutCommandId = 0x10;

  explicit CMainDialog(DialogServices& services, QWidget* parent = nullptr);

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

 protected:
  bool OnInitDialog();
  // Copies the fields into the edits (the only direction the dialog ever copies).
  void UpdateData();
  void reject() override { OnCancel(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A command started with Enter leaves the focus in an edit, whose text would then be ignored.
  void RefreshIfEditHasFocus();

  QLineEdit* m_sourceEdit = nullptr;
  QLineEdit* m_coefficientsEdit = nullptr;
};

}  // namespace zendrik
