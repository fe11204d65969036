#pragma once

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>

#include "app/DialogUnits.h"

namespace zendrik {

// A position and size in dialog units.
struct UnitRect {
  int x;
  int y;
  int width;
  int height;
};

// The object name of the control with that id ("id1001"), by which tests and code find it.
QString ControlName(int id);

// Builds a fixed-size dialog from a template: caption, client size and controls in dialog units.
// The buttons and edits are tab stops in the order in which they are added.
class DialogTemplate {
 public:
  DialogTemplate(QDialog& dialog, const char* caption, int width, int height);

  QPushButton* Button(int id, const char* text, UnitRect at);
  QLineEdit* Edit(int id, UnitRect at);
  QLabel* Static(const char* text, UnitRect at, Qt::Alignment alignment = Qt::AlignLeft);
  QLabel* IconImage(const QIcon& icon, UnitRect at);

  // Converts every position and size to pixels and chains the tab stops; the first one gets the
  // initial focus. The units come from the dialog font's metrics, widened where a text of this
  // font would not fit its box (the layouts were drawn for a narrower font); they are left on
  // the dialog as the properties "dialogBaseWidth" and "dialogBaseHeight".
  DialogUnits Finish();

 private:
  struct Placed {
    QWidget* widget;
    UnitRect at;
  };
  bool TextsFit(const DialogUnits& units) const;

  QDialog& m_dialog;
  UnitRect m_size;
  QList<Placed> m_controls;
  QList<QWidget*> m_tabStops;
  QList<QPair<QLabel*, QIcon>> m_icons;
};

}  // namespace zendrik
