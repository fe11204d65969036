#include "app/DialogTemplate.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace zendrik {

namespace {

// Room a push button needs beside its text for its frame.
constexpr int kButtonMargin = 8;

// What the window manager's frame and title bar take beyond the dialog's client area.
constexpr QSize kFrameAllowance(16, 48);
// How many pixels a vertical unit's base may grow beyond the font's height.
constexpr int kExtraHeight = 2;
// The steps in which the font gets smaller once it is near the size that fits.
constexpr double kShrinkStep = 0.25;
// Text lines lower than this many pixels of the screen are no longer comfortably readable.
constexpr double kSmallestReadablePixels = 10.0;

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

QLineEdit* DialogTemplate::Edit(int id, UnitRect at, QLineEdit* edit) {
  if (edit == nullptr)
    edit = new QLineEdit(&m_dialog);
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

std::optional<DialogUnits> DialogTemplate::UnitsForTexts() const {
  const DialogUnits fromFont(m_dialog.font());
  // A small font's text can be a pixel taller than its height says: a taller unit comes last.
  for (int height = fromFont.baseHeight(); height <= fromFont.baseHeight() + kExtraHeight;
       ++height) {
    for (int width = fromFont.baseWidth(); width <= 2 * fromFont.baseWidth(); ++width) {
      const DialogUnits units(width, height);
      if (TextsFit(units))
        return units;
    }
  }
  return std::nullopt;
}

bool DialogTemplate::FitsScreen(const DialogUnits& units) const {
  const QScreen* screen = m_dialog.screen();
  if (screen == nullptr)
    return true;
  const QSize room = screen->availableGeometry().size() - kFrameAllowance;
  const QSize needed = units.ToPixels(m_size.width, m_size.height);
  return needed.width() <= room.width() && needed.height() <= room.height();
}

std::optional<DialogUnits> DialogTemplate::ShrinkToScreen() {
  const QScreen* screen = m_dialog.screen();
  const QFont original = m_dialog.font();
  const double originalPoints = QFontInfo(original).pointSizeF();
  if (screen == nullptr || originalPoints <= 0)
    return std::nullopt;
  // Start where the window would just fit, then go down in small steps until every text fits
  // its box too (at some sizes a text is a pixel taller than its box).
  const QSize room = screen->availableGeometry().size() - kFrameAllowance;
  const QSize needed =
      UnitsForTexts().value_or(DialogUnits(original)).ToPixels(m_size.width, m_size.height);
  const double scale = std::min(static_cast<double>(room.width()) / needed.width(),
                                static_cast<double>(room.height()) / needed.height());
  for (double points = originalPoints * std::min(scale, 1.0); points > 0; points -= kShrinkStep) {
    QFont font = original;
    font.setPointSizeF(points);
    if (QFontMetrics(font).height() * screen->devicePixelRatio() < kSmallestReadablePixels)
      break;
    m_dialog.setFont(font);
    const std::optional<DialogUnits> units = UnitsForTexts();
    if (units && FitsScreen(*units))
      return units;
  }
  m_dialog.setFont(original);  // smaller would be unreadable; the window manager can move it
  return std::nullopt;
}

DialogUnits DialogTemplate::Finish() {
  std::optional<DialogUnits> fitting = UnitsForTexts();
  if (!fitting || !FitsScreen(*fitting)) {
    if (std::optional<DialogUnits> shrunk = ShrinkToScreen())
      fitting = shrunk;
  }
  // A font whose texts fit no width up to twice its own gets the widest units tried.
  const DialogUnits fromFont(m_dialog.font());
  const DialogUnits units =
      fitting.value_or(DialogUnits(2 * fromFont.baseWidth(), fromFont.baseHeight()));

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
