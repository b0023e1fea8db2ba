/*
 * Drives the record window of a ClinicalProgram the way a user does: a click on a section button,
 * Alt with a top-row key, Enter on a focused button, or F7. Each check names the modal window the
 * gesture opens by its title. The window runs its own loop, so each check queues a zero-delay
 * timer before the gesture; the timer fires inside that loop, reads the active modal widget and
 * closes it, and then the gesture returns. A new ClinicalProgram is built before every test
 * function and destroyed after it.
 */
#include "ClinicalTestHelpers.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

class TestSectionWindowsOpen : public QObject {
    Q_OBJECT

private slots:
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    // The section button opens its window on the current patient; the window is closed as soon as
    // its own loop runs, and the record's list is then current.
    void eachClinicalSectionButtonOpensItsWindow_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("title");
        QTest::newRow("examination") << int(Section::Examination) << "EXAMEN ET DIAGNOSTIC";
        QTest::newRow("prescription") << int(Section::Prescription) << "ORDONNANCE";
        QTest::newRow("analyses") << int(Section::Analyses) << "ANALYSES MEDICALES";
        QTest::newRow("radiology") << int(Section::Radiology) << "RADIOLOGIE / ECHOGRAPHIE";
        QTest::newRow("payments") << int(Section::Payments) << "REGLEMENTS ET SOLDES";
    }
    void eachClinicalSectionButtonOpensItsWindow() {
        QFETCH(int, section);
        QFETCH(QString, title);
        // Each of the five files gets one row for patient 7, so whichever window opens, its list
        // on the record should hold exactly one row once the window closes.
        storeRow(Db::Dbexamen, {"7", "15/03/2024", "1710460800", "TOUX", "", "", "", ""});
        storeRow(Db::Dbord, {"7", "15/03/2024", "1710460800", "1", "DOLIPRANE", "1 CP"});
        storeRow(Db::Dbanal, {"7", "15/03/2024", "1710460800", "1", "NFS", ""});
        storeRow(Db::Dbradio, {"7", "15/03/2024", "1710460800", "1", "ECHO", ""});
        storeRow(Db::DbReg, {"7", "15/03/2024", "1710460800", "CONSULTATION", "100", "100"});
        QString opened;
        Qt::WindowFlags flags;
        QRect inner;
        // The flags and the geometry are read before close(), while the window is still the active
        // modal widget.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                opened = window->windowTitle();
                flags = window->windowFlags();
                inner = window->geometry();
                window->close();
            }
        });
        // Buttons are found by the objectName sectionButton followed by the section's number, the
        // name the other tests look up too.
        m_program->record.findChild<QToolButton *>(QStringLiteral("sectionButton%1").arg(section))->click();
        QCOMPARE(opened, title);
        // A system menu and a sizeable border, no minimise or maximise box; the inner area centred.
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The centre of the inner rectangle must equal the centre of the primary screen's
        // available area. For an area 1366 wide and 728 high at (0, 0), both centres would be
        // (683, 364).
        QCOMPARE(inner.topLeft() + QPoint(inner.width(), inner.height()) / 2,
                 available.topLeft() + QPoint(available.width(), available.height()) / 2);
        QCOMPARE(m_program->record.sectionList(Section(section))->rowCount(), 1);
    }

    // Each section opens from the keyboard with Alt and a key of the top row, in the grid's order, and
    // its button's tooltip says which; F7 opens the patient window.
    void eachSectionKeyOpensItsWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("keyText");
        // The keys follow the top row from 1 to =, and each one names the section at that place in
        // the grid.
        const QList<std::tuple<Qt::Key, Section, const char *>> keys{
            {Qt::Key_1, Section::Examination, "EXAMEN ET DIAGNOSTIC"},
            {Qt::Key_2, Section::Prescription, "ORDONNANCE"},
            {Qt::Key_3, Section::Analyses, "ANALYSES MEDICALES"},
            {Qt::Key_4, Section::Radiology, "RADIOLOGIE / ECHOGRAPHIE"},
            {Qt::Key_5, Section::SickLeave, "CONGE DE MALADIE"},
            {Qt::Key_6, Section::Appointments, "RENDEZ-VOUS"},
            {Qt::Key_7, Section::Certificate, "CERTIFICAT MEDICAL"},
            {Qt::Key_8, Section::Letters, "LETTRE DE RECOMMANDATION"},
            {Qt::Key_9, Section::Payments, "REGLEMENTS ET SOLDES"},
            {Qt::Key_0, Section::MedicalHistory, "ANTECEDENTS MEDICAUX"},
            {Qt::Key_Minus, Section::SurgicalHistory, "ANTECEDENTS CHIRURGICAUX"},
            {Qt::Key_Equal, Section::FamilyHistory, "ANTECEDENTS FAMILIAUX"},
        };
        for (const auto &[key, section, title] : keys) {
            // QKeySequence gives the key's text, such as 1 or -, so the expected tooltip ends with
            // (Alt+1) or (Alt+-).
            const QString keyText = QStringLiteral("Alt+") + QKeySequence(key).toString();
            QTest::addRow("%s opens %s", qPrintable(keyText), title)
                << int(key) << int(section) << QString::fromUtf8(title) << keyText;
        }
        // The same keys of a French keyboard give other characters.
        QTest::newRow("Alt+é (French 2) opens ORDONNANCE")
            << int(Qt::Key_Eacute) << int(Section::Prescription) << "ORDONNANCE"
            << "Alt+2";
        QTest::newRow("Alt+à (French 0) opens ANTECEDENTS MEDICAUX")
            << int(Qt::Key_Agrave) << int(Section::MedicalHistory) << "ANTECEDENTS MEDICAUX"
            << "Alt+0";
        QTest::newRow("Alt+) (French -) opens ANTECEDENTS CHIRURGICAUX")
            << int(Qt::Key_ParenRight) << int(Section::SurgicalHistory) << "ANTECEDENTS CHIRURGICAUX"
            << "Alt+-";
    }
    void eachSectionKeyOpensItsWindow() {
        QFETCH(int, key);
        QFETCH(int, section);
        QFETCH(QString, title);
        QFETCH(QString, keyText);
        // The record must be shown and active before the key press, so that the shortcut reaches
        // it.
        QVERIFY(showActive(m_program->record));
        const QString opened =
            windowOpenedBy([&] { QTest::keyClick(&m_program->record, Qt::Key(key), Qt::AltModifier); });
        QCOMPARE(opened, title);
        const auto *button = m_program->record.findChild<QToolButton *>(QStringLiteral("sectionButton%1").arg(section));
        // Even for the French rows, the tooltip ends with the top-row key as 2, 0 or -. The
        // accessible name repeats the whole tooltip.
        QVERIFY2(button->toolTip().endsWith(QStringLiteral("(%1)").arg(keyText)), qPrintable(button->toolTip()));
        QCOMPARE(button->accessibleName(), button->toolTip());
    }

    // Tab reaches the section buttons; Enter presses the one the keyboard stands on.
    void enterPressesTheFocusedSectionButton() {
        QVERIFY(showActive(m_program->record));
        // sectionButton4 is the button whose window is titled CONGE DE MALADIE.
        auto *button = m_program->record.findChild<QToolButton *>(QStringLiteral("sectionButton4"));
        // With TabFocus the button is reached by Tab and not by a click; Return then presses it.
        QCOMPARE(button->focusPolicy(), Qt::TabFocus);
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(windowOpenedBy([&] { QTest::keyClick(button, Qt::Key_Return); }), QStringLiteral("CONGE DE MALADIE"));
    }

    void f7OpensThePatientWindow() {
        QVERIFY(showActive(m_program->record));
        // F7 takes no modifier.
        QCOMPARE(windowOpenedBy([&] { QTest::keyClick(&m_program->record, Qt::Key_F7); }),
                 QStringLiteral("Table des patients"));
    }

private:
    // The title of the window a gesture opens, closed as soon as its own loop runs.
    QString windowOpenedBy(const std::function<void()> &gesture) {
        QString opened;
        // The timer must be queued before the gesture, because the gesture blocks in the opened
        // window's loop until the timer closes it. If nothing modal is active when the timer
        // fires, the result stays empty and the caller's comparison fails.
        QTimer::singleShot(0, this, [&opened] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                opened = window->windowTitle();
                window->close();
            }
        });
        gesture();
        return opened;
    }

    std::unique_ptr<ClinicalProgram> m_program;
};

QTEST_MAIN(TestSectionWindowsOpen)
#include "TestSectionWindowsOpen.moc"
