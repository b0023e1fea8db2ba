/*
 * Times how long the patient window, the tables window and the journals window's patient choice
 * take to appear at a given practice size. Each is set against a floor that reads the same first
 * rows straight from the store through DirectSqlite, and measureUnder judges them by the fixed
 * ShownWithin bound. Each measure builds its window anew in the timed run and tears it down in the
 * untimed step before the next run, so every run starts from nothing. The credits page's patient
 * choice is timed last with measure, by its ratio to its floor.
 */
#include "ListMeasures.h"

#include "DirectSqlite.h"
#include "Measure.h"

#include "common/ProgramState.h"
#include "journals/JournalsWindow.h"
#include "patients/PatientWindow.h"
#include "patients/TablesWindow.h"
#include "record/MedicalRecordWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <memory>

namespace {

// The bound every shown-list measure is held to: measureUnder flags a median above it, and prints
// the floor's time only beside it.
constexpr double ShownWithin = 50; // ms, whatever the size of the practice

// Lets the shows and popups queued by the timed work be handled before the timer stops, so
// painting falls inside the run.
void settle() {
    QCoreApplication::processEvents();
}

// The floor of a list of patients: their count (the scroll bar's length), then the first page of rows in
// the list's order, as the list reads them.
void firstPatientRows(DirectSqlite &direct, const char *columns) {
    direct.run(Db::Dbpatient, QStringLiteral("Select count(*) from fpatient"));
    // The 128 and 0 fill the limit and offset placeholders. Ordering last by rowid gives rows with
    // equal name and birth date a fixed place.
    direct.run(Db::Dbpatient,
               QStringLiteral("Select %1 from fpatient order by nom,datenais,rowid limit ? offset ?")
                   .arg(QLatin1String(columns)),
               {QStringLiteral("128"), QStringLiteral("0")});
}

const char *const ListColumns = "Codepatient,nom,datenais,age,umage,sexe,sf,enf,prof,ad,tel,maladie,ss";

} // namespace

void measureListsShown(DirectSqlite &direct, const QString &size) {
    MedicalRecordWindow record;
    // No patient is current while these windows are built, so each run starts from the same shared
    // state.
    programState().currentPatientCode.clear();
    {
        std::unique_ptr<PatientWindow> window;
        measureUnder(
            QStringLiteral("patient window: click until the list is painted, %1").arg(size),
            [&] {
                // Built inside the timed run. The untimed reset destroys the previous window
                // first; before the warm-up the pointer is empty and reset does nothing.
                window = std::make_unique<PatientWindow>(record);
                window->show();
                settle();
            },
            [&] { firstPatientRows(direct, ListColumns); }, ShownWithin, 7, [&] { window.reset(); });
    }
    {
        // The tables window also fills its three reference lists whole, as its floor does.
        std::unique_ptr<TablesWindow> window;
        measureUnder(
            QStringLiteral("tables window: menu until the list is painted, %1").arg(size),
            [&] {
                // Set before each construction, so every run asks for the same patients page.
                programState().page = TablesWindow::Patients;
                window = std::make_unique<TablesWindow>();
                window->show();
                settle();
            },
            [&] {
                firstPatientRows(direct, ListColumns);
                direct.run(Db::tablemedic, QStringLiteral("Select * from TableMedic order by medicament"));
                direct.run(Db::tablemal, QStringLiteral("Select * from TableMal order by maladie"));
                direct.run(Db::tablepres, QStringLiteral("Select * from TablePres order by pres"));
            },
            ShownWithin, 7, [&] { window.reset(); });
    }
    programState().page = int(Journal::Consultations);
    JournalsWindow journals;
    journals.show();
    settle();
    // Looked up once by object name. The window lives for the rest of the function, so the pointer
    // stays usable for both measures below.
    QComboBox *choice = journals.page(Journal::Consultations)->findChild<QComboBox *>("patientName");
    measureUnder(
        QStringLiteral("journals window: names offered, choice opened, %1").arg(size),
        [&] {
            journals.loadPatientNames();
            choice->showPopup();
            settle();
        },
        [&] { firstPatientRows(direct, "nom"); }, ShownWithin, 7,
        [&] {
            choice->hidePopup();
            settle();
        });
    // The last timed run leaves the popup open; closing it here keeps it open through none of the
    // credits measure.
    choice->hidePopup();
    // Every name and the patients with an account, as the credits page's choice reads them.
    measure(
        QStringLiteral("journals window: credits page's patient choice, %1").arg(size),
        [&] {
            journals.loadPatientNames();
            // The untimed step below goes back to the consultations page, so each run switches to
            // credits again and pays for that page being shown.
            journals.tabs()->setCurrentIndex(int(Journal::Credits));
            settle();
        },
        [&] {
            // The floor reads every name and the distinct account holders. The 1.5 that follows is
            // a ratio goal against this floor, not a bound in ms.
            direct.run(Db::Dbpatient, QStringLiteral("Select Codepatient,nom from fpatient order by nom"));
            direct.run(Db::DbReg, QStringLiteral("Select distinct Codepatient from fReg"));
        },
        1.5, 5, [&] { journals.tabs()->setCurrentIndex(int(Journal::Consultations)); });
}
