/*
 * Tests where the practice's data lives. ServerChoice writes and reads a per-folder file holding
 * the place and the server address, with the password encrypted under a separate key file.
 * DataTransfer copies every table between the local database files and a server database.
 * PlaceChange moves a practice to the server and back. Local tables are filled through the store
 * with awkward texts and large numbers. They are then read straight from the database files with
 * sqlite, each value tagged with its storage kind, so a round trip can be compared exactly. The
 * tests that need a server get a fresh database from serverDatabase and skip when there is no
 * server.
 */
#include "store/DataTransfer.h"
#include "store/PlaceChange.h"
#include "store/ServerChoice.h"
#include "store/ServerSession.h"
#include "store/Store.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <libpq-fe.h>
#include <sqlite3.h>

// These registrations let QFETCH and the data tables carry these types as test columns.
Q_DECLARE_METATYPE(ServerChoice::Choice)
Q_DECLARE_METATYPE(ServerAddress)

namespace {

using ServerChoice::Place;

// The same address on every call, so tests compare only the password or compare against the host.
ServerChoice::Choice onServer(const QString &password) {
    return {Place::PracticeServer,
            {QStringLiteral("cabinet-serveur.local"), 5433, QStringLiteral("vireska"), QStringLiteral("accueil"),
             password}};
}

// A missing file counts as a failure, as does any group or other permission bit, including read.
bool ownerOnly(const QString &path) {
    const QFileDevice::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFile::exists(path) && !(QFile::permissions(path) & others);
}

// A statement run on the test database: empty when done, otherwise the server's words; `value` gets
// column 0 of the first row.
QString runOnServer(const ServerAddress &address, const QString &sql, QString *value = nullptr) {
    // Both failure paths return the server's text, so a test comparing with an empty string shows
    // why it failed.
    const ServerConnection connection = connectToServer(address);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        return QString::fromUtf8(PQerrorMessage(connection.get()));
    const ServerResult result(PQexec(connection.get(), sql.toUtf8().constData()));
    // Both statements and queries count as done. A query with no rows leaves value untouched.
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK && PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return QString::fromUtf8(PQresultErrorMessage(result.get()));
    if (value && PQntuples(result.get()) > 0)
        *value = QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
    return {};
}

// On failure the error text is returned in place of the value, so a comparison fails and shows the
// error.
QString serverValue(const ServerAddress &address, const QString &sql) {
    QString value;
    const QString error = runOnServer(address, sql, &value);
    return error.isEmpty() ? value : error;
}

// Awkward texts a practice really types: quotes, backslashes, line breaks, tabs, accents, emoji, statements.
const QStringList AwkwardTexts{QString(),
                               QStringLiteral("l'apostrophe \"guillemets\" \\ antislash"),
                               QStringLiteral("ligne\nsuivante\tet tabulation\r\n"),
                               QStringLiteral("µg é ß Ω 漢字 😀"),
                               QStringLiteral("  espaces  "),
                               QStringLiteral("'); DELETE FROM fpatient; --")};

// The three columns treated as numbers on the server get digits, and every other column gets text.
bool isNumber(const QString &column) {
    return column == QLatin1String("Codepatient") || column == QLatin1String("datenum") ||
           column == QLatin1String("ordre");
}

// Rows in every table: every awkward text in every text column, numbers up to 64 bits, and a row
// holding nothing but its first column (the others stay NULL).
void fillEveryTable(int seed) {
    // Each table is filled inside its own transaction, with one row per awkward text plus one row
    // set only in its first column.
    for (const TableDefinition &definition : tableDefinitions()) {
        const QString table = QLatin1String(definition.table);
        // One placeholder per column, so the insert lists values in the table's column order.
        const QStringList marks(definition.columns.size(), QStringLiteral("?"));
        const QString insert = QStringLiteral("insert into %1 values(%2)").arg(table, marks.join(u','));
        Transaction transaction(db(definition.db));
        for (int row = 0; row < AwkwardTexts.size(); ++row) {
            QStringList values;
            // For seed 7, a numeric column gets 698 in row 0, the large constant in row 1, and 703
            // in row 5. Text column c of row r gets AwkwardTexts[(r + c) % 6] plus "7", so row 5
            // column 1 gets the empty text plus "7", which is "7". Rotating by the column puts
            // every awkward text in every column over the six rows.
            for (qsizetype column = 0; column < definition.columns.size(); ++column)
                values << (isNumber(definition.columns[column])
                               ? QString::number(row == 1 ? Q_INT64_C(9007199254740993) : seed * 100 + row - 2)
                               : AwkwardTexts[(row + column) % AwkwardTexts.size()] + QString::number(seed));
            QVERIFY(db(definition.db).update(insert, values));
        }
        // The extra row sets only the first column, to the seed, so every other column of that row
        // stays NULL.
        QVERIFY(db(definition.db)
                    .update(QStringLiteral("insert into %1 (%2) values(?)").arg(table, definition.columns.first()),
                            {QStringLiteral("%1").arg(seed)}));
        // A failed commit fails the current test, since every insert above was checked.
        QVERIFY(transaction.commit());
    }
}

// Each value of a table as the engine holds it, its kind included, in the order the rows were stored.
QStringList tableContent(const QString &folder, const TableDefinition &definition) {
    // A missing or unopenable file gives one "unreadable" entry, which compareEveryTable rejects
    // because a filled table gives more than one entry.
    sqlite3 *file = nullptr;
    QStringList values;
    const QString path = QDir(folder).filePath(QLatin1String(definition.file));
    if (!QFile::exists(path) ||
        sqlite3_open_v2(QFile::encodeName(path).constData(), &file, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return {QStringLiteral("unreadable")};
    sqlite3_stmt *statement = nullptr;
    // Ordering by rowid keeps insertion order, so a transfer that reordered rows would show as a
    // difference.
    const QString sql = QStringLiteral("select %1 from %2 order by rowid")
                            .arg(definition.columns.join(u','), QLatin1String(definition.table));
    // Each value becomes "kind:text", with the kind code from sqlite3_column_type. A NULL, an
    // empty text and a number stored as text therefore give different entries.
    if (sqlite3_prepare_v2(file, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                values << QStringLiteral("%1:%2")
                              .arg(sqlite3_column_type(statement, c))
                              .arg(QString::fromUtf8(
                                  QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                                             sqlite3_column_bytes(statement, c))));
    sqlite3_finalize(statement);
    sqlite3_close(file);
    return values;
}

// The first folder gives the expected content. A table with one entry or fewer means it was
// unreadable or unfilled, and stops the comparison.
void compareEveryTable(const QString &folder, const QString &other) {
    for (const TableDefinition &definition : tableDefinitions()) {
        const QStringList expected = tableContent(folder, definition);
        QVERIFY2(expected.size() > 1, definition.file);
        QCOMPARE(tableContent(other, definition), expected);
    }
}

// Counts the tables of the current schema and returns the count as text, or the server's error.
QString serverTables(const ServerAddress &address) {
    return serverValue(
        address,
        QStringLiteral("select count(*) from information_schema.tables where table_schema = current_schema()"));
}

} // namespace

class TestServerPlace : public QObject {
    Q_OBJECT

private slots:
    // Test mode keeps standard paths such as the key file's away from the user's real ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A fresh folder and no key file, so each test writes its own key and no earlier key can
    // decrypt an old password.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QFile::remove(ServerChoice::keyPath());
    }
    // Dropping the TestDatabase made by serverDatabase after each test.
    void cleanup() { m_database.reset(); }

    void choiceRoundTripsThroughTheFile_data() {
        QTest::addColumn<ServerChoice::Choice>("choice");
        QTest::newRow("this computer") << ServerChoice::Choice{};
        QTest::newRow("server with a password") << onServer(QStringLiteral("s3cret-Très-Long"));
        QTest::newRow("server without a password") << onServer({});
        QTest::newRow("password of quotes, braces and accents") << onServer(QStringLiteral("\"}{\\ é µ ' \n ;"));
    }
    // Writing reports success with an empty text. Reading then gives back every address field, the
    // password included, and no notice.
    void choiceRoundTripsThroughTheFile() {
        QFETCH(ServerChoice::Choice, choice);
        QCOMPARE(ServerChoice::write(m_folder->path(), choice), QString());
        const ServerChoice::ReadOutcome read = ServerChoice::read(m_folder->path());
        QCOMPARE(read.notice, QString());
        QCOMPARE(read.choice.place, choice.place);
        if (choice.place == Place::PracticeServer) {
            QCOMPARE(read.choice.address.host, choice.address.host);
            QCOMPARE(read.choice.address.port, choice.address.port);
            QCOMPARE(read.choice.address.database, choice.address.database);
            QCOMPARE(read.choice.address.user, choice.address.user);
            QCOMPARE(read.choice.address.password, choice.address.password);
        }
        // The written file must allow no access to group or others.
        QVERIFY(ownerOnly(ServerChoice::filePath(m_folder->path())));
    }

    void noFileIsThisComputer() {
        const ServerChoice::ReadOutcome read = ServerChoice::read(m_folder->path());
        QCOMPARE(read.choice.place, Place::ThisComputer);
        QCOMPARE(read.notice, QString());
    }

    // The file and the key are the owner's alone, the password is nowhere in clear, and a copy of the
    // working folder taken to another account (without the key) carries the address but no password.
    void passwordIsNeverWrittenInClear() {
        const QString password = QStringLiteral("MotDePasseDuCabinet");
        QCOMPARE(ServerChoice::write(m_folder->path(), onServer(password)), QString());
        const QString path = ServerChoice::filePath(m_folder->path());
        QVERIFY(!readFile(path).contains(password.toUtf8()));
        QVERIFY(!readFile(ServerChoice::keyPath()).contains(password.toUtf8()));
        QVERIFY(ownerOnly(path));
        QVERIFY(ownerOnly(ServerChoice::keyPath()));

        // Without the key, the address is still read but the password comes back empty, with a
        // notice asking for it again.
        QVERIFY(QFile::remove(ServerChoice::keyPath()));
        const ServerChoice::ReadOutcome read = ServerChoice::read(m_folder->path());
        QCOMPARE(read.choice.place, Place::PracticeServer);
        QCOMPARE(read.choice.address.host, onServer({}).address.host);
        QCOMPARE(read.choice.address.password, QString());
        QVERIFY(read.notice.contains(QStringLiteral("Saisissez-le à nouveau")));

        // A new key does not open the old password either; saving again makes it readable.
        QCOMPARE(ServerChoice::write(m_folder->path(), onServer(password)), QString());
        QCOMPARE(ServerChoice::read(m_folder->path()).choice.address.password, password);
    }

    void anEncryptedPasswordChangedByHandIsNotRead() {
        QCOMPARE(ServerChoice::write(m_folder->path(), onServer(QStringLiteral("abc"))), QString());
        const QString path = ServerChoice::filePath(m_folder->path());
        QByteArray text = readFile(path);
        // The pattern is 15 bytes long, so adding 16 lands on the second character of the stored
        // password. Setting it to A, or to B if it was already A, makes that byte always differ.
        const qsizetype at = text.indexOf("\"motDePasse\": \"") + 16;
        text[at] = text[at] == 'A' ? 'B' : 'A';
        writeFile(path, text);
        const ServerChoice::ReadOutcome read = ServerChoice::read(m_folder->path());
        // A changed encrypted value is not decrypted into something else: the password comes back
        // empty and a notice is given.
        QCOMPARE(read.choice.address.password, QString());
        QVERIFY(!read.notice.isEmpty());
    }

    // Each row breaks the file differently: bad JSON, not an object, an unknown place, a missing
    // host, a port of the wrong type or out of range, or a password that is not text.
    void damagedFileRunsOnThisComputerWithANotice_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"emplacement\": \"serv");
        QTest::newRow("a list") << QByteArray("[\"serveur\"]");
        QTest::newRow("unknown place") << QByteArray("{\"emplacement\": \"nuage\"}");
        QTest::newRow("server without host")
            << QByteArray("{\"emplacement\": \"serveur\", \"port\": 5432, \"base\": \"b\", \"utilisateur\": \"u\"}");
        QTest::newRow("port as text") << QByteArray(
            "{\"emplacement\": \"serveur\", \"hote\": \"h\", \"port\": \"5432\", "
            "\"base\": \"b\", \"utilisateur\": \"u\"}");
        QTest::newRow("port out of range") << QByteArray("{\"emplacement\": \"serveur\", \"hote\": \"h\", \"port\": "
                                                         "70000, \"base\": \"b\", \"utilisateur\": \"u\"}");
        QTest::newRow("password not text") << QByteArray("{\"emplacement\": \"serveur\", \"hote\": \"h\", \"port\": "
                                                         "5432, \"base\": \"b\", \"utilisateur\": \"u\", "
                                                         "\"motDePasse\": 12}");
    }
    // Whatever the damage, reading falls back to this computer and gives a notice.
    void damagedFileRunsOnThisComputerWithANotice() {
        QFETCH(QByteArray, content);
        const QString path = ServerChoice::filePath(m_folder->path());
        writeFile(path, content);
        const ServerChoice::ReadOutcome read = ServerChoice::read(m_folder->path());
        QCOMPARE(read.choice.place, Place::ThisComputer);
        QVERIFY(read.notice.contains(QStringLiteral("est illisible")));
        // Left as it is for the user to choose again.
        QCOMPARE(readFile(path), content);
    }

