#include "ui/DateField.h"

#include "common/FieldRules.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int ArrowWidth = 14;

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool isWindowChange(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

DateField::DateField(QWidget *parent, const QRect &place, const QDate &first, const QDate &last)
    : QLineEdit(parent), m_first(first), m_last(last) {
    setGeometry(place);
    setAccessibleName(QStringLiteral("Date"));

    m_arrow = new QToolButton(this);
    m_arrow->setObjectName(QStringLiteral("calendarArrow"));
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setAutoRaise(true);
    m_arrow->setFocusPolicy(Qt::NoFocus);
    m_arrow->setCursor(Qt::ArrowCursor);
    m_arrow->setAccessibleName(QStringLiteral("Ouvrir le calendrier"));
    m_arrow->setToolTip(QStringLiteral("Calendrier (Alt+Bas)"));
    setTextMargins(0, 0, ArrowWidth, 0);
    connect(m_arrow, &QToolButton::clicked, this, &DateField::openCalendar);
}

// The calendar is made the first time it is needed: a window holding date fields opens without making
// one calendar each (a calendar is the costliest widget of a form).
QCalendarWidget *DateField::calendar() {
    if (m_calendar)
        return m_calendar;
    m_popup = new QWidget(this, Qt::Popup);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setAccessibleName(QStringLiteral("Calendrier"));
    m_calendar->setDateRange(m_first, m_last);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(m_calendar);
    // The calendar's month arrows are pictures only: named for screen readers like every picture button.
    for (const auto &[arrow, name] :
         {std::pair{"qt_calendar_prevmonth", "Mois précédent"}, std::pair{"qt_calendar_nextmonth", "Mois suivant"}})
        if (auto *button = m_calendar->findChild<QToolButton *>(QLatin1String(arrow)))
            button->setAccessibleName(QString::fromUtf8(name));
    // A click or Enter on a day picks it; Escape leaves the date as it was.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateField::pick);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateField::pick);
    return m_calendar;
}

QDate DateField::date() const {
    const QDate day = typedDay(text());
    return day.isValid() && day >= m_first && day <= m_last ? day : QDate();
}

QString DateField::dateText() const {
    const QDate day = date();
    return day.isValid() ? ::dateText(day) : text();
}

void DateField::setDate(const QDate &day) {
    m_taken = day;
    setText(day.isValid() ? ::dateText(day) : QString());
}

bool DateField::takeTypedDate() {
    const QDate day = date();
    if (!day.isValid()) {
        Messages::error(WrongDateMessage);
        return false;
    }
    enter(day);
    return true;
}

void DateField::enter(const QDate &day) {
    // A text already as shown is left alone (its cursor and undo steps too).
    const QString shown = ::dateText(day);
    if (text() != shown)
        setText(shown);
    if (day == m_taken)
        return;
    m_taken = day;
    emit dateEntered(day);
}

void DateField::openCalendar() {
    const QDate shown = date().isValid() ? date() : qBound(m_first, Clock::today(), m_last);
    calendar()->setSelectedDate(shown);
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateField::hideCalendarArrow() {
    m_arrow->hide();
    setTextMargins(0, 0, 0, 0);
    setToolTip(QStringLiteral("Calendrier : Alt+Bas"));
}

bool DateField::calendarIsOpen() const {
    return m_popup && m_popup->isVisible();
}

void DateField::pick(const QDate &day) {
    if (m_popup)
        m_popup->hide();
    setFocus(Qt::PopupFocusReason);
    if (day.isValid())
        enter(day);
}

void DateField::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        openCalendar();
        return;
    }
    if (isModifierKey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The first character typed starts a new date; any other key edits the one shown.
    if (m_replaceOnType && !event->text().isEmpty() && event->text().at(0).isPrint())
        clear();
    m_replaceOnType = false;
    QLineEdit::keyPressEvent(event);
}

void DateField::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    // Back from the calendar, the user goes on with the date picked.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    m_replaceOnType = true;
    m_clickedSinceFocus = false;
    selectAll();
}

void DateField::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    m_replaceOnType = false;
    // Leaving the field for another field takes a date it names; a text that names none stays for the
    // user to correct and is refused where the date is used. The calendar, a message box or another
    // window taking the keyboard is no leaving.
    if (!isWindowChange(event->reason()) && date().isValid())
        enter(date());
}

void DateField::mousePressEvent(QMouseEvent *event) {
    QLineEdit::mousePressEvent(event);
    // The first click after the field takes the focus, wherever it lands, shows the whole date chosen,
    // as typing will replace it; a later click places the cursor to edit the date.
    if (m_replaceOnType && !m_clickedSinceFocus) {
        selectAll();
        m_clickedSinceFocus = true;
    } else {
        m_replaceOnType = false;
    }
}

void DateField::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    m_arrow->setGeometry(width() - ArrowWidth - 1, 1, ArrowWidth, height() - 2);
}
