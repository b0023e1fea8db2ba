#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// Today's local date; tests fix it.
namespace Clock {

QDate today();

// Today at the current local time (the time of day is always the system's).
QDateTime now();

// A fixed today (tests); std::nullopt goes back to the system clock.
void setToday(std::optional<QDate> day);

} // namespace Clock