    // Each row starts from a complete address and spoils one field. A host of only spaces counts
    // as no host.
    void incompleteAddressIsRefused_data() {
        QTest::addColumn<ServerAddress>("address");
        QTest::addColumn<QString>("refusal");
        const ServerAddress complete = onServer({}).address;
        ServerAddress noHost = complete;
        noHost.host = QStringLiteral("  ");
        QTest::newRow("no host") << noHost << QStringLiteral("Indiquez le nom ou l'adresse du serveur du cabinet.");
        ServerAddress badPort = complete;
        badPort.port = 0;
        QTest::newRow("port 0") << badPort
                                << QStringLiteral("Le port du serveur est un nombre de 1 à 65535 (5432 d'ordinaire).");
        ServerAddress noDatabase = complete;
        noDatabase.database.clear();
        QTest::newRow("no database") << noDatabase
                                     << QStringLiteral("Indiquez le nom de la base de données du cabinet.");
        ServerAddress noUser = complete;
        noUser.user.clear();
        QTest::newRow("no user") << noUser << QStringLiteral("Indiquez l'utilisateur du serveur.");
    }
    void incompleteAddressIsRefused() {
        QFETCH(ServerAddress, address);
        QFETCH(QString, refusal);
        // The refusal text is returned and no file is created, so the earlier choice stays as it
        // was.
        QCOMPARE(ServerChoice::write(m_folder->path(), {Place::PracticeServer, address}), refusal);
        QVERIFY(!QFile::exists(ServerChoice::filePath(m_folder->path())));
    }

