#include "app/MainWindow.h"
#include "app/PracticeWindow.h"
#include "print/PracticeSettings.h"
#include "support/SmallDisk.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(PracticeDetails)

namespace {

const PracticeDetails Lilas{"Cabinet Médical des Lilas", "Pédiatrie",
                            "3, allée de l'Orangerie",   "44000 Nantes",
                            "Tél. : 02 40 11 22 33",     "Consultations sur rendez-vous"};

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Types a text key by key, accented letters included.
void typeText(QWidget *widget, const QString &text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPracticeSettings : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_env = std::make_unique<TestEnvironment>();
        m_path = QDir(m_env->dataFolder()).filePath(QString::fromLatin1(PracticeSettings::FileName));
    }
    void cleanup() { m_env.reset(); }

    void detailsRoundTripThroughTheFile_data() {
        QTest::addColumn<PracticeDetails>("details");
        QTest::newRow("accents and apostrophes") << Lilas;
        PracticeDetails emptyLines = Lilas;
        emptyLines.addressLine2.clear();
        emptyLines.freeLine.clear();
        QTest::newRow("empty lines stay empty") << emptyLines;
        QTest::newRow("quotes, backslash and braces")
            << PracticeDetails{"Dr \"Jo\" O'Neil", "C:\\cabinet {1}", "", "", "", "  espaces  "};
    }
    void detailsRoundTripThroughTheFile() {
        QFETCH(PracticeDetails, details);
        QVERIFY(PracticeSettings::write(m_path, details));
        PracticeDetails read = samplePracticeDetails();
        QCOMPARE(PracticeSettings::read(m_path, read), PracticeSettings::ReadResult::Read);
        QCOMPARE(read, details);
        // Patient practice data is kept from the other accounts of the computer.
        QCOMPARE(QFile::permissions(m_path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadOwner |
                                                QFile::WriteOwner | QFile::ExeOwner),
                 QFileDevice::Permissions());
        QVERIFY(QFile::permissions(m_path) & QFile::ReadOwner);
    }

    void startUpReadsTheFileOrFallsBackToTheSample_data() {
        QTest::addColumn<QByteArray>("content"); // "missing": no file at all
        QTest::addColumn<bool>("sample");
        QTest::addColumn<bool>("reported");
        QTest::newRow("no file") << QByteArray("missing") << true << false;
        QTest::newRow("an empty file from a write cut short") << QByteArray("") << true << false;
        QTest::newRow("the practice's own file")
            << QByteArray(R"({"medecin": "Docteur Ana RUIZ", "specialite": "Cardiologie"})") << false << false;
        QTest::newRow("damaged text") << QByteArray("{\"medecin\": \"Docteur") << true << true;
        QTest::newRow("not our file") << QByteArray("[1, 2, 3]") << true << true;
        QTest::newRow("a detail that is not text") << QByteArray(R"({"medecin": 12})") << true << true;
    }
    void startUpReadsTheFileOrFallsBackToTheSample() {
        QFETCH(QByteArray, content);
        QFETCH(bool, sample);
        QFETCH(bool, reported);
        if (content != "missing")
            writeFile(m_path, content);
        setPracticeDetails(Lilas);
        const QString notice = PracticeSettings::load(m_env->dataFolder());
        if (sample) {
            QCOMPARE(practiceDetails(), samplePracticeDetails());
        } else {
            QCOMPARE(practiceDetails().doctor, QStringLiteral("Docteur Ana RUIZ"));
            QCOMPARE(practiceDetails().addressLine1, QString());
        }
        QCOMPARE(!notice.isEmpty(), reported);
        // Reading never changes the file: a damaged one is still there to be looked at.
        if (content != "missing")
            QCOMPARE(readFile(m_path), content);
        else
            QVERIFY(!QFile::exists(m_path));
    }

