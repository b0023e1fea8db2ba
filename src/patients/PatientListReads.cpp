#include "patients/PatientListReads.h"

#include "store/Store.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>
#include <limits>

namespace {

// The cells of a list row in the order they are selected; the age joins two of them.
const QString ListColumns = QStringLiteral("Codepatient,nom,datenais,age,umage,sexe,sf,enf,prof,ad,tel,maladie,ss");
constexpr int SelectedAge = 3;
constexpr int SelectedAgeUnit = 4;
constexpr int SelectedCount = 13; // then the stored row, when asked for

const QString ListOrder = QStringLiteral(" order by nom,datenais,rowid");
const QString ListOrderReversed = QStringLiteral(" order by nom desc,datenais desc,rowid desc");

void addListRow(CompactRows &rows, const StoredRow &row) {
    rows.startRow(PatientListCellCount);
    for (int column = 0; column < SelectedCount; ++column) {
        if (column == SelectedAge) {
            rows.addUtf8Cell({row.text(SelectedAge), " ", row.text(SelectedAgeUnit)});
            ++column;
        } else {
            rows.addUtf8Cell({row.text(column)});
        }
    }
}

QString marks(qsizetype count) {
    QString text;
    text.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i)
        text += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return text;
}

QStringList numbers(const QList<qint64> &values) {
    QStringList texts;
    texts.reserve(values.size());
    for (const qint64 value : values)
        texts << QString::number(value);
    return texts;
}

// A read made while a list is painted: a file another program holds is waited for only briefly, and a
// failure is told once the painting is over, not in the middle of it (the rows read empty meanwhile).
bool readWhileShown(const QString &sql, const QStringList &values,
                    const std::function<void(const StoredRow &)> &onRow) {
    Connection &patients = db(Db::Dbpatient);
    bool read = false;
    {
        const Connection::BriefQuietReads brief(patients);
        read = patients.forEachStoredRow(sql, values, onRow);
    }
    if (!read) {
        const StoreError failure = patients.lastError();
        QTimer::singleShot(0, QCoreApplication::instance(), [failure] { StoreErrors::report(failure); });
    }
    return read;
}

// The condition leaving the rows out, and its values.
QString leaving(const QList<qint64> &left) {
    return left.isEmpty() ? QString() : QStringLiteral(" where rowid not in (%1)").arg(marks(left.size()));
}

} // namespace

int storedPatientCount(const QList<qint64> &left) {
    bool ok = true;
    const qint64 count =
        db(Db::Dbpatient)
            .queryInteger(QStringLiteral("Select count(*) from fpatient") + leaving(left), numbers(left), &ok);
    return ok ? int(qBound(qint64(0), count, qint64(std::numeric_limits<int>::max()))) : 0;
}

namespace {

// The `count` rows from `first` on in the list's order, of `total` in all, each added by `add`. The engine
// steps over the rows before a range: read from the end, the last rows are as near as the first.
CompactRows orderedRange(const QString &columns, int first, int count, int total, const QList<qint64> &left,
                         void (*add)(CompactRows &, const StoredRow &)) {
    first = qBound(0, first, total);
    count = qBound(0, count, total - first);
    CompactRows rows;
    if (count == 0)
        return rows;
    const bool fromEnd = first + count / 2 > total / 2;
    const int skipped = fromEnd ? total - first - count : first;
    const QString sql = QStringLiteral("Select %1 from fpatient%2%3 limit ? offset ?")
                            .arg(columns, leaving(left), fromEnd ? ListOrderReversed : ListOrder);
    const QStringList values = numbers(left) << QString::number(count) << QString::number(skipped);
    const bool read = readWhileShown(sql, values, [&rows, add](const StoredRow &row) { add(rows, row); });
    if (!read)
        return {};
    if (!fromEnd)
        return rows;
    // Read last row first: turned round into the list's order.
    CompactRows ordered;
    ordered.reserve(rows.size(), rows.byteSize());
    for (int row = rows.size() - 1; row >= 0; --row)
        ordered.append(rows.rowsAt({row}));
    return ordered;
}

void addName(CompactRows &rows, const StoredRow &row) {
    rows.appendRow({row.text(0)});
}

} // namespace

CompactRows storedPatientRange(int first, int count, int total, const QList<qint64> &left) {
    return orderedRange(ListColumns, first, count, total, left, addListRow);
}

CompactRows storedPatientNameRange(int first, int count, int total) {
    return orderedRange(QStringLiteral("nom"), first, count, total, {}, addName);
}

int storedPatientsNamedBefore(const QString &name) {
    // A patient stored without a name (a file another program wrote) comes first in the order.
    bool ok = true;
    const qint64 before =
        db(Db::Dbpatient)
            .queryInteger(QStringLiteral("Select count(*) from fpatient where nom<? or nom is null"), {name}, &ok);
    return ok ? int(before) : 0;
}

CompactRows storedPatientRows(const QList<qint64> &rowIds) {
    CompactRows found;
    QHash<qint64, int> rowOf;
    if (!rowIds.isEmpty()) {
        const QString sql =
            QStringLiteral("Select %1,rowid from fpatient where rowid in (%2)").arg(ListColumns, marks(rowIds.size()));
        readWhileShown(sql, numbers(rowIds), [&](const StoredRow &row) {
            rowOf.insert(row.text(SelectedCount).toLongLong(), found.size());
            addListRow(found, row);
        });
    }
    CompactRows rows;
    rows.reserve(int(rowIds.size()), found.byteSize());
    for (const qint64 id : rowIds) {
        if (const int at = rowOf.value(id, -1); at >= 0)
            rows.append(found.rowsAt({at}));
        else
            rows.startRow(PatientListCellCount);
    }
    return rows;
}

StoredNames storedPatientNames(const QList<qint64> &left) {
    StoredNames names;
    const int expected = storedPatientCount(left);
    names.rowIds.reserve(expected);
    names.keys.reserve(expected, qsizetype(expected) * 24);
    const bool read =
        db(Db::Dbpatient)
            .forEachStoredRow(QStringLiteral("Select rowid,nom from fpatient") + leaving(left) + ListOrder,
                              numbers(left), [&names](const StoredRow &row) {
                                  names.rowIds << row.text(0).toLongLong();
                                  names.keys.append(row.text(1));
                              });
    if (!read)
        return {};
    return names;
}

std::optional<qint64> storedRowOfPatient(const QString &code) {
    bool ok = true;
    const Rows rows =
        db(Db::Dbpatient).query(QStringLiteral("Select max(rowid) from fpatient where Codepatient=?"), {code}, &ok);
    if (!ok || rows.isEmpty() || rows.first().value(0).isEmpty())
        return std::nullopt;
    return rows.first().value(0).toLongLong();
}
