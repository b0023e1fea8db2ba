// The installation medium as a computer without Qt sees it: the medium is gathered from this build with
// tools/make-medium.sh, then its programs are started in a private mount namespace where the system's Qt
// libraries, plugins and texts, and the fonts the medium carries, are hidden.

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QString SourceDir = QStringLiteral(VIRESKA_SOURCE_DIR);
const QString BuildDir = QStringLiteral(VIRESKA_BUILD_DIR);

QString output(QProcess &process) {
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

} // namespace

class TestMedium : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // As root a mount namespace of its own; elsewhere one inside a user namespace.
        m_unshare = geteuid() == 0 ? QStringList{"-m"} : QStringList{"-r", "-m"};
        QProcess probe;
        probe.start("unshare", m_unshare + QStringList{"true"});
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            QSKIP("this machine refuses a private mount namespace (unshare -m): the medium's programs cannot be "
                  "started with the system's Qt hidden here");

        QVERIFY(m_root.isValid());
        // An earlier medium in the folder: nothing of it may stay, above all not its path record.
        m_medium = m_root.filePath("medium");
        QVERIFY(QDir().mkpath(m_medium + "/DataFile/lib"));
        for (const QString &stale : QStringList{"setup", "PathFile.txt", "DataFile/lib/libAncienne.so.1"})
            QVERIFY(QFile(m_medium + "/" + stale).open(QIODevice::WriteOnly));
        QProcess gather;
        gather.start("bash", {SourceDir + "/tools/make-medium.sh", "--from-build", BuildDir, m_medium});
        QVERIFY(gather.waitForFinished(120000));
        QVERIFY2(gather.exitStatus() == QProcess::NormalExit && gather.exitCode() == 0, qPrintable(output(gather)));
        QVERIFY(!QFile::exists(m_medium + "/PathFile.txt"));
        QVERIFY(!QFile::exists(m_medium + "/DataFile/lib/libAncienne.so.1"));
    }

    void folderThatIsNotAMediumIsNotEmptied() {
        const QString folder = m_root.filePath("documents");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile(folder + "/lettre.odt").open(QIODevice::WriteOnly));
        QProcess gather;
        gather.start("bash", {SourceDir + "/tools/make-medium.sh", "--from-build", BuildDir, folder});
        QVERIFY(gather.waitForFinished(120000));
        QCOMPARE(gather.exitCode(), 1);
        QVERIFY2(output(gather).contains("is not an installation medium"), qPrintable(output(gather)));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"lettre.odt"});
    }

    void programsRunWithoutTheSystemsQt_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("runs");
        QTest::newRow("setup finds everything it checks on the medium") << "setup" << QStringList{"--check"} << true;
        QTest::newRow("Vireska starts and opens its data folder") << "DataFile/Vireska" << QStringList() << true;
        // Shows that the system's Qt really is out of reach.
        QTest::newRow("the build's own setup, made for the system's Qt, does not load")
            << BuildDir + "/src/installer/setup" << QStringList{"--check"} << false;
    }
    void programsRunWithoutTheSystemsQt() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, runs);
        const QString work = m_root.filePath("work-" + QString::number(m_run++));
        QVERIFY(QDir().mkpath(work + "/home"));
        QProcess process;
        process.setWorkingDirectory(work);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", work + "/home");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        const QString path = QDir::isAbsolutePath(program) ? program : m_medium + "/" + program;
        process.start("unshare",
                      m_unshare +
                          QStringList{"bash", SourceDir + "/tests/installer/without-system-qt.sh", m_medium, path} +
                          arguments);
        QVERIFY(process.waitForStarted());

        if (!arguments.isEmpty()) {
            QVERIFY(process.waitForFinished(60000));
            const QString said = output(process);
            if (runs) {
                QVERIFY2(process.exitCode() == 0, qPrintable(said));
                QVERIFY2(!said.contains("MANQUE"), qPrintable(said));
            } else {
                QCOMPARE(process.exitCode(), 127);
                QVERIFY2(said.contains("error while loading shared libraries"), qPrintable(said));
            }
            return;
        }

        // The program has started when it holds its data folder with every file made; it is then ended.
        const QDir data(work + "/data");
        bool started = false;
        const QDeadlineTimer givenUp(120000); // a program that never gets there fails, it does not hang the suite
        while (!started && !givenUp.hasExpired() && !process.waitForFinished(200))
            started =
                QFile::exists(data.filePath("Vireska.lock")) && data.entryList({"*.db"}, QDir::Files).size() == 23;
        const bool stillRunning = process.state() == QProcess::Running;
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        QVERIFY2(started && stillRunning, qPrintable(output(process)));
    }

private:
    QTemporaryDir m_root;
    QString m_medium;
    QStringList m_unshare;
    int m_run = 0;
};

QTEST_MAIN(TestMedium)
#include "TestMedium.moc"
