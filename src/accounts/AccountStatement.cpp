/*
 * Builds the account statement as a journal document from the patient's payment lines, with the
 * period taken from the first and last rows' first values and the totals row appended, and prints
 * it with the statement layout.
 */
#include "accounts/AccountStatement.h"

#include "accounts/Payments.h"
#include "print/CreditLayouts.h"

JournalDocument accountStatement(const QString &patientCode, const QString &patientName) {
    const AccountLines lines = paymentLines(patientCode);
    JournalDocument document;
    document.patientName = patientName;
    if (lines.rows.isEmpty())
        return document;
    document.periodStart = lines.rows.first().value(0);
    document.periodEnd = lines.rows.last().value(0);
    document.rows = lines.rows;
    document.rows.append(accountTotalsRow(lines));
    return document;
}

PrintOutcome printAccountStatement(const QString &patientCode, const QString &patientName) {
    return printJournal(accountStatementLayout(), accountStatement(patientCode, patientName));
}
