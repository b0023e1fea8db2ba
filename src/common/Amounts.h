#pragma once

#include "common/FieldRules.h" // integerValue, the integer value every sum of amounts reads

#include <QString>

// Amounts are text throughout: typed ("1500,5"), stored as whole cents ("150050"), shown with two
// decimals ("1500.50") and grouped by thousands in lists ("1 500.50").

// An amount field's text: a number (check number) of at most 12 digits before the point, so no typed
// amount passes 999 999 999 999.99.
bool checkAmount(const QString &entered);

// A sum of amounts in whole cents that cannot overflow, however many lines and whatever they hold:
// each amount is at most a 64-bit number of cents, the sum keeps its exact value far beyond that.
class CentsSum {
public:
    CentsSum(qint64 cents = 0) { add(cents); }
    void add(qint64 cents);
    void subtract(qint64 cents);
    // The decimal text of the number of cents, as a stored amount is written ("-150000").
    QString text() const;
    bool operator==(const CentsSum &other) const = default;

private:
    void carry();
    // The value is m_high × 10^18 + m_low, both of one sign and |m_low| below 10^18.
    qint64 m_high = 0;
    qint64 m_low = 0;
};

// Typed amount to stored cents. Extra decimals are truncated, never rounded.
QString AmountToCents(const QString &entered);

// Stored cents to the display form; amounts below one unit keep their sign and cents ("-0.05").
QString CentsToAmount(const QString &stored);

// Display form with its integer part in groups of three separated by spaces.
QString GroupThousands(const QString &display);
