/*
 * Checks how the store behaves at start-up and in use when its database files are damaged,
 * foreign, unreadable or held by another program, and what its clean-close record, write settings,
 * folder lock and file modes guarantee. Each test gets a fresh TestEnvironment from init().
 * cleanup() restores the two static settings that some tests lower. The helpers in the anonymous
 * namespace build or inspect files with sqlite3 and stat directly, bypassing the store, so files
 * are made the way an outside program would make them. holdFile() opens a second sqlite3
 * connection and takes a lock, so the store has a competing holder to run into.
 */
#include "store/CleanClose.h"
#include "store/DataFolderLock.h"
#include "store/ReferenceLists.h"
#include "store/SlowOpening.h"
#include "store/Store.h"
#include "store/WritePatterns.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How a practice file can be found at start-up.
enum class FileState { Garbage, DamagedPages, ForeignTable, OtherColumns, Empty, CapitalisedTable };

// Returns an empty array when the file cannot be opened, so a before-and-after comparison also
// fails if a file appears or disappears.
QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Goes straight through sqlite3, so the file ends up as another program would leave it. A QCOMPARE
// failure is recorded, but only this helper returns; the calling test carries on.
void runSql(const QString &path, const char *sql) {
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The old file is removed first, so each state is built from nothing; sqlite3_open then creates a
// new file.
void makeFile(const QString &path, FileState state) {
    QFile::remove(path);
    switch (state) {
    case FileState::Garbage: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        break;
    }
    case FileState::DamagedPages: {
        // 400 rows that each carry a 200-character text ('%.200c' repeats 'A') fill many pages.
        // This is enough for the size check below and for the overwritten pages to hold table data
        // rather than free space.
        runSql(path, "CREATE TABLE fexamen (Codepatient INTEGER, dateEx TEXT, datenum INTEGER, diag1 TEXT, "
                     "diag2 TEXT, diag3 TEXT, diag4 TEXT, diag5 TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400) "
                     "INSERT INTO fexamen SELECT i, '01/01/2024', 0, printf('%.200c', 'A'), '', '', '', '' FROM n;");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Needs more than four 4096-byte pages, the engine's default page size, so the write below
        // replaces bytes 8192 to 16383 inside the file instead of growing it.
        QVERIFY(file.size() > 4 * 4096);
        file.seek(2 * 4096); // the first page, which says what the file holds, stays readable
        // Pages three and four are filled with one fixed byte value. The header still says
        // "database", so only a check of the pages can find the damage.
        file.write(QByteArray(2 * 4096, char(0x55)));
        break;
    }
    case FileState::ForeignTable:
        // This is a valid database, but it holds no fexamen table.
        runSql(path, "CREATE TABLE clients (nom TEXT, ville TEXT); INSERT INTO clients VALUES ('A', 'B');");
        break;
    case FileState::OtherColumns:
        // The table name matches, but only three columns exist, and only two of them match the
        // expected ones.
        runSql(path, "CREATE TABLE fexamen (Codepatient INTEGER, dateEx TEXT, remarque TEXT)");
        break;
    case FileState::Empty: {
        // Opening for writing creates the file with zero bytes.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        break;
    }
    case FileState::CapitalisedTable:
        // These are the same columns as DamagedPages, in capitals. SQL names are case-insensitive,
        // so the store is expected to accept this file.
        runSql(path, "CREATE TABLE FEXAMEN (CODEPATIENT INTEGER, DATEEX TEXT, DATENUM INTEGER, DIAG1 TEXT, DIAG2 "
                     "TEXT, DIAG3 TEXT, DIAG4 TEXT, DIAG5 TEXT)");
        break;
    }
}

int permissionsOf(const QString &path) {
    struct stat status;
    // Keeps only the permission bits, so results compare against octal modes such as 0644. It
    // returns -1 when stat fails, which never matches an expected mode.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

} // namespace

// Lets FileState be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(FileState)

