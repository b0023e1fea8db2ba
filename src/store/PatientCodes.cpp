/*
 * Finds the largest patient code across every table whose first column is Codepatient, then offers
 * one more: a largest code of 41 gives "42".
 */
#include "store/PatientCodes.h"

#include "store/Store.h"

qint64 largestPatientCodeInUse(bool *ok) {
    qint64 largest = 0;
    *ok = true;
    for (const TableDefinition &definition : tableDefinitions()) {
        if (definition.columns.value(0) != QLatin1String("Codepatient"))
            continue; // a reference list
        const QString sql = QStringLiteral("Select max(codepatient) from %1").arg(QLatin1String(definition.table));
        bool read = false;
        largest = qMax(largest, db(definition.db).queryInteger(sql, {}, &read));
        // One unread table makes the maximum unknown, since its codes could be higher, so the
        // answer becomes 0 with *ok false.
        if (!read) {
            *ok = false;
            return 0;
        }
    }
    return largest;
}

QString nextPatientCode() {
    bool ok = false;
    const qint64 largest = largestPatientCodeInUse(&ok);
    return ok ? QString::number(largest + 1) : QString();
}
