/*
 * Tests how the store deals with a database server: what a server check reports for each kind of
 * database it can meet, which databases opening refuses, how a column that holds numbers on the
 * server treats text, and how work goes on after the server stops. Each test runs against the
 * shared test server and gets a fresh database from it through TestDatabase. The test on stopping
 * uses OwnServer, a separate server started by the test server script, so it can halt and resume
 * that server without touching the shared one. A TestEnvironment is made before each test and
 * dropped after it, and its recorded messages are what the tests check.
 */
#include "store/ServerSchema.h"
#include "store/ServerSession.h"
#include "store/Store.h"
#include "support/TestEnvironment.h"
#include "support/TestServer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <libpq-fe.h>

namespace {

// Runs statements on a database as its administrator would, outside the program.
bool administer(const ServerAddress &address, const QString &statements) {
    // If the connection is null or not fully up, false is returned before any statement is sent.
    const ServerConnection connection = connectToServer(address);
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK)
        return false;
    // Only PGRES_COMMAND_OK counts as success, so a statement that returns rows would also give
    // false here.
    const ServerResult result(PQexec(connection.get(), statements.toUtf8().constData()));
    return PQresultStatus(result.get()) == PGRES_COMMAND_OK;
}

// A throwaway server of this test's own, which it may stop and start again without disturbing the
// tests running beside it on the shared one.
class OwnServer {
public:
    // The server is started by the test server script. Its address and its folder are taken from
    // the quoted assignments the script prints. If the script fails or runs longer than two
    // minutes, both fields stay empty and started() reports false.
    OwnServer() {
        QProcess script;
        script.start(QStringLiteral("bash"), {TestServer::scriptPath(), QStringLiteral("start")});
        if (!script.waitForFinished(120000) || script.exitCode() != 0)
            return;
        const QString output = QString::fromUtf8(script.readAllStandardOutput());
        static const QRegularExpression settings(QStringLiteral("VIRESKA_TEST_SERVER='([^']*)'"));
        static const QRegularExpression folder(QStringLiteral("VIRESKA_TEST_SERVER_FOLDER='([^']*)'"));
        m_address = serverAddressFromText(settings.match(output).captured(1));
        // The folder is what marks the server as started. Every later command sent to the script
        // names this folder.
        m_folder = folder.match(output).captured(1);
    }
    // The stop command is sent only when a folder was captured, so a server that failed to start
    // is not sent it.
    ~OwnServer() {
        if (!m_folder.isEmpty())
            control(QStringLiteral("stop"));
    }
    bool started() const { return !m_folder.isEmpty(); }
    ServerAddress address() const { return m_address; }
    bool halt() { return control(QStringLiteral("halt")); }
    bool resume() { return control(QStringLiteral("resume")); }

private:
    // Each command runs the script synchronously. Only exit code 0 counts as success.
    bool control(const QString &command) {
        return QProcess::execute(QStringLiteral("bash"), {TestServer::scriptPath(), command, m_folder}) == 0;
    }

    ServerAddress m_address;
    QString m_folder;
};

} // namespace

// What the program finds on a server, what it refuses there, and a server that stops during work.
// Needs the test server (./test.sh starts one).
class TestPracticeServer : public QObject {
    Q_OBJECT

private slots:
    // The test is skipped when no shared test server is set. The store is closed so that each test
    // starts with nothing open, whatever the new environment opened.
    void init() {
        if (!TestServer::address())
            QSKIP(TestServer::missingReason());
        m_env = std::make_unique<TestEnvironment>();
        store().close();
    }
    // Dropping the environment after each test means one test's messages never reach the next.
    void cleanup() { m_env.reset(); }

