#pragma once

// The user's gestures on a date field: typing a date, picking one in the calendar.

#include "ui/DateField.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QtTest>

// Clicks into the field, types the text as it comes and presses Enter.
inline void typeDate(DateField *field, const QString &text) {
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, field->height() / 2));
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Opens the field's calendar with Alt+Down and picks the day with Enter.
inline void pickInCalendar(DateField *field, const QDate &day) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(field->calendarIsOpen());
    field->calendar()->setSelectedDate(day);
    QTest::keyClick(field->calendar()->findChild<QAbstractItemView *>(), Qt::Key_Return);
    QVERIFY(!field->calendarIsOpen());
}
