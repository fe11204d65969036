/*
 * Builds a modal box from a label, a read-only details area and a row of buttons, and switches it
 * between a compact and an enlarged layout. The constructor creates the widgets with the details
 * hidden and the window fixed to its content; after that, ToggleDetails() alone changes the
 * layout. Standard buttons and reject() both end in done() with a button's value, so exec()
 * returns the answer itself.
 */
#include "app/MessageBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTextOption>
#include <QVBoxLayout>

namespace zendrik {

namespace {

constexpr char kShowDetails[] = "Show Details...";
constexpr char kHideDetails[] = "Hide Details...";

// The text wraps at about this many characters, as message boxes do; the details get more room.
constexpr int kTextColumns = 75;
constexpr int kDetailsColumns = 80;
// Lines of details shown at first, at least and at most; more scroll until the box is enlarged.
constexpr int kFewestDetailLines = 4;
constexpr int kMostDetailLines = 14;
constexpr double kMostOfTheScreen = 0.9;

}  // namespace

CMessageBox::CMessageBox(const QString& title, const QString& text,
                         QMessageBox::StandardButtons buttons, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);

  m_text = new QLabel(text, this);
  m_text->setObjectName(QStringLiteral("messageText"));
  m_text->setTextFormat(Qt::PlainText);  // paths are shown as they are, never as markup
  m_text->setWordWrap(true);
  m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  const QFontMetrics metrics(m_text->font());
  // The smaller of the text's width on one line and the wrapping limit: at 7 pixels per average
  // character the limit is 525, so a text 200 pixels wide gets 200 and a longer one wraps.
  m_text->setMinimumWidth(
      std::min(metrics.horizontalAdvance(text), metrics.averageCharWidth() * kTextColumns));
  layout->addWidget(m_text);

  m_details = new QPlainTextEdit(this);
  m_details->setObjectName(QStringLiteral("messageDetails"));
  m_details->setReadOnly(true);
  m_details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_details->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Between words where there are any; a path with none breaks where it must, never off-screen.
  m_details->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  m_details->hide();
  layout->addWidget(m_details, 1);

  m_buttons = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(buttons)), this);
  for (QAbstractButton* button : m_buttons->buttons()) {
    connect(button, &QAbstractButton::clicked, this,
            [this, button] { done(m_buttons->standardButton(button)); });
  }
  // Added after the loop above, so its click is not connected to done() and leaves the box open.
  m_detailsButton =
      m_buttons->addButton(QString::fromLatin1(kShowDetails), QDialogButtonBox::ActionRole);
  m_detailsButton->setAutoDefault(false);  // a click on it must not make it the default
  m_detailsButton->hide();
  connect(m_detailsButton, &QPushButton::clicked, this, &CMessageBox::ToggleDetails);
  layout->addWidget(m_buttons);

  const QList<QAbstractButton*> standard = m_buttons->buttons();
  for (QAbstractButton* candidate : standard) {
    if (candidate != m_detailsButton) {
      setDefaultButton(
          static_cast<QMessageBox::StandardButton>(m_buttons->standardButton(candidate)));
      break;
    }
  }
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CMessageBox::setDetailedText(const QString& details) {
  m_details->setPlainText(details);
  m_detailsButton->setVisible(!details.isEmpty());
  // The button that folds the details away has just been hidden, so open details are closed here.
  if (details.isEmpty() && detailsShown())
    ToggleDetails();
}

void CMessageBox::setDefaultButton(QMessageBox::StandardButton which) {
  QPushButton* chosen = button(which);
  // Asking for a button the box does not have keeps the earlier default.
  if (chosen == nullptr)
    return;
  for (QAbstractButton* other : m_buttons->buttons()) {
    if (auto* push = qobject_cast<QPushButton*>(other))
      push->setDefault(push == chosen);
  }
  m_default = chosen;
}

QMessageBox::StandardButtons CMessageBox::standardButtons() const {
  return QMessageBox::StandardButtons(int(m_buttons->standardButtons()));
}

QPushButton* CMessageBox::button(QMessageBox::StandardButton which) const {
  return m_buttons->button(static_cast<QDialogButtonBox::StandardButton>(which));
}

void CMessageBox::reject() {
  // QDialog's own reject() would return 0, which stands for no button at all.
  done(button(QMessageBox::No) != nullptr ? QMessageBox::No : QMessageBox::Ok);
}

void CMessageBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_default != nullptr)
    m_default->setFocus(Qt::OtherFocusReason);
}

void CMessageBox::ToggleDetails() {
  const bool show = !detailsShown();
  m_detailsButton->setText(QString::fromLatin1(show ? kHideDetails : kShowDetails));
  if (!show) {
    m_details->hide();
    setSizeGripEnabled(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    return;
  }
  // Room for the details at a comfortable width, a few lines of them at least; beyond that the
  // user enlarges the box, which is resizable now.
  const QFontMetrics metrics(m_details->font());
  // Border and document margin on both sides: a border of 1 and a margin of 4 give 10.
  const int frame =
      2 * m_details->frameWidth() + 2 * static_cast<int>(m_details->document()->documentMargin());
  const int width = metrics.averageCharWidth() * kDetailsColumns + frame;
  // Measures the text wrapped to the inner width; the huge height only keeps the rectangle from
  // limiting it.
  const QRect wrapped =
      metrics.boundingRect(QRect(0, 0, width - frame, 1 << 20),
                           Qt::TextWordWrap | Qt::TextWrapAnywhere, m_details->toPlainText());
  // A wrapped height of 100 at 20 per line gives 6 lines; results below 4 or above 14 are pulled
  // to those bounds.
  const int lines = std::clamp(wrapped.height() / metrics.lineSpacing() + 1, kFewestDetailLines,
                               kMostDetailLines);
  m_details->setMinimumSize(metrics.averageCharWidth() * kTextColumns / 2,
                            metrics.lineSpacing() * kFewestDetailLines / 2 + frame);
  m_details->show();
  // The fixed-size constraint has pinned the window's minimum and maximum, so both are released
  // before resize(), which would otherwise be clipped to the old size.
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setSizeGripEnabled(true);
  // Brings the layout up to date, so that the size hint read next includes the details just shown.
  layout()->activate();
  // The height swaps the details' own hint for the lines counted: 400 - 192 + 20 * 6 + 10 gives
  // 338. The width never shrinks below the present one.
  QSize wanted(
      std::max(this->width(),
               width + layout()->contentsMargins().left() + layout()->contentsMargins().right()),
      sizeHint().height() - m_details->sizeHint().height() + metrics.lineSpacing() * lines + frame);
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  resize(wanted.boundedTo(screen->availableGeometry().size() * kMostOfTheScreen));
}

}  // namespace zendrik
