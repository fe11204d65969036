#pragma once

#include <QDialog>
#include <QString>
#include <QTextBrowser>

namespace zendrik {

// The help that F1 opens: the README's section on the dialog, built into the program, in a
// window of its own beside the dialog (not modal, so the dialog can be used while it is open).
class CHelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CHelpWindow(QWidget* parent = nullptr);

  // The help's text as written (Markdown) and the browser that shows it.
  static QString Text();
  QTextBrowser* browser() const { return m_browser; }

 private:
  QTextBrowser* m_browser = nullptr;
};

}  // namespace zendrik