    // Every row of the 23 tables goes to the server and comes back byte for byte, kinds and order included.
    void transferAndItsReverseKeepEveryRow() {
        // A null result means this test was already skipped or failed, so it only returns.
        const std::optional<ServerAddress> server = serverDatabase();
        if (!server)
            return;
        TestEnvironment env;
        fillEveryTable(7);
        // The starting values differ, so the check that done equals total fails if progress is
        // never called.
        qint64 lastDone = -1, lastTotal = -2;
        const auto progress = [&](qint64 done, qint64 total) {
            QVERIFY(done <= total);
            lastDone = done;
            lastTotal = total;
        };
        QCOMPARE(DataTransfer::filesToEmptyServer(env.dataFolder(), *server, progress), QString());
        QCOMPARE(lastDone, lastTotal);
        // With six awkward texts plus the row holding only its first column, every table holds
        // seven rows, and the total counts seven per database.
        QCOMPARE(lastTotal, qint64(DatabaseCount * (AwkwardTexts.size() + 1)));
        QCOMPARE(serverValue(*server, QStringLiteral("select count(*) from fpatient")),
                 QString::number(AwkwardTexts.size() + 1));
        QCOMPARE(serverValue(*server, QStringLiteral("select max(Codepatient) from fpatient")),
                 QStringLiteral("9007199254740993"));

        // The return goes to a new folder, so compareEveryTable sets the originals against files
        // written only by serverToFiles.
        const QString back = QDir(env.workingFolder()).filePath(QStringLiteral("retour"));
        QVERIFY(QDir().mkpath(back));
        QCOMPARE(DataTransfer::serverToFiles(*server, back), QString());
        compareEveryTable(env.dataFolder(), back);
        // The files written back are readable by their owner only.
        QVERIFY(ownerOnly(QDir(back).filePath(QStringLiteral("Dbpatient.db"))));

        // A folder already holding one of the files is not written into.
        QCOMPARE(
            DataTransfer::serverToFiles(*server, back),
            QStringLiteral("Le dossier %1 contient déjà le fichier Dbpatient.db.").arg(QDir::toNativeSeparators(back)));
        compareEveryTable(env.dataFolder(), back);
    }

