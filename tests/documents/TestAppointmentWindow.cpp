/*
 * Drives AppointmentWindow as a user would, through a ClinicalProgram that init makes and cleanup
 * drops. The tests check its layout, what reaches the fRv appointment table, the window's list and
 * the record's Appointments section, and which messages the program environment shows. The
 * namespace helpers read stored rows back in date-number order and find the window's fields by
 * object name. Saves are started by Enter, F5, the validate button or save(). A question is
 * answered by the reply queued beforehand on the environment's messages.
 */
#include "WindowChecks.h"
#include "documents/AppointmentWindow.h"
#include "print/ScreenFonts.h"
#include "record/ClinicalTestHelpers.h"
#include "support/DateFieldGestures.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The date the date field shows when the window opens, and the one it goes back to after each
// save.
const QString Today = QStringLiteral("15/03/2024");
// The refusal text for a bad date, compared word for word.
const QString WrongDate = QStringLiteral("La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)");

// date, date number, hour, reason, observations of every stored appointment.
Rows storedAppointments() {
    // Rows come back sorted by date number, so comparisons do not depend on the order of the
    // inserts.
    return storedRows(Db::Dbrv, QStringLiteral("select dateEx,datenum,heure,motif,obs from fRv order by datenum"));
}

void storeAppointment(const QString &date, const QString &number, const QString &hour, const QString &reason,
                      const QString &observations) {
    // Patient code 7 is the patient the window works for. Rows under another code, as in
    // aTakenSlotAsksBeforeBooking, belong to another patient.
    storeRow(Db::Dbrv, {"7", date, number, hour, reason, observations});
}

QLineEdit *field(QWidget &window, const QString &name) {
    // Returns null when no QLineEdit has that object name, so a renamed field makes a test crash
    // on use instead of failing a comparison.
    return window.findChild<QLineEdit *>(name);
}

DateField *dateField(QWidget &window) {
    return window.findChild<DateField *>("dateField");
}

// The date, hour, reason and observations as they stand.
QStringList fieldTexts(QWidget &window) {
    return {dateField(window)->text(), field(window, "hourField")->text(), field(window, "reasonField")->text(),
            field(window, "observationsField")->text()};
}

} // namespace

class TestAppointmentWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    void showsItsWidgetsAtTheirPlaces() {
        AppointmentWindow window(m_program->record);
        QCOMPARE(window.windowTitle(), QStringLiteral("RENDEZ-VOUS"));
        QCOMPARE(window.size(), QSize(700, 500));
        const QHash<QString, QLabel *> labels = labelsOf(window);
        QCOMPARE(labels.value("heading")->text(), QStringLiteral("RENDEZ-VOUS"));
        QCOMPARE(labels.value("heading")->geometry(), QRect(220, 23, 200, 20));
        QCOMPARE(labels.value("heading")->font(), screenFont(ScreenFont::Trebuchet11Bold));
        QCOMPARE(labels.value("DATE RV:")->geometry(), QRect(20, 53, 60, 20));
        QCOMPARE(labels.value("MOTIF DU RV:")->geometry(), QRect(180, 53, 100, 20));
        QCOMPARE(labels.value("HEURE:")->geometry(), QRect(20, 78, 60, 20));
        QCOMPARE(labels.value("OBSERVATIONS:")->geometry(), QRect(180, 78, 100, 20));
        QCOMPARE(dateField(window)->geometry(), QRect(80, 53, 80, 20));
        QVERIFY(dateField(window)->calendar());
        QCOMPARE(dateField(window)->text(), Today);
        QCOMPARE(field(window, "reasonField")->geometry(), QRect(290, 53, 250, 20));
        QCOMPARE(field(window, "hourField")->geometry(), QRect(80, 78, 70, 20));
        QCOMPARE(field(window, "observationsField")->geometry(), QRect(290, 78, 250, 20));
        QCOMPARE(framesOf(window), QList<QRect>{QRect(10, 10, 550, 110)});
        checkButtons(window, {{"quitButton", {10, 128, 120, 30}, "(#ESC) Quitter"},
                              {"deleteButton", {200, 128, 180, 30}, "(#ALT+SUP) Supprimer le RV"},
                              {"validateButton", {450, 128, 110, 30}, "(#F5) Valider"},
                              {"printButton", {260, 323, 120, 30}, "(#F4) Imprimer"}});
        const ReportList *list = window.findChild<ReportList *>("appointmentList");
        QCOMPARE(list->geometry(), QRect(10, 163, 550, 150));
        checkColumns(list, {{"Date RV", 90}, {"HEURE", 60}, {"MOTIF", 200}, {"COMPTE RENDU DU MEDECIN", 350}});
        // The list's colours come from its palette: Base fills the rows and Text writes them.
        QCOMPARE(list->palette().color(QPalette::Base), QColor(234, 174, 87));
        QCOMPARE(list->palette().color(QPalette::Text), QColor(90, 14, 66));
    }

    // Enter goes date, reason, hour, observations and saves; the second save on the date changes the
    // first appointment and keeps its date number.
    void twoSavesOnADateLeaveOneAppointmentWithTheSecondHour() {
        // The date number is the count of seconds from 1 January 1970 to midnight UTC of the date.
        // 15/03/2024 is 19797 days on, and 19797 × 86400 = 1710460800.
        storeAppointment(Today, "1710460800", "9H", "ANCIEN", "");
        AppointmentWindow window(m_program->record);
        QVERIFY(showActive(window));
        // The date field holds the focus once the window is shown, so the first Enter there starts
        // the round date, reason, hour, observations.
        QCOMPARE(QApplication::focusWidget(), dateField(window));
        // There are two rounds on the same date. The first changes the stored ANCIEN appointment
        // and the second changes it again, so one row is left.
        for (const QString hour : {"10h30", "11h"}) {
            // Each round starts from the date field, where Enter moves on to the reason.
            dateField(window)->setFocus();
            QTest::keyClick(dateField(window), Qt::Key_Return);
            const QStringList typed{"controle", hour, "a jeun"};
            for (const QString &text : typed) {
                // Text goes to whatever widget holds the focus, so this also checks the Enter
                // order reason, hour, observations. The Enter on observations saves.
                typeText(QApplication::focusWidget(), text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            // After each save the three fields are empty and the date stays on Today.
            QCOMPARE(fieldTexts(window), QStringList({Today, "", "", ""}));
        }
        QVERIFY(m_program->environment.messages().isEmpty());
        // Saved texts are upper-cased: 11h becomes 11H, controle becomes CONTROLE and a jeun
        // becomes A JEUN. The first row's date number 1710460800 is kept.
        QCOMPARE(storedAppointments(), Rows({{Today, "1710460800", "11H", "CONTROLE", "A JEUN"}}));
        const QList<QStringList> listed{{Today, "11H", "CONTROLE", "A JEUN"}};
        QCOMPARE(listRows(window.findChild<ReportList *>("appointmentList")), listed);
        // The save refreshes the record's section list as well, not only the window's own list.
        QCOMPARE(listRows(m_program->record.sectionList(Section::Appointments)), listed);
    }

    void anUpdateKeepsTheStoredDateNumber() {
        // A date number of 42 does not match the date. It comes back unchanged, which shows that
        // an update writes the edited fields and leaves the stored date number as it was.
        storeAppointment(Today, "42", "", "ANCIEN", "");
        AppointmentWindow window(m_program->record);
        field(window, "reasonField")->setText("NOUVEAU");
        // save() is called on a window that was never shown, so no focus or key handling is
        // involved.
        window.save();
        QCOMPARE(storedAppointments(), Rows({{Today, "42", "", "NOUVEAU", ""}}));
    }

    // Appointments may be booked in a later year; the calendar offers no date without a date number.
    void aDateOfALaterYearIsBooked() {
        AppointmentWindow window(m_program->record);
        QVERIFY(showActive(window));
        QCalendarWidget *calendar = dateField(window)->calendar();
        // The calendar's range is the one where a date number fits. 19/01/2038 needs 2147472000
        // seconds, which is just under 2147483647 (2^31 − 1).
        QCOMPARE(calendar->minimumDate(), QDate(1970, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2038, 1, 19));
        pickInCalendar(dateField(window), QDate(2025, 1, 15));
        QCOMPARE(dateField(window)->text(), QStringLiteral("15/01/2025"));
        field(window, "reasonField")->setText("BILAN ANNUEL");
        // F5 on the window saves the same way the validate button does.
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(m_program->environment.messages().isEmpty());
        // 15/01/2025 is 20103 days after 1 January 1970, and 20103 × 86400 = 1736899200.
        QCOMPARE(storedAppointments(), Rows({{"15/01/2025", "1736899200", "", "BILAN ANNUEL", ""}}));
        QCOMPARE(listRows(m_program->record.sectionList(Section::Appointments)),
                 QList<QStringList>({{"15/01/2025", "", "BILAN ANNUEL", ""}}));
        // After the save the date stays the one chosen in the calendar.
        QCOMPARE(dateField(window)->text(), QStringLiteral("15/01/2025"));
    }

    // A date typed in one go is the appointment's date, shown and stored in its two-digit form; the
    // window then goes on to the reason.
    void aTypedDateIsBooked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("number");
        // All three spellings give 02/04/2024. That is 19815 days after 1970, and 19815 × 86400 =
        // 1712016000.
        QTest::newRow("with slashes") << "02/04/2024"
                                      << "02/04/2024"
                                      << "1712016000";
        QTest::newRow("one-digit day and month") << "2/4/2024"
                                                 << "02/04/2024"
                                                 << "1712016000";
        QTest::newRow("without slashes") << "02042024"
                                         << "02/04/2024"
                                         << "1712016000";
        QTest::newRow("next year") << "6/1/2025"
                                   << "06/01/2025"
                                   << "1736121600";
    }
    void aTypedDateIsBooked() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, number);
        AppointmentWindow window(m_program->record);
        QVERIFY(showActive(window));
        typeDate(dateField(window), typed);
        QCOMPARE(dateField(window)->text(), stored);
        // An accepted date moves the focus on to the reason field.
        QCOMPARE(QApplication::focusWidget(), field(window, "reasonField"));
        typeText(field(window, "reasonField"), "controle");
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedAppointments(), Rows({{stored, number, "", "CONTROLE", ""}}));
        QCOMPARE(dateField(window)->text(), stored);
    }

    // A date that does not exist or has no date number is refused with the date message and stays as
    // typed; the focus stays in the field and nothing is booked.
    void aWrongTypedDateIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("31 February") << "31/02/2025";
        // Midnight of 20/01/2038 would need 2147558400 seconds, above 2147483647. This is why the
        // calendar stops on 19/01/2038.
        QTest::newRow("after the last day with a date number") << "20/01/2038";
        QTest::newRow("before 1970") << "15/03/1965";
        // The year must be written with four digits; 24 is not read as 2024.
        QTest::newRow("a two-digit year") << "15/03/24";
    }
    void aWrongTypedDateIsRefused() {
        QFETCH(QString, typed);
        AppointmentWindow window(m_program->record);
        QVERIFY(showActive(window));
        typeDate(dateField(window), typed);
        // Typing the refused date already shows the message once, before any save.
        QCOMPARE(m_program->environment.messages().texts(), QStringList{WrongDate});
        QCOMPARE(dateField(window)->text(), typed);
        QCOMPARE(QApplication::focusWidget(), dateField(window));
        field(window, "reasonField")->setText("CONTROLE");
        // Saving with the refused date still in the field shows the same message again and stores
        // nothing, even though a reason is given.
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(m_program->environment.messages().texts(), QStringList({WrongDate, WrongDate}));
        QCOMPARE(storedAppointments(), Rows());
    }

    void anEmptyReasonIsRefused() {
        AppointmentWindow window(m_program->record);
        field(window, "hourField")->setText("10H");
        // The hour typed is checked afterwards: a refused save leaves the fields as they were.
        window.findChild<QPushButton *>("validateButton")->click();
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{"Indiquez le motif du rendez-vous !"});
        QCOMPARE(storedAppointments(), Rows());
        QCOMPARE(field(window, "hourField")->text(), QStringLiteral("10H"));
    }

    // Booking a date and hour another patient holds asks first: Yes books it, No books nothing and keeps
    // what was typed so that another hour can be given. Another hour, or the patient's own, asks nothing.
    void aTakenSlotAsksBeforeBooking_data() {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::newRow("the same hour, Yes") << "10h30" << true << true;
        // 10:30 counts as the same hour as the stored 10H30, so the question is asked here too.
        QTest::newRow("the same hour typed otherwise, No") << "10:30" << true << false;
        QTest::newRow("another hour") << "11H" << false << false;
    }
    void aTakenSlotAsksBeforeBooking() {
        QFETCH(QString, hour);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        // Patient 3 is the other patient. Their name is what the question shows.
        QVERIFY(
            db(Db::Dbpatient)
                .update(QStringLiteral("insert into fpatient (Codepatient,nom) values(?,?)"), {"3", "BENALI AHMED"}));
        storeRow(Db::Dbrv, {"3", Today, "1710460800", "10H30", "CONTROLE", ""});
        AppointmentWindow window(m_program->record);
        QVERIFY(showActive(window));
        // The reply is queued before the save so that the Yes/No question receives it.
        m_program->environment.messages().queueAnswer(yes ? Messages::Answer::Yes : Messages::Answer::No);
        typeText(field(window, "hourField"), hour);
        typeText(field(window, "reasonField"), "vaccin");
        typeText(field(window, "observationsField"), "a jeun");
        QTest::keyClick(&window, Qt::Key_F5);
        const Rows before{{Today, "1710460800", "10H30", "CONTROLE", ""}};
        // A booked row stores the hour as typed, upper-cased, next to the other patient's row with
        // the same date number.
        const Rows booked = before + Rows{{Today, "1710460800", hour.toUpper(), "VACCIN", "A JEUN"}};
        if (!asked) {
            QVERIFY(m_program->environment.messages().isEmpty());
            QCOMPARE(storedAppointments(), booked);
            return;
        }
        const QList<Messages::Message> &shown = m_program->environment.messages().shown;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QStringLiteral("Confirmation"));
        QCOMPARE(shown.first().text,
                 QStringLiteral("Ce créneau est déjà pris par BENALI AHMED : enregistrer quand même ?"));
        QCOMPARE(shown.first().buttons, Messages::Buttons::YesNo);
        // No leaves the table as it was and keeps the typed fields, upper-cased. Yes books the row
        // and empties the fields.
        QCOMPARE(storedAppointments(), yes ? booked : before);
        QCOMPARE(fieldTexts(window),
                 yes ? QStringList({Today, "", "", ""}) : QStringList({Today, hour.toUpper(), "VACCIN", "A JEUN"}));
    }

    // A row's cells go into the fields as listed, without reading the table and without moving the
    // focus; saving then changes that appointment, whose date stays the same.
    void clickingARowCopiesItsCells() {
        storeAppointment("01/02/2024", "1706745600", "8H", "VACCIN", "RAPPEL");
        storeAppointment("20/03/2024", "1710892800", "", "RESULTATS", "");
        AppointmentWindow window(m_program->record);
        QVERIFY(showActive(window));
        // A date is picked in the calendar first. After the save the date field returns to this
        // date, not to the clicked row's date.
        pickInCalendar(dateField(window), QDate(2024, 4, 2));
        // The hour is changed in the table after the list was filled. This shows that a click
        // copies from the list and does not read the table again.
        QVERIFY(db(Db::Dbrv).update(QStringLiteral("update fRv set heure='CHANGE'")));
        // The focus is placed on observations to check that the click does not move it.
        field(window, "observationsField")->setFocus();
        ReportList *list = window.findChild<ReportList *>("appointmentList");
        clickRow(list, 0);
        QCOMPARE(fieldTexts(window), QStringList({"01/02/2024", "8H", "VACCIN", "RAPPEL"}));
        QCOMPARE(QApplication::focusWidget(), field(window, "observationsField"));

        field(window, "reasonField")->setText("VACCIN GRIPPE");
        QTest::keyClick(&window, Qt::Key_F5);
        // Only the clicked appointment changes. Its hour is written back from the field as 8H,
        // while the other row keeps the CHANGE put there behind the window.
        QCOMPARE(storedAppointments(), Rows({{"01/02/2024", "1706745600", "8H", "VACCIN GRIPPE", "RAPPEL"},
                                             {"20/03/2024", "1710892800", "CHANGE", "RESULTATS", ""}}));
        // The fields empty and the date goes back to the one chosen in the calendar.
        QCOMPARE(fieldTexts(window), QStringList({"02/04/2024", "", "", ""}));
    }

    void deletingCancelsTheAppointmentOfTheDate_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Alt+Delete") << true;
        QTest::newRow("Delete button") << false;
    }
    void deletingCancelsTheAppointmentOfTheDate() {
        QFETCH(bool, byKey);
        storeAppointment("01/02/2024", "1706745600", "8H", "VACCIN", "");
        storeAppointment(Today, "1710460800", "9H", "CONTROLE", "");
        AppointmentWindow window(m_program->record);
        QVERIFY(showActive(window));
        // Clicking the 01/02/2024 row puts that date in the date field, so the delete removes that
        // date's appointment only.
        clickRow(window.findChild<ReportList *>("appointmentList"), 0);
        if (byKey)
            QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        else
            window.findChild<QPushButton *>("deleteButton")->click();
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedAppointments(), Rows({{Today, "1710460800", "9H", "CONTROLE", ""}}));
        QCOMPARE(fieldTexts(window), QStringList({Today, "", "", ""}));
        // The window's list still shows two rows after the delete, while the record's section
        // lists only the Today row left.
        QCOMPARE(window.findChild<ReportList *>("appointmentList")->rowCount(), 2);
        QCOMPARE(listColumn(m_program->record.sectionList(Section::Appointments), 0), QStringList{Today});

        // A date without appointment: nothing happens.
        field(window, "hourField")->setText("10H");
        // The first remove deletes Today's appointment and clears the hour typed. The second finds
        // nothing and shows no message.
        window.remove();
        window.remove();
        QCOMPARE(storedAppointments(), Rows());
        QCOMPARE(field(window, "hourField")->text(), QString());
        QVERIFY(m_program->environment.messages().isEmpty());
    }

private:
    // Made again for each test in init, so no stored row or message carries over from one test to
    // the next.
    std::unique_ptr<ClinicalProgram> m_program;
};

QTEST_MAIN(TestAppointmentWindow)
#include "TestAppointmentWindow.moc"
