/*
 * Checks the store's tables, values, error messages, write patterns, transactions, orderings and
 * statement rewriting against the database files, and against a test server when the run asks for
 * one. Qt Test calls init before each test slot and cleanup after it, so every test starts from a
 * new TestEnvironment and sees only the rows it writes itself. Tests reach tables through db(Db)
 * and store(), and they check the messages collected by the environment, which are what a failure
 * shows the user. Each data-driven test pairs a _data slot that lists rows with a body slot that
 * reads each row through QFETCH.
 */
#include "store/ReferenceLists.h"
#include "store/ServerDialect.h"
#include "store/Store.h"
#include "store/WritePatterns.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>

// Slots below private slots are run by Qt Test as tests. m_env is the only state they share, and
// it is rebuilt for each test.
class TestStore : public QObject {
    Q_OBJECT

    // Run on the files, and a second time on the test server (VIRESKA_TEST_BACKEND=server): every
    // statement means the same on both.
private slots:
    // The final comparison checks that the store opened the backend the run asked for, so a server
    // run that quietly fell back to the files would fail here.
    void init() {
        SKIP_WITHOUT_TEST_SERVER();
        m_env = std::make_unique<TestEnvironment>();
        QVERIFY(store().isOpen());
        QCOMPARE(store().onServer(), TestServer::requested());
    }
    // Destroying the environment before the next init means no connection, file or message carries
    // over from one test into the next.
    void cleanup() { m_env.reset(); }

    // Reads the server catalog in declared column order. The table name is lower-cased because the
    // catalog is searched with that spelling, and so is each expected column name.
    void createsEveryTableWithItsColumnsOnTheServer() {
        if (!m_env->onServer())
            QSKIP("the files' tables are checked by createsEveryFileWithItsTableAndColumns");
        for (const TableDefinition &definition : tableDefinitions()) {
            const Rows columns =
                db(definition.db)
                    .query(QStringLiteral(
                               "select column_name,data_type,collation_name from information_schema.columns where "
                               "table_schema=current_schema() and table_name=? order by ordinal_position"),
                           {QString::fromLatin1(definition.table).toLower()});
            QStringList names;
            for (const Row &column : columns) {
                names << column[0];
                // The names here are already lower case and include rowid. Numeric columns must be
                // bigint with no collation. Every other column must be text with collation C, so
                // that texts compare by bytes.
                const bool numeric = QStringList{"codepatient", "datenum", "ordre", "rowid"}.contains(column[0]);
                QCOMPARE(column[1], numeric ? QStringLiteral("bigint") : QStringLiteral("text"));
                QCOMPARE(column[2], numeric ? QString() : QStringLiteral("C")); // byte order, as the files
            }
            QStringList expected;
            for (const QString &column : definition.columns)
                expected << column.toLower();
            // The server tables carry one extra rowid column after the declared ones. Appending it
            // gives, for example, a 15-column table 16 expected names.
            QCOMPARE(names, expected << QStringLiteral("rowid"));
        }
        QVERIFY(m_env->messages().isEmpty());
    }

