#include "store/ServerChoice.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(ServerChoice::Choice)
Q_DECLARE_METATYPE(ServerAddress)

namespace {

using ServerChoice::Place;

ServerChoice::Choice onServer(const QString &password) {
    return {Place::PracticeServer,
            {QStringLiteral("cabinet-serveur.local"), 5433, QStringLiteral("vireska"), QStringLiteral("accueil"),
             password}};
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ownerOnly(const QString &path) {
    const QFileDevice::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFile::exists(path) && !(QFile::permissions(path) & others);
}

} // namespace

class TestServerPlace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QFile::remove(ServerChoice::keyPath());
    }

    void choiceRoundTripsThroughTheFile_data() {
        QTest::addColumn<ServerChoice::Choice>("choice");
        QTest::newRow("this computer") << ServerChoice::Choice{};
        QTest::newRow("server with a password") << onServer(QStringLiteral("s3cret-Très-Long"));
        QTest::newRow("server without a password") << onServer({});
        QTest::newRow("password of quotes, braces and accents") << onServer(QStringLiteral("\"}{\\ é µ ' \n ;"));
    }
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
        const qsizetype at = text.indexOf("\"motDePasse\": \"") + 16;
        text[at] = text[at] == 'A' ? 'B' : 'A';
        writeFile(path, text);
        const ServerChoice::ReadOutcome read = ServerChoice::read(m_folder->path());
        QCOMPARE(read.choice.address.password, QString());
        QVERIFY(!read.notice.isEmpty());
    }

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
        QCOMPARE(ServerChoice::write(m_folder->path(), {Place::PracticeServer, address}), refusal);
        QVERIFY(!QFile::exists(ServerChoice::filePath(m_folder->path())));
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

QTEST_GUILESS_MAIN(TestServerPlace)
#include "TestServerPlace.moc"