    void transferGoesOnlyIntoAnEmptyDatabase() {
        const std::optional<ServerAddress> server = serverDatabase();
        if (!server)
            return;
        TestEnvironment env;
        fillEveryTable(1);
        // One foreign table is enough to make the database count as not empty.
        QCOMPARE(runOnServer(*server, QStringLiteral("create table autre (x text)")), QString());
        const QString error = DataTransfer::filesToEmptyServer(env.dataFolder(), *server);
        QVERIFY2(error.contains(QStringLiteral("n'est pas vide")), qPrintable(error));
        QVERIFY(error.endsWith(QStringLiteral("Rien n'a été modifié sur le serveur.")));
        // The count of 1 is the foreign table alone, so none of the program's tables were created.
        QCOMPARE(serverTables(*server), QStringLiteral("1"));
    }

    // A value the server cannot hold, in the last table copied, leaves the server without a single table.
    void aRowTheServerRefusesLeavesItAsItWas() {
        const std::optional<ServerAddress> server = serverDatabase();
        if (!server)
            return;
        TestEnvironment env;
        fillEveryTable(2);
        // The local file accepts a word in Codepatient, but the server does not, so the transfer
        // fails on this row.
        QVERIFY(db(Db::DbAntF)
                    .update(QStringLiteral("insert into fAntF values(?,?,?,?)"),
                            {QStringLiteral("douze"), QStringLiteral("01/01/2024"), QStringLiteral("1"),
                             QStringLiteral("texte")}));
        const QString error = DataTransfer::filesToEmptyServer(env.dataFolder(), *server);
        QVERIFY2(error.contains(QStringLiteral("fAntF")) && error.contains(QStringLiteral("« douze »")),
                 qPrintable(error));
        // Zero tables: those copied before fAntF were removed again.
        QCOMPARE(serverTables(*server), QStringLiteral("0"));
    }

