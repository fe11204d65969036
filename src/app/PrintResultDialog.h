#pragma once

#include <QDialog>
#include <QString>

#include "app/PathEdit.h"
#include "operations/DialogServices.h"

namespace zendrik {

// "Print successful!": where the listing of which configuration file went, with "View" (the
// default button) and "Done". Escape and the close box count as "Done". A path too long for its
// box loses its middle, never its file name; the whole path is its tooltip and its text.
class CPrintResultDialog : public QDialog {
  Q_OBJECT

 public:
  CPrintResultDialog(const QString& sourcePath, const QString& listingPath,
                     QWidget* parent = nullptr);

  // Which button ended the dialog.
  PrintResultChoice choice() const { return m_choice; }

  QString m_sourcePath;
  QString m_listingPath;

 public slots:
  void OnView();
  void OnDone();

 protected:
  void DoDataExchange();
  void reject() override { OnDone(); }

 private:
  CPathEdit* m_sourceEdit = nullptr;
  CPathEdit* m_listingEdit = nullptr;
  PrintResultChoice m_choice = PrintResultChoice::kDone;
};

}  // namespace zendrik
