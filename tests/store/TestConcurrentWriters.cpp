#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Two or three programs writing one data folder at once, each in its own process, the folder lock
// bypassed; in the run on the test server, two or three workstations writing one database. The patient
// code is read and used inside one write, so no two patients share a code and no reported save is lost.
class TestConcurrentWriters : public QObject {
    Q_OBJECT

private slots:
    void init() { SKIP_WITHOUT_TEST_SERVER(); }

    void writersNeverShareACodeAndLoseNoSave_data() {
        QTest::addColumn<int>("writerCount");
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    void writersNeverShareACodeAndLoseNoSave() {
        QFETCH(int, writerCount);
        const QString writer = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("store-writer"));
        QVERIFY2(QFile::exists(writer), qPrintable(writer));
        QTemporaryDir folder;
        const int patients = 100;

        // Where they write: the working folder, or a fresh database of the test server.
        std::unique_ptr<TestDatabase> database;
        QStringList place{folder.path()};
        QStringList verifyPlace{"--verify", folder.path()};
        if (TestServer::requested()) {
            database = std::make_unique<TestDatabase>(*TestServer::address());
            QVERIFY(database->made());
            const ServerAddress address = database->address();
            const QString settings = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                         .arg(address.host)
                                         .arg(address.port)
                                         .arg(address.database, address.user);
            place = QStringList{"--server", settings};
            verifyPlace = QStringList{"--verify-server", settings};
        }

        // The files (or tables) are made first, as the program's first start makes them.
        QCOMPARE(QProcess::execute(writer, place + QStringList{"0", "init"}), 0);
        QList<QProcess *> writers;
        QStringList logs;
        for (int w = 0; w < writerCount; ++w) {
            const QString tag(QChar(u'A' + w));
            auto *process = new QProcess(this);
            logs << folder.filePath(QStringLiteral("log-%1.txt").arg(tag));
            process->setStandardOutputFile(logs.last());
            QStringList arguments = place + QStringList{QString::number(patients), tag};
            if (!database)
                arguments << "--no-lock";
            process->start(writer, arguments);
            writers << process;
        }
        for (QProcess *process : writers) {
            QVERIFY(process->waitForFinished(180000));
            QCOMPARE(process->exitCode(), 0);
        }

        QSet<QString> codes;
        int saved = 0;
        for (const QString &log : logs) {
            QFile file(log);
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split('\t');
                if (fields.value(0) == "P") {
                    ++saved;
                    codes.insert(QString::fromUtf8(fields.value(1)));
                }
            }
        }
        QCOMPARE(saved, writerCount * patients);
        QCOMPARE(codes.size(), writerCount * patients);

        QProcess verification;
        verification.start(writer, verifyPlace + logs);
        QVERIFY(verification.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(verification.readAllStandardOutput()).trimmed(),
                 QStringLiteral("saves %1 missing 0 damaged 0").arg(2 * writerCount * patients));
    }
};

QTEST_GUILESS_MAIN(TestConcurrentWriters)
#include "TestConcurrentWriters.moc"