    // SQLite's rowid is implicit and table_info does not list it, so here the declared columns are
    // compared without it.
    void createsEveryFileWithItsTableAndColumns() {
        if (m_env->onServer())
            QSKIP("files only");
        for (const TableDefinition &definition : tableDefinitions()) {
            QVERIFY2(QFile::exists(QDir(m_env->dataFolder()).filePath(QLatin1String(definition.file))),
                     definition.file);
            // In table_info rows, index 1 holds the column name and index 2 holds its declared
            // type.
            const Rows columns =
                db(definition.db).query(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(definition.table)));
            QStringList names, types;
            for (const Row &column : columns) {
                names << column[1];
                types << column[2];
            }
            QCOMPARE(names, definition.columns);
            for (int i = 0; i < names.size(); ++i) {
                // The names keep the definitions' own case here, so the check uses "Codepatient"
                // rather than the lower-cased form used on the server.
                const bool numeric = QStringList{"Codepatient", "datenum", "ordre"}.contains(names[i]);
                QCOMPARE(types[i], numeric ? QStringLiteral("INTEGER") : QStringLiteral("TEXT"));
            }
        }
        QVERIFY(m_env->messages().isEmpty());
    }

    // Pins the patient table at 15 columns with maladie and ss in the last two places, and checks
    // the backslash form that messages use for a file's path.
    void patientTableHasFifteenColumnsWithTheReservedTwelfth() {
        const TableDefinition &patients = tableDefinition(Db::Dbpatient);
        QCOMPARE(patients.columns.size(), 15);
        QCOMPARE(patients.columns[13], QStringLiteral("maladie"));
        QCOMPARE(patients.columns[14], QStringLiteral("ss"));
        QCOMPARE(displayedPath(Db::tableanal), QStringLiteral("data\\tableanal.db"));
    }

    // On an empty table, max() yields no value and queryInteger reads it as 0. The codes are bound
    // as text, yet the max must come out as 10, not "9". That only holds if the codes are compared
    // as numbers.
    void largestCodeIsNumeric() {
        Connection &patients = db(Db::Dbpatient);
        const QString max = QStringLiteral("Select max(codepatient) from fpatient");
        QCOMPARE(patients.queryInteger(max), 0);
        for (int code = 1; code <= 10; ++code)
            QVERIFY(patients.update(QStringLiteral("insert into fpatient (Codepatient,nom) values(?,?)"),
                                    {QString::number(code), QStringLiteral("P")}));
        QCOMPARE(patients.queryInteger(max), 10);
    }

    // Each row is a value that quoting, escaping, character encoding or whitespace trimming could
    // alter. Binding it as a parameter must store it byte for byte.
    void valuesRoundTripExactly_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("double quote") << QStringLiteral("DUPONT \"DIT LE GRAND\"");
        QTest::newRow("single quote") << QStringLiteral("L'HERMITE");
        QTest::newRow("backslash") << QStringLiteral("C:\\DOSSIER\\");
        QTest::newRow("accented letters") << QStringLiteral("ÉLÉONORE FRANÇOISE ÀÏÔÙ");
        QTest::newRow("spelled like a column") << QStringLiteral("nom");
        QTest::newRow("trailing spaces") << QStringLiteral("  2 ");
    }
    // The same value goes into nom and ad, the row is found by equality on it, and both columns
    // must read back unchanged.
    void valuesRoundTripExactly() {
        QFETCH(QString, value);
        Connection &patients = db(Db::Dbpatient);
        QVERIFY(patients.update(QStringLiteral("insert into fpatient (Codepatient,nom,ad) values(?,?,?)"),
                                {QStringLiteral("1"), value, value}));
        const Rows rows = patients.query(QStringLiteral("Select * from fpatient where nom=?"), {value});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][1], value);
        QCOMPARE(rows[0][2], value);
        // The reserved column at this index is never in any insert, so it must read back as a null
        // QString.
        QCOMPARE(rows[0][12], QString()); // the reserved column is never written
        QVERIFY(m_env->messages().isEmpty());
    }

    // A refused query sets ok to false and returns no rows, and a refused update returns false.
    // Each failure adds exactly one message, titled after the call that failed.
    void refusedStatementsShowTheEnginesTextAndTheCallerGoesOn() {
        const bool server = m_env->onServer();
        bool ok = true;
        const Rows rows = db(Db::Dbexamen).query(QStringLiteral("Select * from nosuchtable"), {}, &ok);
        QVERIFY(!ok);
        QVERIFY(rows.isEmpty());
        QVERIFY(!db(Db::Dbexamen).update(QStringLiteral("insert into fexamen (nosuchcolumn) values(?)"), {"x"}));
        // Each text is a fixed French line and a context in brackets: the table on the server, the
        // file name on the files. After a newline comes the engine's own error text.
        QCOMPARE(m_env->messages().titles(),
                 QStringList({"Erreur Check DatabaseQuery", "Erreur Check DatabaseUpdate"}));
        QCOMPARE(m_env->messages().texts(),
                 server ? QStringList({"La base de données a refusé l'opération. (fexamen)\nrelation \"nosuchtable\" "
                                       "does not exist",
                                       "La base de données a refusé l'opération. (fexamen)\ncolumn \"nosuchcolumn\" of "
                                       "relation \"fexamen\" does not exist"})
                        : QStringList({"La base de données a refusé l'opération. (Dbexamen.db)\nno such table: "
                                       "nosuchtable",
                                       "La base de données a refusé l'opération. (Dbexamen.db)\ntable fexamen has no "
                                       "column named nosuchcolumn"}));
        // The connection still works after a refused statement.
        QVERIFY(
            db(Db::Dbexamen)
                .update(QStringLiteral("insert into fexamen (Codepatient,dateEx) values(?,?)"), {"1", "15/03/2024"}));
    }

    // Files only: the files are opened in table order, and a file that is not a database must stop
    // the opening there. The later files are never created.
    void fifthFileThatIsNotADatabaseEndsTheOpening() {
        if (m_env->onServer())
            QSKIP("files only");
        // The store is closed first so its files can be removed and replaced.
        store().close();
        const QDir data(m_env->dataFolder());
        for (const TableDefinition &definition : tableDefinitions())
            QFile::remove(data.filePath(QLatin1String(definition.file)));
        QFile broken(data.filePath(QStringLiteral("tableanal.db")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Repeated 20 times, the text is well over a thousand bytes. That is enough for SQLite to
        // read it as a header and reject it, rather than treat it as an empty new database.
        broken.write(QByteArray("this is a text file, not a database, and it is long enough to be read").repeated(20));
        broken.close();

        // The failure produces one Info message, which names the file by its displayed path and
        // ends with the French damaged-file line.
        QVERIFY(!store().open(m_env->dataFolder()));
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        QCOMPARE(m_env->messages().texts(), QStringList{"Ouverture data\\tableanal.db impossible!\nfichier endommagé"});
        for (int i = 0; i < DatabaseCount; ++i) {
            const TableDefinition &definition = tableDefinitions()[i];
            // The broken tableanal.db sits at index 4, so indices 0 to 4 exist afterwards and
            // every later file is absent.
            const bool expected = i <= 4; // the four opened before it, and the broken file itself
            QCOMPARE(QFile::exists(data.filePath(QLatin1String(definition.file))), expected);
        }
        QVERIFY(!store().isOpen());
    }

    // replaceRow runs the select, the delete and the insert as one unit. Running it twice must
    // leave one row holding the second text.
    void replaceKeepsTheOldRowWhenTheInsertFails() {
        Connection &leaves = db(Db::Dbconge);
        const Statement select{QStringLiteral("Select * from fConge where codepatient=? and dateEx=?"),
                               {"7", "01/02/2024"}};
        const Statement remove{QStringLiteral("Delete from fConge where codepatient=? and dateEx=?"),
                               {"7", "01/02/2024"}};
        const QString insertSql =
            QStringLiteral("insert into fConge (Codepatient,dateEx,datenum,txt1) values(?,?,?,?)");
        QVERIFY(replaceRow(leaves, select, remove, {insertSql, {"7", "01/02/2024", "1706745600", "ANCIEN"}}));
        QVERIFY(replaceRow(leaves, select, remove, {insertSql, {"7", "01/02/2024", "1706745600", "NOUVEAU"}}));
        QCOMPARE(leaves.query(select.sql, select.values).size(), 1);

        // The unknown column makes the insert fail after the delete. The old row must survive, so
        // the delete is undone together with the failed insert.
        const Statement failing{QStringLiteral("insert into fConge (Codepatient,dateEx,nosuch) values(?,?,?)"),
                                {"7", "01/02/2024", "X"}};
        QVERIFY(!replaceRow(leaves, select, remove, failing));
        const Rows rows = leaves.query(select.sql, select.values);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][3], QStringLiteral("NOUVEAU"));
        // Only the failed insert adds a message. The select and the delete inside replaceRow
        // report nothing.
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur Check DatabaseUpdate"});
    }

    // updateOrInsert inserts when the select finds no row and updates otherwise. After two saves
    // under one key there is one row, holding the second line.
    void updateOrInsertKeepsOneRowPerKey() {
        Connection &exams = db(Db::Dbexamen);
        const QStringList key{"3", "15/03/2024"};
        const Statement select{QStringLiteral("Select * from fexamen where codepatient=? and dateEx=?"), key};
        // The insert writes diag5 as a literal empty text, while the update leaves it alone.
        const auto save = [&](const QString &line) {
            return updateOrInsert(
                exams, select,
                {QStringLiteral("Update fexamen set datenum=?,diag1=? where codepatient=? and dateEx=?"),
                 {"1710460800", line, key[0], key[1]}},
                {QStringLiteral("insert into fexamen (Codepatient,dateEx,datenum,diag1,diag5) values(?,?,?,?,\'\')"),
                 {key[0], key[1], "1710460800", line}});
        };
        QVERIFY(save("PREMIER"));
        QVERIFY(save("SECOND"));
        const Rows rows = exams.query(select.sql, select.values);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][3], QStringLiteral("SECOND"));
        QCOMPARE(rows[0][2], QStringLiteral("1710460800"));
    }

    // Running the same SQL again inside the callback must not reset or consume the outer
    // iteration. The outer pass must still see codes 1, 2 and 3 in order, while each inner query
    // also returns all three.
    void nestedQueryOnTheSameStatementDoesNotDisturbTheOuterRows() {
        Connection &exams = db(Db::Dbexamen);
        for (const char *code : {"1", "2", "3"})
            exams.update(QStringLiteral("insert into fexamen (Codepatient,dateEx) values(?,?)"), {code, "01/01/2024"});
        const QString sql = QStringLiteral("Select * from fexamen where dateEx=? order by Codepatient");
        QStringList seen;
        exams.forEachRow(sql, {"01/01/2024"}, [&](const Row &row) {
            seen << row[0];
            QCOMPARE(exams.query(sql, {"01/01/2024"}).size(), 3);
        });
        QCOMPARE(seen, QStringList({"1", "2", "3"}));
    }

    // insertIfMissing returns true both when it inserts and when the text is already there. A
    // second DOLIPRANE therefore adds nothing and still succeeds.
    void insertIfMissingStoresEachTextOnce() {
        Connection &medicines = db(Db::tablemedic);
        const auto add = [&](const QString &name) {
            return insertIfMissing(medicines, {QStringLiteral("Select * from TableMedic where medicament=?"), {name}},
                                   {QStringLiteral("insert into TableMedic (medicament) values(?)"), {name}});
        };
        QVERIFY(add(QStringLiteral("DOLIPRANE")));
        QVERIFY(add(QStringLiteral("DOLIPRANE")));
        QVERIFY(add(QStringLiteral("doliprane"))); // another text: case counts, as in the files
        // Byte order puts capitals before lower case, so DOLIPRANE is listed before doliprane.
        QCOMPARE(medicines.query(QStringLiteral("Select * from TableMedic order by medicament")),
                 Rows({{"DOLIPRANE"}, {"doliprane"}}));
    }

    // A transaction undone leaves nothing; one inside another is undone alone; both the same on the files
    // and on the server, where the 23 tables share one session.
    void transactionsLandWholeOrNotAtAll() {
        // Patients and leaves are different tables. The test checks that a transaction opened on
        // one does not entangle the other, even on the server where they share one session.
        Connection &patients = db(Db::Dbpatient);
        Connection &leaves = db(Db::Dbconge);
        const QString insertPatient = QStringLiteral("insert into fpatient (Codepatient,nom) values(?,?)");
        {
            Transaction outer(patients);
            QVERIFY(outer.isOpen());
            QVERIFY(patients.update(insertPatient, {"1", "GARDE"}));
            {
                // Destroyed without commit, the inner transaction undoes only the insert of code
                // 2. The outer transaction stays open and keeps code 1.
                Transaction inner(patients);
                QVERIFY(inner.isOpen());
                QVERIFY(patients.update(insertPatient, {"2", "DEFAIT"}));
            } // undone alone
            {
                // Opened while outer is still open on the patients table, this transaction commits
                // its leave row on its own.
                Transaction other(leaves);
                QVERIFY(other.isOpen());
                QVERIFY(leaves.update(QStringLiteral("insert into fConge (Codepatient,dateEx) values(?,?)"),
                                      {"1", "01/02/2024"}));
                QVERIFY(other.commit());
            }
            QVERIFY(outer.commit());
        }
        {
            // Destroyed without commit, this transaction undoes the insert of code 3. Only code 1
            // is left, with one leave row, and no transaction remains open.
            Transaction abandoned(patients);
            QVERIFY(patients.update(insertPatient, {"3", "ABANDONNE"}));
        }
        QCOMPARE(patients.query(QStringLiteral("Select Codepatient,nom from fpatient order by Codepatient")),
                 Rows({{"1", "GARDE"}}));
        QCOMPARE(leaves.queryInteger(QStringLiteral("Select count(*) from fConge")), 1);
        QVERIFY(!patients.inTransaction());
        QVERIFY(m_env->messages().isEmpty());
    }

    // The upper end of a typed text's range: its last character moved on by one, none where that character
    // would be a surrogate or beyond the last code point.
    void aTypedTextsRangeEndsAfterItsLastCharacter_data() {
        // Worked examples of the rule above. In BRUN the N becomes O, giving BRUO. U+FFFF moves to
        // U+10000, which takes two UTF-16 units, so the result is longer than the prefix. U+D7FF
        // would move into the surrogates, so there is no upper end. An empty prefix also gives
        // none.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("upperEnd");
        QTest::newRow("capitals") << QStringLiteral("BRUN") << QStringLiteral("BRUO");
        QTest::newRow("accented last letter") << QStringLiteral("É") << QStringLiteral("Ê");
        QTest::newRow("last character of one unit") << QStringLiteral("A\uFFFF") << QString::fromUcs4(U"A\U00010000");
        QTest::newRow("next would be a surrogate") << QStringLiteral("A\uD7FF") << QString();
        QTest::newRow("beyond the first plane")
            << QString::fromUcs4(U"A\U0001F600") << QString::fromUcs4(U"A\U0001F601");
        QTest::newRow("last code point") << QString::fromUcs4(U"A\U0010FFFF") << QString();
        QTest::newRow("nothing typed") << QString() << QString();
    }
    // An empty result means the range has no upper bound.
    void aTypedTextsRangeEndsAfterItsLastCharacter() {
        QFETCH(QString, prefix);
        QFETCH(QString, upperEnd);
        QCOMPARE(nextPrefix(prefix), upperEnd);
    }

    // Orderings and comparisons as the files make them: texts byte by byte, codes and date numbers as
    // numbers, rows of equal keys in the order they were written, empty values first.
    void orderingsAreTheFilesOrderings_data() {
        // The table is carried as an int because it is stored as a test-data column. It is turned
        // back into a Db in the body.
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("expected"); // that column, row by row
        const int patients = int(Db::Dbpatient);
        const int prescriptions = int(Db::Dbord);
        const int payments = int(Db::DbReg);
        // Capitals sort before lower case. É begins with a byte above every ASCII byte in UTF-8,
        // so ÉLODIE comes last.
        QTest::newRow("names byte by byte")
            << patients << QStringLiteral("Select Codepatient,nom from fpatient order by nom,datenais,rowid")
            << QStringList() << 1 << QStringList{"BRUN", "BRUN", "Zoe", "brun", "ÉLODIE"};
        // The half-open range from BRUN up to BRUO, the upper end made by nextPrefix, takes both
        // BRUN rows but not brun.
        QTest::newRow("a name's range")
            << patients << QStringLiteral("Select Codepatient,nom from fpatient where nom>=? and nom<? order by nom")
            << QStringList{"BRUN", "BRUO"} << 1 << QStringList{"BRUN", "BRUN"};
        // The + keeps nom off the index without changing results. An empty lower bound admits
        // every name, and sexe F leaves Zoe and ÉLODIE in byte order.
        QTest::newRow("search kept off the index")
            << patients
            << QStringLiteral("Select * from fpatient where +nom>=? and sexe=? order by +nom,+datenais,rowid")
            << QStringList{"", "F"} << 1 << QStringList{"Zoe", "ÉLODIE"};
        // Ordered as text, the codes would run 10, 100, 1000, 2, 9. Numeric order gives 2, 9, 10,
        // 100, 1000.
        QTest::newRow("codes as numbers")
            << patients << QStringLiteral("Select nom,Codepatient from fpatient order by Codepatient") << QStringList()
            << 1 << QStringList{"2", "9", "10", "100", "1000"};
        QTest::newRow("largest code") << patients << QStringLiteral("Select max(codepatient) from fpatient")
                                      << QStringList() << 0 << QStringList{"1000"};
        // The bound "010" matches the patient stored with code 10, which is BRUN.
        QTest::newRow("code compared as a number")
            << patients << QStringLiteral("Select nom from fpatient where codepatient=?") << QStringList{"010"} << 0
            << QStringList{"BRUN"};
        // The line with an empty ordre casts to 0, so it comes before 1. As numbers, 10 follows 2.
        QTest::newRow("lines in their order, the empty order first")
            << prescriptions
            << QStringLiteral(
                   "Select * from fOrd where codepatient=? and dateEx=? order by cast(ordre as integer),rowid")
            << QStringList{"7", "01/02/2024"} << 4 << QStringList{"SANS ORDRE", "PREMIER", "DEUXIEME", "DIXIEME"};
        QTest::newRow("next line order") << prescriptions
                                         << QStringLiteral(
                                                "select max(cast(ordre as integer)) from fOrd where codepatient=?")
                                         << QStringList{"7"} << 0 << QStringList{"10"};
        // Both bounds take the day before and the given day. The three same-day payments follow in
        // insertion order C, A, B. The payment with no date is not returned.
        QTest::newRow("a day's lines as written")
            << payments
            << QStringLiteral("Select Codepatient,dateEx,datenum,des from fReg where datenum>=? and datenum<=? "
                              "order by datenum,rowid")
            << QStringList{"0", "1706745600"} << 3 << QStringList{"VEILLE", "C", "A", "B"};
        // Patient 7's only payment before the given day is dated 31/01/2024.
        QTest::newRow("latest earlier date")
            << payments
            << QStringLiteral("select dateEx from fReg where codepatient=? and datenum>=0 and datenum<? order by "
                              "datenum desc limit 1")
            << QStringList{"7", "1706745600"} << 0 << QStringList{"31/01/2024"};
    }
    // Every data row reads the same fixture: five patients, four prescription lines and five
    // payments, all written before the query.
    void orderingsAreTheFilesOrderings() {
        QFETCH(int, table);
        QFETCH(QString, sql);
        QFETCH(QStringList, values);
        QFETCH(int, column);
        QFETCH(QStringList, expected);
        const QString patient = QStringLiteral("insert into fpatient (Codepatient,nom,datenais,sexe) values(?,?,?,?)");
        for (const QStringList &row : QList<QStringList>{{"10", "BRUN", "02/02/1950", "M"},
                                                         {"9", "brun", "", "M"},
                                                         {"100", "ÉLODIE", "", "F"},
                                                         {"2", "Zoe", "", "F"},
                                                         {"1000", "BRUN", "01/01/1960", "M"}})
            QVERIFY(db(Db::Dbpatient).update(patient, row));
        const QString line =
            QStringLiteral("insert into fOrd (Codepatient,dateEx,datenum,ordre,pres) values(?,?,?,?,?)");
        for (const QStringList &row : QList<QStringList>{{"7", "01/02/2024", "1706745600", "10", "DIXIEME"},
                                                         {"7", "01/02/2024", "1706745600", "1", "PREMIER"},
                                                         {"7", "01/02/2024", "1706745600", "", "SANS ORDRE"},
                                                         {"7", "01/02/2024", "1706745600", "2", "DEUXIEME"}})
            QVERIFY(db(Db::Dbord).update(line, row));
        const QString payment = QStringLiteral("insert into fReg (Codepatient,dateEx,datenum,des) values(?,?,?,?)");
        for (const QStringList &row : QList<QStringList>{{"7", "01/02/2024", "1706745600", "C"},
                                                         {"3", "01/02/2024", "1706745600", "A"},
                                                         {"7", "31/01/2024", "1706659200", "VEILLE"},
                                                         {"5", "01/02/2024", "1706745600", "B"},
                                                         {"5", "", "", "SANS DATE"}})
            QVERIFY(db(Db::DbReg).update(payment, row));

        QStringList read;
        // Only the chosen column of each row is collected, so a row's expected list states one
        // column in result order.
        QVERIFY(db(Db(table)).forEachRow(sql, values, [&](const Row &row) { read << row.value(column); }));
        QCOMPARE(read, expected);
        QVERIFY(m_env->messages().isEmpty());
    }

    // Empty text bound to the code, date, date number and order columns must read back as empty
    // strings. The sixth column is never written and also reads empty.
    void emptyCodesDatesAndOrdersReadBackEmpty() {
        Connection &lines = db(Db::Dbanal);
        QVERIFY(
            lines.update(QStringLiteral("insert into fanal (Codepatient,dateEx,datenum,ordre,anal) values(?,?,?,?,?)"),
                         {"", "", "", "", "GLYCEMIE"}));
        const Rows rows = lines.query(QStringLiteral("Select * from fanal where anal=?"), {"GLYCEMIE"});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0], QStringList({"", "", "", "", "GLYCEMIE", ""}));
        // With the only order empty, the cast maximum is 0, so the next line order would start
        // from 1.
        QCOMPARE(lines.queryInteger(QStringLiteral("select max(cast(ordre as integer)) from fanal")), 0);
    }

    // The server's spelling of statements the program writes once.
    void statementsAreSpelledForTheServerInOnePlace_data() {
        // Each row pairs a statement written as for the files with the exact text serverStatement
        // must produce.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("server");
        // A select * is expanded to the table's columns. Without an order by, it gains order by
        // rowid nulls first, so rows come back in written order.
        QTest::newRow("every column, in written order")
            << "Select * from fRv where codepatient=? and dateEx=?"
            << "Select Codepatient,dateEx,datenum,heure,motif,obs from fRv where codepatient=$1 and dateEx=$2 order "
               "by rowid nulls first";
        // Each ascending key gains nulls first, and the integer cast is spelled bigint.
        QTest::newRow("ordered keys, nulls as in the files")
            << "Select * from fOrd where codepatient=? order by datenum,cast(ordre as integer),rowid"
            << "Select Codepatient,dateEx,datenum,ordre,pres,posol from fOrd where codepatient=$1 order by datenum "
               "nulls first,cast(ordre as bigint) nulls first,rowid nulls first";
        // A descending key gains nulls last, and the limit stays after the order.
        QTest::newRow("descending, then a limit")
            << "select dateEx from fOrd where codepatient=? and datenum>=0 and datenum<? order by datenum desc limit 1"
            << "select dateEx from fOrd where codepatient=$1 and datenum>=0 and datenum<$2 order by datenum desc "
               "nulls last limit 1";
        // The + prefixes are dropped on the server, both in the where clause and in the order by.
        QTest::newRow("a column kept off the index")
            << "Select Codepatient from fpatient where +nom>=? order by +nom,+datenais,rowid"
            << "Select Codepatient from fpatient where nom>=$1 order by nom nulls first,datenais nulls first,rowid "
               "nulls first";
        // Aggregates and distinct selects get no added order.
        QTest::newRow("aggregates and sets keep their rows")
            << "Select count(*) from fReg where datenum>=? and datenum<=?"
            << "Select count(*) from fReg where datenum>=$1 and datenum<=$2";
        QTest::newRow("distinct") << "Select distinct Codepatient from fReg"
                                  << "Select distinct Codepatient from fReg";
        // The question marks become $1 and $2 in order, but the one inside quotes is a written
        // value and stays as it is.
        QTest::newRow("a written value and a quoted question mark")
            << "insert into fexamen (Codepatient,dateEx,diag5) values(?,?,'?')"
            << "insert into fexamen (Codepatient,dateEx,diag5) values($1,$2,'?')";
    }
    void statementsAreSpelledForTheServerInOnePlace() {
        QFETCH(QString, sql);
        QFETCH(QString, server);
        QCOMPARE(serverStatement(sql), server);
    }

private:
    // Owned by the test and null between cleanup and the next init. Every slot reaches the store
    // through it.
    std::unique_ptr<TestEnvironment> m_env;
};

// QTEST_MAIN supplies main: it creates the Qt application and runs every slot of TestStore.
QTEST_MAIN(TestStore)
#include "TestStore.moc"