    void checkServerTellsWhatItFinds_data() {
        // The column holds a scenario label, not a database name. The test method turns each label
        // into setup steps on a fresh database.
        QTest::addColumn<QString>("database"); // what the database holds, or another address
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("textStart");
        QTest::newRow("the program's tables")
            << "ours" << int(ServerState::Ready) << "La base de données « %1 » contient les données d'un cabinet.";
        QTest::newRow("nothing") << "empty" << int(ServerState::Empty)
                                 << "La base de données « %1 » est vide : elle peut recevoir les données du cabinet.";
        QTest::newRow("another program's table")
            << "other table" << int(ServerState::NotOurs)
            << "La base de données « %1 » n'est pas une base de Vireska.\nelle contient d'autres tables";
        QTest::newRow("our tables and another")
            << "ours and another" << int(ServerState::NotOurs)
            << "La base de données « %1 » n'est pas une base de Vireska.\nelle contient d'autres tables";
        QTest::newRow("a column missing")
            << "column missing" << int(ServerState::NotOurs)
            << "La base de données « %1 » n'est pas une base de Vireska.\nla table fpatient n'a pas les colonnes";
        QTest::newRow("no such database") << "missing" << int(ServerState::MissingDatabase)
                                          << "Le serveur du cabinet n'a pas de base de données « %1 ».\n";
        QTest::newRow("unknown user")
            << "unknown user" << int(ServerState::WrongPassword)
            << "Le serveur du cabinet a refusé l'utilisateur « personne » ou son mot de passe.";
        QTest::newRow("nobody listening")
            << "wrong port" << int(ServerState::Unreachable) << "Le serveur du cabinet ne répond pas (";
    }
    // Builds the scenario named by the label and checks the state and the start of the text that
    // checkServer returns.
    void checkServerTellsWhatItFinds() {
        QFETCH(QString, database);
        QFETCH(int, state);
        QFETCH(QString, textStart);
        TestDatabase made(*TestServer::address());
        QVERIFY(made.made());
        ServerAddress address = made.address();
        // Both "ours" labels get the program's tables by one open and close of the store.
        if (database.startsWith(u"ours")) {
            QVERIFY(store().openServer(address));
            store().close();
        }
        // This matches both "other table" and "ours and another", so the extra table is added to
        // an empty database in one case and beside the program's tables in the other.
        if (database.endsWith(u"other table") || database.endsWith(u"another"))
            QVERIFY(administer(address, QStringLiteral("create table autre (x text)")));
        if (database == u"column missing") {
            QVERIFY(store().openServer(address));
            store().close();
            // The tables are made first and one column is then dropped, so the fpatient check must
            // report missing columns rather than a foreign table.
            QVERIFY(administer(address, QStringLiteral("alter table fpatient drop column ss")));
        }
        // The database name is changed before the expected text is built, so its %1 gets the
        // missing name. For example, a database "t1" becomes "t1_absente".
        if (database == u"missing")
            address.database += QStringLiteral("_absente");
        if (database == u"unknown user")
            address.user = QStringLiteral("personne");
        if (database == u"wrong port")
            address.port = 1;

        const ServerCheck check = checkServer(address);
        QCOMPARE(int(check.state), state);
        // The expected start has every %1 replaced with the database name as finally used.
        QVERIFY2(check.text.startsWith(QString(textStart).replace(QStringLiteral("%1"), address.database)),
                 qPrintable(check.text));
        // A check only reports. It shows no message to the user.
        QVERIFY(m_env->messages().isEmpty());
    }

    void aDatabaseThatIsNotOursIsLeftAlone() {
        TestDatabase made(*TestServer::address());
        QVERIFY(administer(made.address(), QStringLiteral("create table autre (x text)")));
        // Opening must fail and leave the store closed, with a single "Info" message.
        QVERIFY(!store().openServer(made.address()));
        QVERIFY(!store().isOpen());
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        QVERIFY(m_env->messages().texts().value(0).startsWith(
            QStringLiteral("Ouverture du serveur du cabinet impossible!\nLa base de données « %1 » n'est pas une base "
                           "de Vireska.")
                .arg(made.address().database)));
        // The database is checked again after the refused open.
        QCOMPARE(checkServer(made.address()).state, ServerState::NotOurs); // no table of ours was added
    }

    void theTablesMadeOnceKeepTheirRows() {
        TestDatabase made(*TestServer::address());
        QVERIFY(store().openServer(made.address()));
        QVERIFY(db(Db::Dbpatient)
                    .update(QStringLiteral("insert into fpatient (Codepatient,nom) values(?,?)"), {"1", "DURAND"}));
        store().close();
        QVERIFY(store().openServer(made.address()));
        QCOMPARE(db(Db::Dbpatient).query(QStringLiteral("Select nom from fpatient")), Rows{{"DURAND"}});
    }

