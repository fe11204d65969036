#pragma once

#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <optional>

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
  // A plain edit, or `edit` (made by the caller as a child of the dialog) in its place.
  QLineEdit* Edit(int id, UnitRect at, QLineEdit* edit = nullptr);
  QLabel* Static(const char* text, UnitRect at, Qt::Alignment alignment = Qt::AlignLeft);
  QLabel* IconImage(const QIcon& icon, UnitRect at);

  // Converts every position and size to pixels and chains the tab stops; the first one gets the
  // initial focus. The units come from the dialog font's metrics, widened where a text of this
  // font would not fit its box (the layouts were drawn for a narrower font); they are left on
  // the dialog as the properties "dialogBaseWidth" and "dialogBaseHeight". When the window would
  // not fit the screen's free area (a small screen or a large scale factor), the dialog's font
  // is made smaller, and the units with it, until it does, as long as it stays readable.
  DialogUnits Finish();

 private:
  struct Placed {
    QWidget* widget;
    UnitRect at;
  };
  bool TextsFit(const DialogUnits& units) const;
  // The units from the font, widened (and if need be a pixel or two taller) until every text
  // fits; nothing when none up to twice the width do.
  std::optional<DialogUnits> UnitsForTexts() const;
  bool FitsScreen(const DialogUnits& units) const;
  // Makes the dialog's font smaller until the window fits the screen; the units then, or nothing
  // (and the font as it was) when that would take text lines lower than 10 screen pixels.
  std::optional<DialogUnits> ShrinkToScreen();

  QDialog& m_dialog;
  UnitRect m_size;
  QList<Placed> m_controls;
  QList<QWidget*> m_tabStops;
  QList<QPair<QLabel*, QIcon>> m_icons;
};

}  // namespace zendrik
