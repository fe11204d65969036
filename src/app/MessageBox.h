#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

namespace zendrik {

// The program's message box: a plain text, standard buttons and, where the program knows more
// than the text says, "Show Details..." with the details below it. The details wrap at word
// boundaries (a long path where it must), can be selected and copied, and while they are shown
// the box can be resized, the details taking the room. "Show Details..." never becomes the
// default button: Enter still answers the box. exec() returns the button chosen, as a
// QMessageBox::StandardButton; Escape and the close box choose No where there is one, OK
// otherwise.
class CMessageBox : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QString text READ text)

 public:
  CMessageBox(const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
              QWidget* parent = nullptr);

  // Empty for none: then there is no "Show Details..." button.
  void setDetailedText(const QString& details);
  void setDefaultButton(QMessageBox::StandardButton which);

  QString text() const { return m_text->text(); }
  Qt::TextFormat textFormat() const { return m_text->textFormat(); }
  QString detailedText() const { return m_details->toPlainText(); }
  QMessageBox::StandardButtons standardButtons() const;
  QPushButton* button(QMessageBox::StandardButton which) const;
  QPushButton* defaultButton() const { return m_default; }
  QPushButton* detailsButton() const { return m_detailsButton; }
  QPlainTextEdit* detailsBox() const { return m_details; }
  bool detailsShown() const { return !m_details->isHidden(); }

 public slots:
  void ToggleDetails();

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* m_text = nullptr;
  QPlainTextEdit* m_details = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
  QPushButton* m_detailsButton = nullptr;
  QPushButton* m_default = nullptr;
};

}  // namespace zendrik