    // A settings file that cannot be written is reported; the printed details stay as they were.
    void aFailedSaveIsReportedAndChangesNothing_data() {
        QTest::addColumn<bool>("folderInPlaceOfTheFile");
        QTest::newRow("the data folder has gone") << false;
        QTest::newRow("a folder in place of the file") << true;
    }
    void aFailedSaveIsReportedAndChangesNothing() {
        QFETCH(bool, folderInPlaceOfTheFile);
        QString dataFolder = m_env->dataFolder() + QStringLiteral("/gone");
        if (folderInPlaceOfTheFile) {
            dataFolder = m_env->dataFolder();
            QVERIFY(QDir().mkdir(m_path));
        }
        QCOMPARE(!PracticeSettings::load(dataFolder).isEmpty(), folderInPlaceOfTheFile);
        QString error;
        QVERIFY(!PracticeSettings::save(Lilas, &error));
        // The sentence, then the cause.
        const QStringList lines = error.split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("Les paramètres du cabinet n'ont pas pu être enregistrés."));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(practiceDetails(), samplePracticeDetails());
        QCOMPARE(QFileInfo(m_path).isDir(), folderInPlaceOfTheFile);
    }

    // On a disk that is full, the save is refused with its cause and the details on the disk stay whole.
    void aSaveOnAFullDiskKeepsThePreviousDetails() {
        SmallDisk disk(64 * 1024);
        if (!disk.isMounted())
            QSKIP("mounting a small disk needs the administrator's rights");
        const QString path = QDir(disk.path()).filePath(QString::fromLatin1(PracticeSettings::FileName));
        QVERIFY(PracticeSettings::write(path, Lilas));
        const QByteArray before = readFile(path);
        {
            QFile filler(QDir(disk.path()).filePath("plein"));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(QByteArray(4096, 'x')) == 4096) {
            }
            while (filler.write("x", 1) == 1) {
            }
        }
        QVERIFY(PracticeSettings::load(disk.path()).isEmpty());
        PracticeDetails other = Lilas;
        other.doctor = QStringLiteral("Dr Marie Durand, ") + QString(2000, u'x');
        QString error;
        QVERIFY(!PracticeSettings::save(other, &error));
        const QStringList lines = error.split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("Les paramètres du cabinet n'ont pas pu être enregistrés."));
        QVERIFY2(lines.value(1).startsWith("Le disque est plein.") ||
                     lines.value(1).startsWith("Le fichier n'a pas pu être écrit sur le disque"),
                 qPrintable(lines.value(1)));
        QCOMPARE(readFile(path), before);
        QCOMPARE(practiceDetails(), Lilas);
    }

    // Enter goes down the fields and saves from the last one.
    void theWindowShowsTheCurrentDetailsAndEnterMovesDown() {
        QVERIFY(PracticeSettings::load(m_env->dataFolder()).isEmpty());
        setPracticeDetails(Lilas);
        PracticeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Paramètres du cabinet"));
        QCOMPARE(window.typedDetails(), Lilas);
        const QStringList order{"doctor", "speciality", "addressLine1", "addressLine2", "telephone", "freeLine"};
        for (const QString &name : order) {
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), name);
            QVERIFY(!window.isClosing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QVERIFY(window.isClosing());
        PracticeDetails read;
        QCOMPARE(PracticeSettings::read(m_path, read), PracticeSettings::ReadResult::Read);
        QCOMPARE(read, Lilas);
    }

    // Typing a name redraws the preview; F5 saves, the details print at once and the file carries them.
    void typingUpdatesThePreviewAndF5Saves() {
        QVERIFY(PracticeSettings::load(m_env->dataFolder()).isEmpty());
        PracticeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QImage before = window.preview();
        QVERIFY(!before.isNull());
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("doctor"));
        name->clear();
        typeText(name, QStringLiteral("Cabinet Médical des Lilas"));
        QVERIFY(window.preview() != before);
        QCOMPARE(practiceDetails(), samplePracticeDetails()); // nothing saved while typing

        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(window.isClosing());
        QCOMPARE(practiceDetails().doctor, QStringLiteral("Cabinet Médical des Lilas"));
        PracticeDetails read;
        QCOMPARE(PracticeSettings::read(m_path, read), PracticeSettings::ReadResult::Read);
        QCOMPARE(read.doctor, QStringLiteral("Cabinet Médical des Lilas"));
        QVERIFY(m_env->messages().isEmpty());
    }

    void escapeClosesWithoutSaving() {
        QVERIFY(PracticeSettings::load(m_env->dataFolder()).isEmpty());
        PracticeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("doctor"));
        QTest::keyClicks(name, QStringLiteral(" bis"));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isClosing());
        QCOMPARE(practiceDetails(), samplePracticeDetails());
        QVERIFY(!QFile::exists(m_path));
    }

    // The toolbar's "Paramètres" button opens the window.
    void theParametersButtonOpensTheWindow() {
        MainWindow main;
        QString opened;
        QTimer::singleShot(0, [&opened] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<PracticeWindow *>(widget)) {
                    opened = window->windowTitle();
                    window->closeWindow();
                }
        });
        main.dispatch(116);
        QCOMPARE(opened, QStringLiteral("Paramètres du cabinet"));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    QString m_path;
};

QTEST_MAIN(TestPracticeSettings)
#include "TestPracticeSettings.moc"