    // A code, date number or line order is a number on the server: a text there is refused with the
    // store's message, never stored as something else; a search for it finds nothing.
    void aTextWhereANumberGoesIsRefused() {
        TestDatabase made(*TestServer::address());
        QVERIFY(store().openServer(made.address()));
        Connection &patients = db(Db::Dbpatient);
        // A code that is not an integer is refused by the server, and the store reports it as one
        // message.
        QVERIFY(!patients.update(QStringLiteral("insert into fpatient (Codepatient,nom) values(?,?)"), {"A12", "X"}));
        QCOMPARE(
            m_env->messages().texts(),
            QStringList{"La base de données a refusé l'opération. (fpatient)\n« A12 » n'est pas un nombre entier"});
        // Searching for the same text returns no rows. The count below shows nothing was stored.
        QVERIFY(patients.query(QStringLiteral("Select * from fpatient where codepatient=?"), {"A12"}).isEmpty());
        QCOMPARE(patients.queryInteger(QStringLiteral("Select count(*) from fpatient")), 0);
        // The search and the count add no message, so the only one shown is the refusal of the
        // insert.
        QCOMPARE(m_env->messages().shown.size(), 1);
        // What a transfer of old files checks first.
        QCOMPARE(serverRowProblem(tableDefinition(Db::Dbexamen), {"A7", "03/01/2024", "", "B"}),
                 QStringLiteral("La table fexamen contient « A7 » dans la colonne Codepatient, qui n'est pas un nombre "
                                "entier : le serveur du cabinet ne peut pas le ranger."));
        // A row whose numeric columns all hold integers gets an empty text, meaning no problem.
        QCOMPARE(serverRowProblem(tableDefinition(Db::Dbord), {"7", "03/01/2024", "1704240000", "", "X", "Y"}),
                 QString());
    }

    void aServerStoppedDuringWorkIsToldAndTheNextStatementWorks() {
        OwnServer server;
        QVERIFY(server.started());
        TestDatabase made(server.address());
        QVERIFY(made.made());
        QVERIFY(store().openServer(made.address()));
        Connection &patients = db(Db::Dbpatient);
        const QString insert = QStringLiteral("insert into fpatient (Codepatient,nom) values(?,?)");
        const QString names = QStringLiteral("Select nom from fpatient order by Codepatient");
        QVERIFY(patients.update(insert, {"1", "AVANT"}));

        // Stopped: the save is refused with the French text and the server's words.
        QVERIFY(server.halt());
        // The first statement after the halt fails and reports the loss, with the table name in
        // brackets.
        QVERIFY(!patients.update(insert, {"2", "PENDANT"}));
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur Check DatabaseUpdate"});
        QVERIFY2(m_env->messages().texts().value(0).startsWith(
                     QStringLiteral("Le serveur du cabinet ne répond pas. (fpatient)\n")),
                 qPrintable(m_env->messages().texts().value(0)));
        {
            // A transaction started on a connection that was just lost does not open, and its
            // commit fails.
            Transaction refused(patients);
            QVERIFY(!refused.isOpen());
            QVERIFY(!refused.commit());
        }

        // Back: the next statement reconnects, without a restart of the program.
        QVERIFY(server.resume());
        m_env->messages().clear();
        // Messages are cleared first, so any message seen later comes from the steps after the
        // resume.
        QVERIFY(patients.update(insert, {"3", "APRES"}));
        QCOMPARE(patients.query(names), Rows({{"AVANT"}, {"APRES"}}));

        // Stopped and back between two statements: the first one after it works.
        QVERIFY(server.halt());
        // A halt and a resume between two statements produce no message, and the next query sees
        // both rows.
        QVERIFY(server.resume());
        QCOMPARE(patients.query(names).size(), 2);
        QVERIFY(m_env->messages().isEmpty());

        // Stopped inside a transaction: nothing of it is stored, even once the server is back before it
        // ends; the statement after it works.
        {
            Transaction interrupted(patients);
            QVERIFY(interrupted.isOpen());
            // This insert succeeds inside the transaction before the server is halted.
            QVERIFY(patients.update(insert, {"4", "INTERROMPU"}));
            QVERIFY(server.halt());
            QVERIFY(server.resume());
            // After the resume the connection that held the transaction is gone, so the next
            // statement fails and the commit fails too.
            QVERIFY(!patients.update(insert, {"5", "APRES LA COUPURE"}));
            QVERIFY(!interrupted.commit());
        }
        QVERIFY(m_env->messages().texts().value(0).startsWith(QStringLiteral("Le serveur du cabinet ne répond pas.")));
        // Only rows 1 and 3 remain. The insert of 4 inside the transaction was lost with the
        // connection.
        QCOMPARE(patients.query(names), Rows({{"AVANT"}, {"APRES"}}));
        store().close();
    }

private:
    // Replaced in init and reset in cleanup, so each test has its own environment.
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestPracticeServer)
#include "TestPracticeServer.moc"