class TestStoreFaults : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from its own environment; m_env supplies the data folder and the log of
    // messages shown.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() {
        // Some tests lower the busy timeout or the slow-opening threshold through static setters.
        // Putting back 5000 and 1000 here keeps those values from leaking into the next test.
        Connection::setBusyTimeout(5000);
        SlowOpeningWatch::setReportAfter(1000);
        m_env.reset();
    }

    // Each row pairs a file state with the second line of the expected message; the first line,
    // naming the file, is the same for every row.
    void startUpNeverWritesIntoAFileItDoesNotUnderstand_data() {
        QTest::addColumn<FileState>("state");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text in place of the database") << FileState::Garbage << "fichier endommagé";
        QTest::newRow("pages overwritten") << FileState::DamagedPages << "fichier endommagé";
        QTest::newRow("another program's database")
            << FileState::ForeignTable << "ce fichier ne contient pas la table fexamen";
        QTest::newRow("the table with other columns") << FileState::OtherColumns << "colonnes inattendues";
    }
    void startUpNeverWritesIntoAFileItDoesNotUnderstand() {
        QFETCH(FileState, state);
        QFETCH(QString, reason);
        const QDir data = emptyDataFolder();
        const QString path = data.filePath(QStringLiteral("Dbexamen.db"));
        makeFile(path, state);
        // The mode is set to 0644 before opening. The later check then shows that a refused file
        // is not tightened to 0600, which the store does to files it accepts (see
        // theDataIsReadableByItsOwnerAlone).
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = contentsOf(path);

        // The store opens its files in a fixed order and stops at the first refusal. Dbrv.db is
        // created before Dbexamen.db, and files after it are never created.
        QVERIFY(!store().open(m_env->dataFolder()));
        QVERIFY(!store().isOpen());
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        // The path in the message is written with a backslash. "\n" separates the file line from
        // the reason.
        QCOMPARE(m_env->messages().texts(), QStringList{"Ouverture data\\Dbexamen.db impossible!\n" + reason});
        QCOMPARE(contentsOf(path), before);
        QCOMPARE(permissionsOf(path), 0644); // a file refused is left wholly untouched
        // No journal file means no write transaction was ever started on the refused file.
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
        QVERIFY(QFile::exists(data.filePath(QStringLiteral("Dbrv.db"))));   // opened before it
        QVERIFY(!QFile::exists(data.filePath(QStringLiteral("Dbord.db")))); // never reached
        QVERIFY(!QFile::exists(data.filePath(QStringLiteral("DbAntF.db"))));
    }

    // A clean close lets the next start skip the page check of files left as they were; a file changed
    // since is checked in full.
    void aFileChangedSinceTheProgramClosedItIsCheckedAgain() {
        // Writing a row makes this session open Dbexamen.db, so the close that follows writes the
        // clean-close record.
        QVERIFY(
            db(Db::Dbexamen)
                .update(QStringLiteral("insert into fexamen (Codepatient,dateEx) values(?,?)"), {"1", "15/03/2024"}));
        store().close();
        const QDir data(m_env->dataFolder());
        QCOMPARE(permissionsOf(data.filePath(QStringLiteral("Vireska.checked"))), 0600);
        const QString record = data.filePath(QStringLiteral("Vireska.checked"));
        const QByteArray written = contentsOf(record);
        QVERIFY(store().open(m_env->dataFolder())); // as left: opens, and no file is opened yet
        store().close();
        QCOMPARE(contentsOf(record), written); // a session that opened no file leaves the record as it was
        // The record survives an open that touches no file. The first query below opens
        // Dbpatient.db lazily, and that is the point at which the record is removed.
        QVERIFY(store().open(m_env->dataFolder()));
        QVERIFY(QFile::exists(record));
        QCOMPARE(db(Db::Dbpatient).query(QStringLiteral("Select * from fpatient")).size(), 0);
        QVERIFY(!QFile::exists(record)); // gone once a file is opened: a crash from here leaves none
        store().close();

        // The close at 143 wrote a fresh record. Damaging the file afterwards shows that the
        // record does not hide a change: the file is checked in full and refused.
        makeFile(data.filePath(QStringLiteral("Dbexamen.db")), FileState::DamagedPages);
        QVERIFY(!store().open(m_env->dataFolder()));
        QCOMPARE(m_env->messages().texts(), QStringList{"Ouverture data\\Dbexamen.db impossible!\nfichier endommagé"});
    }

    // A file closed cleanly keeps its indexes untouched at the next start; one closed by a program that
    // made other tables or indexes (another layout in the record) gets ours made again.
    void aFileClosedUnderAnotherLayoutGetsItsIndexesMadeAgain_data() {
        QTest::addColumn<bool>("sameLayout");
        QTest::newRow("same layout: not prepared again") << true;
        QTest::newRow("another layout: indexes made again") << false;
    }
    void aFileClosedUnderAnotherLayoutGetsItsIndexesMadeAgain() {
        QFETCH(bool, sameLayout);
        store().close();
        const QDir data(m_env->dataFolder());
        const QString examinations = data.filePath(QStringLiteral("Dbexamen.db"));
        // The layout is the last tab-separated field on the record's first line.
        const QString layout = QString::fromUtf8(
            contentsOf(data.filePath(CleanClose::recordFileName())).split('\n').first().split('\t').last());
        QVERIFY(!layout.isEmpty());
        // The index is dropped while the store is closed, so a remade index is the only way it can
        // be present after the next open.
        runSql(examinations, "DROP INDEX idx_fexamen_datenum");
        CleanClose::takeRecord(m_env->dataFolder(), layout);
        // The rewritten record names only Dbexamen.db. It carries either the layout just read or a
        // different one, as the data row chooses.
        CleanClose::writeRecord(m_env->dataFolder(), {QStringLiteral("Dbexamen.db")},
                                sameLayout ? layout : QStringLiteral("an older layout"));

        QVERIFY(store().open(m_env->dataFolder()));
        // value(0) gives the first row's values, or an empty list when no index of that name
        // exists.
        const QStringList indexes =
            db(Db::Dbexamen)
                .query(QStringLiteral("Select name from sqlite_master where type='index' and name=?"),
                       {QStringLiteral("idx_fexamen_datenum")})
                .value(0);
        // With the same layout the file is trusted and left unprepared, so the index stays
        // missing. With another layout the indexes are made again.
        QCOMPARE(indexes.isEmpty(), sameLayout);
    }

    void startUpTakesAnEmptyFileOrTheTableSpelledOtherwise_data() {
        QTest::addColumn<FileState>("state");
        QTest::newRow("a 0-byte file is a new file") << FileState::Empty;
        QTest::newRow("names in capitals") << FileState::CapitalisedTable;
    }
    void startUpTakesAnEmptyFileOrTheTableSpelledOtherwise() {
        QFETCH(FileState, state);
        // Only Dbexamen.db is placed in an emptied folder; the other files are created by the
        // store as new.
        makeFile(emptyDataFolder().filePath(QStringLiteral("Dbexamen.db")), state);
        QVERIFY(store().open(m_env->dataFolder()));
        QVERIFY(m_env->messages().isEmpty());
        // The insert uses lower-case names. It succeeds on the capitalised table because SQL names
        // ignore case.
        QVERIFY(
            db(Db::Dbexamen)
                .update(QStringLiteral("insert into fexamen (Codepatient,dateEx) values(?,?)"), {"1", "15/03/2024"}));
        QCOMPARE(db(Db::Dbexamen).query(QStringLiteral("Select * from fexamen")).size(), 1);
    }

    // A file arriving from elsewhere, without the program's indexes, gets them at its first start, and
    // an opening running past the threshold tells why; after a clean close the next start neither checks
    // nor tells anything.
    void aFileArrivingWithoutIndexesGetsThemOnceAndALongOpeningSaysWhy_data() {
        QTest::addColumn<int>("reportAfter");
        QTest::addColumn<bool>("told");
        QTest::newRow("an opening past the threshold is told") << 0 << true;
        QTest::newRow("a quick opening is not") << 60000 << false;
    }
    void aFileArrivingWithoutIndexesGetsThemOnceAndALongOpeningSaysWhy() {
        QFETCH(int, reportAfter);
        QFETCH(bool, told);
        const QString path = emptyDataFolder().filePath(QStringLiteral("Dbexamen.db"));
        makeFile(path, FileState::CapitalisedTable);
        // 2000 rows without any index make the file one that arrives from elsewhere, so the store
        // must check it and build its indexes at the first open.
        runSql(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                     "INSERT INTO FEXAMEN SELECT i, '01/01/2024', 1704067200, 'GRIPPE', '', '', '', '' FROM n;");
        // A threshold of 0 reports any opening. 60000 ms is far longer than a test opening takes,
        // so no report is made.
        SlowOpeningWatch::setReportAfter(reportAfter);
        QStringList reasons;
        // The lambda keeps each reason once, so a reason sent several times during one opening
        // counts as one.
        const auto report = [&reasons](const QString &reason) {
            if (!reasons.contains(reason))
                reasons << reason;
        };
        const QString indexes = QStringLiteral("select count(*) from sqlite_master where type='index'");

        QVERIFY(store().open(m_env->dataFolder(), report));
        QCOMPARE(reasons.contains(
                     QStringLiteral("Vérification de data\\Dbexamen.db et mise en place de ses index de recherche...")),
                 told);
        QVERIFY(db(Db::Dbexamen).queryInteger(indexes) > 0);
        // Mixed-case "fExamen" reaches the capitalised table, and the row count shows no row was
        // lost while the file was prepared.
        QCOMPARE(db(Db::Dbexamen).queryInteger(QStringLiteral("select count(*) from fExamen")), 2000);

        store().close();
        reasons.clear();
        // The threshold is 0 again, so any check done now would be reported. An empty list
        // therefore shows the clean-close record made the store skip the check.
        SlowOpeningWatch::setReportAfter(0);
        QVERIFY(store().open(m_env->dataFolder(), report));
        QVERIFY(reasons.isEmpty());
        QVERIFY(db(Db::Dbexamen).queryInteger(indexes) > 0);
    }

    // A file opened without a read at start-up still writes with a rollback journal and syncs each commit.
    void aFileClosedCleanlyWritesAsEveryFileDoes() {
        // Closing and reopening leaves a clean-close record, so DbReg is opened without being read
        // at start-up.
        store().close();
        QVERIFY(store().open(m_env->dataFolder()));
        QVERIFY(db(Db::DbReg).isOpen());
        QVERIFY(db(Db::DbReg).execute(QStringLiteral("CREATE TEMP TABLE first_use (x)"))); // a first use of any kind
        // The first use must not leave a transaction open, which would hold the file.
        QVERIFY(!db(Db::DbReg).inTransaction());
        QCOMPARE(db(Db::Dbpatient).query(QStringLiteral("PRAGMA journal_mode")), (Rows{{"delete"}}));
        // 2 is the engine's FULL level: every commit is synced to disk.
        QCOMPARE(db(Db::Dbpatient).queryInteger(QStringLiteral("PRAGMA synchronous")), 2);
        QCOMPARE(db(Db::Dbpatient).queryInteger(QStringLiteral("PRAGMA secure_delete")), 1);
    }

    // A file this account may not read or write is reported at start-up with the reason, whether or not
    // the program closed it cleanly, and nothing is changed in it.
    void aFileTheUserCannotReadIsReportedAtStartUp_data() {
        QTest::addColumn<bool>("closedCleanly");
        QTest::newRow("after a clean close") << true;
        QTest::newRow("after a crash") << false;
    }
    void aFileTheUserCannotReadIsReportedAtStartUp() {
        QFETCH(bool, closedCleanly);
        // Root ignores permission bits, so the file would still be readable and the refusal could
        // not happen.
        if (::geteuid() == 0)
            QSKIP("the administrator reads every file");
        store().close();
        // Removing the record makes the next start behave as after a crash, checking every file.
        if (!closedCleanly)
            QFile::remove(QDir(m_env->dataFolder()).filePath(CleanClose::recordFileName()));
        const QString path = QDir(m_env->dataFolder()).filePath(QStringLiteral("Dbord.db"));
        // Write-only (0200) lets the file be found and opened but not read.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        QVERIFY(!store().open(m_env->dataFolder()));
        QCOMPARE(
            m_env->messages().texts(),
            QStringList{"Ouverture data\\Dbord.db impossible!\nDroits insuffisants : ce compte ne peut pas lire ou "
                        "modifier ce fichier."});
        // The mode is unchanged, so the store did not try to restore access it lacks.
        QCOMPARE(permissionsOf(path), 0200);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The three write settings are the program's own, whatever a file was left in (another tool's
    // write-ahead log) or a connection was given, so none rests on the engine's build defaults.
    void theWriteSettingsAreThePrograms() {
        store().close();
        const QString examinations = QDir(m_env->dataFolder()).filePath(QStringLiteral("Dbexamen.db"));
        // Without the record the store reads Dbexamen.db at start-up, where it meets the WAL mode
        // another tool left behind.
        QFile::remove(QDir(m_env->dataFolder()).filePath(CleanClose::recordFileName()));
        runSql(examinations, "PRAGMA journal_mode=WAL");
        QVERIFY(store().open(m_env->dataFolder()));
        QCOMPARE(db(Db::Dbexamen).query(QStringLiteral("PRAGMA journal_mode")), (Rows{{"delete"}}));
        // Switching back to delete mode removes the -wal file, so nothing is left beside the
        // database.
        QVERIFY(!QFile::exists(examinations + QStringLiteral("-wal")));

        Connection &connection = db(Db::Dbexamen);
        // All three settings are changed on the live connection to show that prepareForWriting()
        // sets each one again rather than trusting the current state.
        QVERIFY(connection.execute(
            QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF; PRAGMA secure_delete=OFF")));
        QVERIFY(connection.prepareForWriting());
        QCOMPARE(connection.query(QStringLiteral("PRAGMA journal_mode")), (Rows{{"delete"}}));
        QCOMPARE(connection.queryInteger(QStringLiteral("PRAGMA synchronous")), 2);
        QCOMPARE(connection.queryInteger(QStringLiteral("PRAGMA secure_delete")), 1);
    }

    // A file the start-up checks read is refused at once; a file closed cleanly is not read before a
    // window needs it, and its first statement reports the other program.
    void aFileHeldByAnotherProgramIsReportedAsSuch() {
        store().close();
        QFile::remove(QDir(m_env->dataFolder()).filePath(CleanClose::recordFileName()));
        // At 50 ms a locked file fails almost at once instead of waiting the 5000 ms that
        // cleanup() restores.
        Connection::setBusyTimeout(50);
        // Without a record, start-up reads Dbexamen.db, meets the exclusive lock and refuses to
        // open.
        sqlite3 *other = holdFile(QStringLiteral("Dbexamen.db"), "BEGIN EXCLUSIVE");
        QVERIFY(!store().open(m_env->dataFolder()));
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        QCOMPARE(m_env->messages().texts(),
                 QStringList{"Le fichier data\\Dbexamen.db est utilisé par un autre programme.\nFermez cet autre "
                             "programme, puis relancez Vireska."});
        sqlite3_close(other);

        // This open and close write a record again, so the next start opens Dbexamen.db without
        // reading it and succeeds despite the lock.
        QVERIFY(store().open(m_env->dataFolder()));
        store().close();
        m_env->messages().clear();
        other = holdFile(QStringLiteral("Dbexamen.db"), "BEGIN EXCLUSIVE");
        QVERIFY(store().open(m_env->dataFolder()));
        QVERIFY(m_env->messages().isEmpty());
        bool ok = true;
        // The query reports failure through ok, and its message names the other program.
        db(Db::Dbexamen).query(QStringLiteral("Select * from fExamen"), {}, &ok);
        QVERIFY(!ok);
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur Check DatabaseQuery"});
        QVERIFY(m_env->messages().texts().first().startsWith("Le fichier est utilisé par un autre programme."));
        sqlite3_close(other);
        m_env->messages().clear();
        // After release the same statement succeeds. The table is empty, so it returns no rows
        // with ok true.
        QVERIFY(db(Db::Dbexamen).query(QStringLiteral("Select * from fExamen"), {}, &ok).isEmpty() && ok);
    }

    void aWriteWhoseTransactionCannotBeginIsReportedAndAbsent_data() {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("replace") << "replace";
        QTest::newRow("update or insert") << "update or insert";
        QTest::newRow("reference list insert") << "reference";
    }
    void aWriteWhoseTransactionCannotBeginIsReportedAndAbsent() {
        QFETCH(QString, pattern);
        Connection::setBusyTimeout(50);
        const bool reference = pattern == u"reference";
        const QString file = reference ? QStringLiteral("tablemal.db") : QStringLiteral("Dbconge.db");
        // BEGIN IMMEDIATE takes the write lock but still allows reads. The select inside each
        // write pattern can run, but its write transaction cannot begin.
        sqlite3 *other = holdFile(file, "BEGIN IMMEDIATE");

        bool written = true;
        if (reference) {
            written = insertIfMissing(db(Db::tablemal), {"Select * from TableMal where maladie=?", {"ASTHME"}},
                                      {"insert into TableMal (maladie) values(?)", {"ASTHME"}});
        } else {
            const Statement select{"Select * from fConge where codepatient=? and dateEx=?", {"7", "01/02/2024"}};
            const Statement insert{"insert into fConge (Codepatient,dateEx,txt1) values(?,?,?)",
                                   {"7", "01/02/2024", "REPOS"}};
            written =
                pattern == u"replace"
                    ? replaceRow(db(Db::Dbconge), select,
                                 {"Delete from fConge where codepatient=? and dateEx=?", {"7", "01/02/2024"}}, insert)
                    : updateOrInsert(
                          db(Db::Dbconge), select,
                          {"Update fConge set txt1=? where codepatient=? and dateEx=?", {"REPOS", "7", "01/02/2024"}},
                          insert);
        }
        // The other connection is released before the checks, so the final count reads the file
        // without waiting.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        QVERIFY(!written);
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur Check DatabaseUpdate"});
        // The message ends its first line with the file name in parentheses.
        QVERIFY(m_env->messages().texts().first().startsWith("Le fichier est utilisé par un autre programme. (" + file +
                                                             ")\n"));
        const Db which = reference ? Db::tablemal : Db::Dbconge;
        const QString table = QLatin1String(tableDefinition(which).table);
        // An empty table shows that no part of the write, such as a delete without its insert,
        // reached the file.
        QCOMPARE(db(which).query("Select * from " + table).size(), 0);
    }

    // Typing in a field never waits for a list another program holds: it is simply not offered.
    void suggestionsFromAListHeldElsewhereAreNotWaitedFor() {
        // This row is what the suggestions must offer once the list is free again.
        QVERIFY(db(Db::tablepres).update("insert into TablePres values(?)", {"AMOXICILLINE 1G"}));
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QDir(m_env->dataFolder()).filePath("tablepres.db").toUtf8().constData(), &other),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        const QString query = QStringLiteral("Select * from TablePres order by pres");
        // Under an exclusive lock the suggestion query gives up with an empty list and shows no
        // message, instead of waiting for the busy timeout.
        QCOMPARE(referenceSuggestions(Db::tablepres, query, "AMOX"), QStringList());
        QVERIFY(m_env->messages().isEmpty());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(referenceSuggestions(Db::tablepres, query, "AMOX"), QStringList{"AMOXICILLINE 1G"});
        // Other reads wait and report as before.
        QVERIFY(db(Db::tablepres).update("insert into TablePres values(?)", {"ATARAX"}));
    }

    void oneProgramPerDataFolder() {
        const QString lockFile = QDir(m_env->dataFolder()).filePath(DataFolderLock::fileName());
        {
            // Both holders are in this one process, yet the second is still refused. The lock
            // keeps out a second holder in the same program as well as in another.
            DataFolderLock first(m_env->dataFolder());
            QVERIFY(first.tryLock());
            DataFolderLock second(m_env->dataFolder());
            QVERIFY(!second.tryLock());
            QCOMPARE(permissionsOf(lockFile), 0600);
        }
        // Released with its holder; the file left behind locks nothing.
        QVERIFY(QFile::exists(lockFile));
        // The lock file still exists, yet a new holder gets the lock. Only a live holder counts,
        // not the file itself.
        DataFolderLock next(m_env->dataFolder());
        QVERIFY(next.tryLock());
    }

    // A holder killed while it runs leaves its lock to the next program.
    void aLockHeldByAKilledProgramIsTakenOver() {
        // One process opens the file, locks it and sleeps with it open: killed, it leaves no other holder.
        QProcess holder;
        // The shell opens the lock file on descriptor 9 in append mode, creating it if needed, and
        // locks it with flock. exec sleep keeps that descriptor in the same process. Killing it
        // closes the last descriptor, and the kernel releases the lock. $0 receives the path
        // passed after the script.
        holder.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("exec 9>>\"$0\" && flock 9 && exec sleep 30"),
                      QDir(m_env->dataFolder()).filePath(DataFolderLock::fileName())});
        QVERIFY(holder.waitForStarted());
        const auto heldElsewhere = [this] {
            DataFolderLock probe(m_env->dataFolder());
            return !probe.tryLock();
        };
        // This polls until the shell has taken the lock, since start-up and flock finish after
        // waitForStarted().
        QTRY_VERIFY(heldElsewhere());
        DataFolderLock later(m_env->dataFolder());
        QVERIFY(!later.tryLock());
        holder.kill();
        holder.waitForFinished();
        // The same object that was refused now succeeds, with no wait or cleanup in between.
        QVERIFY(later.tryLock());
    }

    void theDataIsReadableByItsOwnerAlone() {
        store().close();
        QDir(m_env->dataFolder()).removeRecursively();
        // Under umask 022 new folders would be 0755 and new files 0644. Seeing 0700 and 0600 shows
        // the store sets the modes itself. The previous umask is restored at the end.
        const mode_t previous = ::umask(022);
        QVERIFY(store().open(m_env->dataFolder()));
        QCOMPARE(permissionsOf(m_env->dataFolder()), 0700);
        const QDir data(m_env->dataFolder());
        for (const QString &file : data.entryList(QDir::Files))
            QCOMPARE(permissionsOf(data.filePath(file)), 0600);
        // The new folder holds exactly DatabaseCount files, each at 0600.
        QCOMPARE(data.entryList(QDir::Files).size(), DatabaseCount);

        // A file left readable by others, and the folder, are tightened at the next start.
        store().close();
        QVERIFY(::chmod(QFile::encodeName(data.filePath("Dbpatient.db")).constData(), 0644) == 0);
        QVERIFY(::chmod(QFile::encodeName(m_env->dataFolder()).constData(), 0755) == 0);
        QVERIFY(store().open(m_env->dataFolder()));
        QCOMPARE(permissionsOf(data.filePath("Dbpatient.db")), 0600);
        QCOMPARE(permissionsOf(m_env->dataFolder()), 0700);
        ::umask(previous);
    }

    void aDeletedPatientIsOverwrittenInTheFile() {
        // The name is distinctive and appears nowhere else, so finding no trace of it in the file
        // bytes means its row was overwritten.
        const QString name = QStringLiteral("ZORGLUB-QWERTYUIOP");
        Connection &patients = db(Db::Dbpatient);
        QVERIFY(patients.update("insert into fpatient (Codepatient,nom,ad) values(?,?,?)", {"1", name, "LOIN"}));
        QVERIFY(patients.update("insert into fpatient (Codepatient,nom,ad) values(?,?,?)", {"2", "AUTRE", "ICI"}));
        QVERIFY(patients.update("delete from fpatient where codepatient=?", {"1"}));
        // Closing first leaves everything in the main file, which is then read byte for byte.
        // "AUTRE" is present, so a missing name is not a matter of the file being unreadable.
        store().close();
        const QByteArray bytes = contentsOf(QDir(m_env->dataFolder()).filePath("Dbpatient.db"));
        QVERIFY(bytes.contains("AUTRE"));
        QVERIFY(!bytes.contains(name.toUtf8()));
    }

private:
    // The data folder with no file in it; the store closed.
    QDir emptyDataFolder() {
        // The store is closed before files are removed, so no open connection is left using a
        // deleted file. Subfolders are kept.
        store().close();
        const QDir data(m_env->dataFolder());
        for (const QString &file : data.entryList(QDir::Files))
            QFile::remove(data.filePath(file));
        return data;
    }

    // Another program's connection to a data file, holding the lock the statement takes.
    sqlite3 *holdFile(const QString &file, const char *statement) {
        sqlite3 *other = nullptr;
        const QString path = QDir(m_env->dataFolder()).filePath(file);
        // qFatal aborts the whole run, since a test needing the lock cannot go on without it. The
        // caller closes the returned handle.
        if (sqlite3_open(path.toUtf8().constData(), &other) != SQLITE_OK ||
            sqlite3_exec(other, statement, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("cannot hold %s", qPrintable(file));
        return other;
    }

    // Recreated in init() and destroyed in cleanup(), so every test has its own.
    std::unique_ptr<TestEnvironment> m_env;
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestStoreFaults)
#include "TestStoreFaults.moc"
