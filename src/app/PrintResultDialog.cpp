/*
 * Shows the two paths of a finished print and records which button ended the dialog. The
 * constructor creates and places the controls before DoDataExchange() fills the path edits. Both
 * handlers set m_choice and then call done(0), so exec() returns the same value either way and the
 * caller has to read choice() afterwards.
 */
#include "app/PrintResultDialog.h"

#include "app/DialogTemplate.h"

namespace zendrik {

CPrintResultDialog::CPrintResultDialog(const QString& sourcePath, const QString& listingPath,
                                       QWidget* parent)
    : QDialog(parent), m_sourcePath(sourcePath), m_listingPath(listingPath) {
  DialogTemplate layout(*this, "Print successful!", 217, 115);
  QPushButton* view = layout.Button(1, "View", {50, 94, 50, 14});
  QPushButton* done = layout.Button(2, "Done", {116, 94, 50, 14});
  layout.Static("Coefficients from the KVR: ", {7, 13, 85, 8});
  layout.Static("have been successfully written to the text file:", {7, 41, 144, 8});
  layout.Static("Click \"View\" to show the file or \"Done\" to close this dialog.",
                {10, 75, 185, 8});
  m_sourceEdit = new CPathEdit(this);
  m_listingEdit = new CPathEdit(this);
  layout.Edit(1016, {7, 23, 203, 14}, m_sourceEdit);
  layout.Edit(1017, {7, 54, 203, 14}, m_listingEdit);
  layout.Finish();

  view->setDefault(true);
  connect(view, &QPushButton::clicked, this, &CPrintResultDialog::OnView);
  connect(done, &QPushButton::clicked, this, &CPrintResultDialog::OnDone);
  DoDataExchange();
}

void CPrintResultDialog::DoDataExchange() {
  m_sourceEdit->setPath(m_sourcePath);
  m_listingEdit->setPath(m_listingPath);
}

// The caller opens the listing once the dialog is gone; the dialog only reports the choice.
void CPrintResultDialog::OnView() {
  m_choice = PrintResultChoice::kView;
  done(0);
}

// reject() is routed here, so this must end in done(): calling reject() instead would recurse
// without end.
void CPrintResultDialog::OnDone() {
  m_choice = PrintResultChoice::kDone;
  done(0);
}

}  // namespace zendrik