    // A replacement by the files is all or nothing; tables the folder lacks keep their rows.
    void replacingTheServerTablesIsAllOrNothing() {
        const std::optional<ServerAddress> server = serverDatabase();
        if (!server)
            return;
        TestEnvironment env;
        fillEveryTable(3);
        QCOMPARE(DataTransfer::filesToEmptyServer(env.dataFolder(), *server), QString());
        const QString before = QDir(env.workingFolder()).filePath(QStringLiteral("avant"));
        QVERIFY(QDir().mkpath(before));
        QCOMPARE(DataTransfer::serverToFiles(*server, before), QString());

        // Other rows everywhere, and one the server cannot hold in the last table.
        store().close();
        const QString other = QDir(env.workingFolder()).filePath(QStringLiteral("autre"));
        QVERIFY(store().open(other));
        fillEveryTable(4);
        // A text code in the last table makes the replacement fail.
        QVERIFY(
            db(Db::DbAntF).update(QStringLiteral("insert into fAntF (Codepatient) values(?)"), {QStringLiteral("x")}));
        QVERIFY(!DataTransfer::filesIntoServer(other, *server).isEmpty());
        const QString after = QDir(env.workingFolder()).filePath(QStringLiteral("apres"));
        QVERIFY(QDir().mkpath(after));
        QCOMPARE(DataTransfer::serverToFiles(*server, after), QString());
        // After the failed replacement the server holds exactly what it held before.
        compareEveryTable(before, after);

        // Removing the bad row and deleting the file of table tablemal lets the next replacement
        // succeed with one table missing from the folder.
        QVERIFY(db(Db::DbAntF).update(QStringLiteral("delete from fAntF where Codepatient = 'x'")));
        store().close();
        QVERIFY(QFile::remove(QDir(other).filePath(QStringLiteral("tablemal.db"))));
        QCOMPARE(DataTransfer::filesIntoServer(other, *server), QString());
        QVERIFY(QDir(after).removeRecursively() && QDir().mkpath(after));
        QCOMPARE(DataTransfer::serverToFiles(*server, after), QString());
        // Every table now matches the second folder, except tablemal, which the folder lacked and
        // which keeps the rows it had before.
        for (const TableDefinition &definition : tableDefinitions())
            QCOMPARE(tableContent(after, definition),
                     tableContent(definition.db == Db::tablemal ? before : other, definition));
    }

