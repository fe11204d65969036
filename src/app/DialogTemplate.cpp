#include "app/DialogTemplate.h"

#include <QFontMetrics>
#include <QVariant>

namespace zendrik {

namespace {

// Room a push button needs beside its text for its frame.
constexpr int kButtonMargin = 8;

bool LabelFits(const QLabel& label, const QRect& box) {
  const QRect needed =
      QFontMetrics(label.font())
          .boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, label.text());
  return needed.width() <= box.width() && needed.height() <= box.height();
}

bool ButtonFits(const QPushButton& button, const QRect& box) {
  return QFontMetrics(button.font()).horizontalAdvance(button.text()) + kButtonMargin <=
         box.width();
}

}  // namespace

QString ControlName(int id) {
  return QStringLiteral("id%1").arg(id);
}

DialogTemplate::DialogTemplate(QDialog& dialog, const char* caption, int width, int height)
    : m_dialog(dialog), m_size{0, 0, width, height} {
  // A caption with a close box only: no minimize, maximize or help buttons.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog.setWindowTitle(QString::fromUtf8(caption));
}

QPushButton* DialogTemplate::Button(int id, const char* text, UnitRect at) {
  auto* button = new QPushButton(QString::fromUtf8(text), &m_dialog);
  button->setObjectName(ControlName(id));
  m_controls.append({button, at});
  m_tabStops.append(button);
  return button;
}

QLineEdit* DialogTemplate::Edit(int id, UnitRect at) {
  auto* edit = new QLineEdit(&m_dialog);
  edit->setObjectName(ControlName(id));
  m_controls.append({edit, at});
  m_tabStops.append(edit);
  return edit;
}

QLabel* DialogTemplate::Static(const char* text, UnitRect at, Qt::Alignment alignment) {
  auto* label = new QLabel(QString::fromUtf8(text), &m_dialog);
  label->setTextFormat(Qt::PlainText);  // no markup, and blanks stay as they are
  label->setWordWrap(true);
  label->setAlignment(alignment | Qt::AlignTop);
  m_controls.append({label, at});
  return label;
}

QLabel* DialogTemplate::IconImage(const QIcon& icon, UnitRect at) {
  auto* label = new QLabel(&m_dialog);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_controls.append({label, at});
  m_icons.append({label, icon});
  return label;
}

bool DialogTemplate::TextsFit(const DialogUnits& units) const {
  for (const Placed& placed : m_controls) {
    const QRect box = units.ToPixels(placed.at.x, placed.at.y, placed.at.width, placed.at.height);
    if (const auto* label = qobject_cast<const QLabel*>(placed.widget)) {
      if (!label->text().isEmpty() && !LabelFits(*label, box))
        return false;
    } else if (const auto* button = qobject_cast<const QPushButton*>(placed.widget)) {
      if (!ButtonFits(*button, box))
        return false;
    }
  }
  return true;
}

DialogUnits DialogTemplate::Finish() {
  const DialogUnits fromFont(m_dialog.font());
  DialogUnits units = fromFont;
  for (int width = fromFont.baseWidth(); width <= 2 * fromFont.baseWidth(); ++width) {
    units = DialogUnits(width, fromFont.baseHeight());
    if (TextsFit(units))
      break;
  }

  m_dialog.setFixedSize(units.ToPixels(m_size.width, m_size.height));
  for (const Placed& placed : m_controls) {
    placed.widget->setGeometry(
        units.ToPixels(placed.at.x, placed.at.y, placed.at.width, placed.at.height));
  }
  for (const auto& [label, icon] : m_icons)
    label->setPixmap(icon.pixmap(label->size()));
  for (qsizetype i = 1; i < m_tabStops.size(); ++i) {
    QWidget::setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
  }
  if (!m_tabStops.isEmpty())
    m_tabStops.first()->setFocus(Qt::OtherFocusReason);
  m_dialog.setProperty("dialogBaseWidth", units.baseWidth());
  m_dialog.setProperty("dialogBaseHeight", units.baseHeight());
  return units;
}

}  // namespace zendrik
