#pragma once

#include <QLineEdit>
#include <QString>

namespace zendrik {

// A read-only path that keeps its ends in sight: when it does not fit, the middle gives way to
// an ellipsis, so that the start and the file name stay visible. The whole path is the edit's
// text (selected and copied whole) and its tooltip; with the focus in it the edit shows and
// scrolls the whole path as usual.
class CPathEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CPathEdit(QWidget* parent = nullptr);

  void setPath(const QString& path);
  // What is drawn while the edit does not have the focus.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Room for the text inside the frame, as the edit itself lays it out.
  QRect TextRect() const;
};

}  // namespace zendrik