    // The practice goes to the server and comes back with what was saved there; its earlier files are kept
    // aside, the choice follows each move.
    void practiceMovesToTheServerAndBack() {
        const std::optional<ServerAddress> server = serverDatabase();
        if (!server)
            return;
        TestEnvironment env;
        fillEveryTable(5);
        // The store is closed first so the files are complete when they are copied as the
        // reference for the return.
        store().close();
        const QString original = QDir(env.workingFolder()).filePath(QStringLiteral("original"));
        QVERIFY(QDir().mkpath(original));
        for (const TableDefinition &definition : tableDefinitions())
            QVERIFY(QFile::copy(QDir(env.dataFolder()).filePath(QLatin1String(definition.file)),
                                QDir(original).filePath(QLatin1String(definition.file))));

        // The move records the server choice and leaves the local files as they were.
        QCOMPARE(PlaceChange::toServer(env.workingFolder(), *server, {}), QString());
        QCOMPARE(ServerChoice::read(env.workingFolder()).choice.place, Place::PracticeServer);
        QCOMPARE(ServerChoice::read(env.workingFolder()).choice.address.database, server->database);
        compareEveryTable(original, env.dataFolder()); // left as they were

        // Saved on the server meanwhile.
        QCOMPARE(runOnServer(*server, QStringLiteral("insert into TablePres values ('NOUVEAU SUR LE "
                                                     "SERVEUR')")),
                 QString());
        // The fixed time gives the name of the folder kept aside: 2024-03-15 at 9:05 becomes "data
        // avant retour du serveur 2024-03-15 09h05".
        const PlaceChange::Outcome back =
            PlaceChange::toThisComputer(env.workingFolder(), *server, QDateTime(QDate(2024, 3, 15), QTime(9, 5)), {});
        QCOMPARE(back.error, QString());
        QCOMPARE(QFileInfo(back.keptAside).fileName(), QStringLiteral("data avant retour du serveur 2024-03-15 09h05"));
        // The earlier local files are kept aside unchanged, while the data folder gets the
        // server's rows.
        compareEveryTable(original, back.keptAside);
        QCOMPARE(ServerChoice::read(env.workingFolder()).choice.place, Place::ThisComputer);
        // No intermediate folder is left once the return has finished.
        QVERIFY(!QFileInfo::exists(QDir(env.workingFolder()).filePath(QStringLiteral("data.retour-en-cours"))));
        // The row added on the server while it was in use is in the files the return wrote.
        QVERIFY(store().open(env.dataFolder()));
        QCOMPARE(db(Db::tablepres)
                     .query(QStringLiteral("select count(*) from TablePres where pres = ?"),
                            {QStringLiteral("NOUVEAU SUR LE SERVEUR")}),
                 Rows{{QStringLiteral("1")}});
    }

    // A server that cannot be read leaves the files and the choice as they were, and nothing beside them.
    void aFailedReturnChangesNothing() {
        TestEnvironment env;
        fillEveryTable(6);
        store().close();
        const QStringList before = tableContent(env.dataFolder(), tableDefinition(Db::Dbpatient));
        // The host is the working folder and the port is 1, so no server can be reached and the
        // return fails before anything is touched.
        const ServerChoice::Choice onTheServer{
            Place::PracticeServer, {env.workingFolder(), 1, QStringLiteral("nulle"), QStringLiteral("personne"), {}}};
        QCOMPARE(ServerChoice::write(env.workingFolder(), onTheServer), QString());
        // The folder listing is taken before the attempt, so any file the failed return left
        // behind shows as a difference.
        const QStringList entries = QDir(env.workingFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const PlaceChange::Outcome outcome =
            PlaceChange::toThisComputer(env.workingFolder(), onTheServer.address, QDateTime::currentDateTime(), {});
        QVERIFY2(outcome.error.startsWith(QStringLiteral("La connexion au serveur du cabinet a échoué")),
                 qPrintable(outcome.error));
        QVERIFY(outcome.error.endsWith(QStringLiteral("restés comme avant.")));
        // The choice still names the server and the local rows are unchanged.
        QCOMPARE(ServerChoice::read(env.workingFolder()).choice.place, Place::PracticeServer);
        QCOMPARE(tableContent(env.dataFolder(), tableDefinition(Db::Dbpatient)), before);
        QCOMPARE(QDir(env.workingFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    }

private:
    // A new empty database on the test server, or a skip saying why there is none.
    std::optional<ServerAddress> serverDatabase() {
        // qSkip and qFail mark the test, and a null result tells the calling test to return at
        // once.
        const std::optional<ServerAddress> server = TestServer::address();
        if (!server) {
            QTest::qSkip(TestServer::missingReason(), __FILE__, __LINE__);
            return std::nullopt;
        }
        // The database is held in a member so it lasts until cleanup, after the test's last use of
        // its address.
        m_database = std::make_unique<TestDatabase>(*server);
        if (!m_database->made()) {
            QTest::qFail("the test server refuses a new database", __FILE__, __LINE__);
            return std::nullopt;
        }
        return m_database->address();
    }

    // Replaced before each test, so every test writes its choice file into a new empty folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestDatabase> m_database;
};

QTEST_GUILESS_MAIN(TestServerPlace)
#include "TestServerPlace.moc"
