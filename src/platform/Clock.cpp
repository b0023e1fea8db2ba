/*
 * Keeps an optional fixed day in a function-local static; today() returns it when set, otherwise
 * the system date.
 */
#include "platform/Clock.h"

namespace Clock {
namespace {
std::optional<QDate> &fixedDay() {
    static std::optional<QDate> day;
    return day;
}
} // namespace

QDate today() {
    return fixedDay() ? *fixedDay() : QDate::currentDate();
}

QDateTime now() {
    return QDateTime(today(), QTime::currentTime());
}

void setToday(std::optional<QDate> day) {
    fixedDay() = day;
}

} // namespace Clock
