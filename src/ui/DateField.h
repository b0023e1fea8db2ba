#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QToolButton;

// A date field. The date is typed whole (JJ/MM/AAAA, with one-digit day or month, or JJMMAAAA without
// slashes) or picked in the calendar that the arrow at its right or Alt+Down opens. Typing right after
// the field takes the focus replaces the whole date, so nothing typed mixes with the date shown before.
// A date of the field's range is shown in its two-digit form once it is taken (Enter, leaving the
// field); any other text is refused with the date message and stays as typed, never turned into
// another date.
class DateField : public QLineEdit {
    Q_OBJECT
public:
    DateField(QWidget *parent, const QRect &place, const QDate &first, const QDate &last);

    QDate firstDate() const { return m_first; }
    QDate lastDate() const { return m_last; }

    // The day shown; invalid while the text names no day of the range.
    QDate date() const;
    // The day last taken (takeTypedDate, setDate, the calendar): after a take, the day typed, not read again.
    QDate takenDate() const { return m_taken; }
    // The two-digit form of the day shown, or the text as typed when it names no day of the range.
    QString dateText() const;

    // Shows a date the program gives (today, a listed row's date); no dateEntered.
    void setDate(const QDate &day);

    // Takes what was typed: a day of the range is shown in its two-digit form (dateEntered when it is
    // another day than the one taken before) and true returned; anything else is reported with the
    // date message, left as typed, and false returned.
    bool takeTypedDate();

    void openCalendar();
    // A field too narrow for the date and the arrow keeps its width for the date; its calendar opens
    // with Alt+Down.
    void hideCalendarArrow();
    // The calendar of the popup, on the field's range (made when first asked for).
    QCalendarWidget *calendar();
    bool calendarIsOpen() const;

signals:
    // The user gave another date: typed and taken, or picked in the calendar.
    void dateEntered(const QDate &day);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pick(const QDate &day);
    void enter(const QDate &day);

    QDate m_first;
    QDate m_last;
    QDate m_taken; // the day last given by the program or the user
    bool m_replaceOnType = false;
    bool m_clickedSinceFocus = false;
    QToolButton *m_arrow = nullptr;
    QWidget *m_popup = nullptr; // with its calendar, made when first needed
    QCalendarWidget *m_calendar = nullptr;
};
