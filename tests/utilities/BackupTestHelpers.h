#pragma once

#include "platform/Messages.h"
#include "store/Store.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <sqlite3.h>

// What the backup and restore tests share: sample data, and files read as any SQLite tool reads them.
namespace BackupTests {

using Answer = Messages::Answer;

inline const QString Refusal = QStringLiteral("Le dossier sélectionné n'est pas une sauvegarde valide ! ");

inline void add(Db file, const QStringList &values) {
    const QStringList marks(values.size(), QStringLiteral("?"));
    QVERIFY(db(file).update(
        QStringLiteral("insert into %1 values(%2)").arg(QLatin1String(tableDefinition(file).table), marks.join(u',')),
        values));
}

// Enough long rows for the medicines file to have several pages, written in one go.
inline void addMedicines(int count) {
    Transaction transaction(db(Db::tablemedic));
    for (int i = 0; i < count; ++i)
        add(Db::tablemedic, {QStringLiteral("MEDICAMENT %1 ").arg(i).repeated(8)});
    QVERIFY(transaction.commit());
}

inline Rows liveRows(Db file) {
    return db(file).query(
        QStringLiteral("Select * from %1 order by 1").arg(QLatin1String(tableDefinition(file).table)));
}

// Every row of a statement, every column as text, on a connection of the test's own.
inline Rows readAll(sqlite3 *file, const QString &sql) {
    Rows rows;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(file, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return {{QStringLiteral("not a database")}};
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)));
        rows << row;
    }
    sqlite3_finalize(statement);
    return rows;
}

// What a database file holds, read as any SQLite tool would: its integrity check, then its rows.
inline std::pair<QString, Rows> fileContent(const QString &path, Db file) {
    if (!QFileInfo::exists(path))
        return {QStringLiteral("missing"), {}};
    sqlite3 *connection = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr);
    const QString check = readAll(connection, QStringLiteral("PRAGMA integrity_check")).value(0).value(0);
    const Rows rows = readAll(
        connection, QStringLiteral("Select * from %1 order by 1").arg(QLatin1String(tableDefinition(file).table)));
    sqlite3_close(connection);
    return {check, rows};
}

inline QStringList patientNames() {
    QStringList names;
    for (const Row &row : liveRows(Db::Dbpatient))
        names << row.value(1);
    return names;
}

inline void storeSampleData() {
    add(Db::Dbpatient, {"1", "BENALI KARIM", "RUE A", "0555", "12/05/1979", "295315200", "44", "ans", "M", "M", "2",
                        "CARDIOLOGUE", "", "HTA", "179"});
    add(Db::Dbexamen, {"1", "10/03/2024", "1710028800", "ANGINE", "", "", "", ""});
    add(Db::tablemedic, {"ASPIRINE"});
    add(Db::DbAntF, {"1", "10/03/2024", "1710028800", "DIABETE DU PERE"});
}

inline QFile::Permissions ownerOnlyFile() {
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
}

// The safety copies kept beside the data folder, one per restore.
inline QStringList safetyCopyFolders(const TestEnvironment &env) {
    QStringList folders;
    const QDir working(env.workingFolder());
    for (const QString &name : working.entryList({"AvantRestauration*"}, QDir::Dirs | QDir::NoDotAndDotDot))
        folders << working.filePath(name);
    return folders;
}

} // namespace BackupTests

using namespace BackupTests;
