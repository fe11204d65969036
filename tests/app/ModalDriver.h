#pragma once

// Drives the modal dialogs that a command opens, one step per dialog, in the order they come up:
// a timer looks for the active modal widget while the dialog's own event loop runs. A modal
// dialog that no step was written for fails the test and is closed, so nothing hangs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>

namespace zendrik::testing {

class ModalDriver {
 public:
  using Step = std::function<void(QWidget*)>;

  ModalDriver() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(5);
  }
  ~ModalDriver() {
    if (!m_steps.empty())
      ADD_FAILURE() << m_steps.size() << " modal dialog(s) never came up";
  }

  ModalDriver& Then(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
  }

  int handled() const { return m_handled; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == m_current || !modal->isVisible())
      return;
    m_current = modal;
    ++m_handled;
    if (m_steps.empty()) {
      const QVariant text = modal->property("text");  // what a message box says
      ADD_FAILURE() << "unexpected modal dialog \"" << modal->windowTitle().toStdString() << "\" "
                    << text.toString().toStdString();
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      return;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(modal);
  }

  QTimer m_timer;
  QPointer<QWidget> m_current;
  std::deque<Step> m_steps;
  int m_handled = 0;
};

// The file dialog's name box.
inline QLineEdit* FileNameEdit(QWidget* modal) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  return dialog == nullptr ? nullptr
                           : dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Puts `name` into the file dialog's name box, with no file of the list still selected (as
// typing does), and presses Enter.
inline void AcceptFileName(QWidget* modal, const QString& name) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  ASSERT_NE(dialog, nullptr) << "not a file dialog: " << modal->metaObject()->className();
  dialog->selectFile(name);
  QLineEdit* edit = FileNameEdit(modal);
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace zendrik::testing
