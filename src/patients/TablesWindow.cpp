/*
 * Builds the tables window as a tab widget whose tab index equals the Page value: the patient
 * page, three ReferenceListPage tabs made from the kinds, the document model page, and an empty "
 * FERMER" tab that closes the window when chosen. Enter, F5, F6 and Delete are sent to whichever
 * page is current, so every handler dispatches on currentIndex. Each page choice is written to
 * programState().page, which also picks the page the window opens on next time. Saving, deleting
 * and showing patients are left to PatientForm working on the list.
 */
#include "patients/TablesWindow.h"

#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "patients/DocumentModelPage.h"
#include "patients/PatientForm.h"
#include "patients/PatientList.h"
#include "patients/PatientRecords.h"
#include "patients/ReferenceListPage.h"
#include "print/ScreenFonts.h"
#include "store/ReferenceLists.h"
#include "ui/Pictures.h"
#include "ui/Widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The dialog font the window was drawn for (a sans-serif of 8 points), as in the patient window.
constexpr int DialogFont = 0;

const QColor WindowBackground{250, 218, 142};
const QColor PatientListBackground{196, 195, 233};
// Background of the name cell on rows whose sex is "F".
const QColor WomanName{236, 192, 205};

// Form layout for this window: the category field is captioned "Maladie:", and its choice list
// sits to the right of the form.
const PatientFormLayout FormLayout{
    .top = 110,
    .ageUnitX = 370,
    .childrenCaptionWidth = 60,
    .categoryCaption = QStringLiteral("Maladie:"),
    .codeBackground = QColor(159, 230, 245),
    .codeCentred = false,
    .choiceList = QRect(550, 90, 280, 150),
    .choiceBackground = QColor(227, 238, 172),
};

// Twelve columns; SexColumn and NameColumn below index into this order.
const QList<ListColumn> PatientColumns{
    {QStringLiteral("Code"), 40},       {QStringLiteral("Nom et prénoms du patient"), 200},
    {QStringLiteral("Date nais."), 80}, {QStringLiteral("Age"), 50},
    {QStringLiteral("Sexe"), 40},       {QStringLiteral("Sf"), 25},
    {QStringLiteral("Enf."), 40},       {QStringLiteral("Profession"), 90},
    {QStringLiteral("Adresse"), 100},   {QStringLiteral("N° Téléphone"), 90},
    {QStringLiteral("Maladie"), 100},   {QStringLiteral("N° s.sociale"), 80},
};

constexpr int SexColumn = 4;
constexpr int NameColumn = 1;

// Falls back to the desktop size kept in the program state when Qt reports no primary screen.
QSize firstScreenSize() {
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return {programState().desktopWidth, programState().desktopHeight};
}

} // namespace

TablesWindow::TablesWindow() : FormWindow(QStringLiteral("Logiciel de gestion cabinet médical  - Tables ")) {
    setObjectName(QStringLiteral("tablesWindow"));
    setMainMenuWindowLook(WindowBackground);
    setFont(screenFont(DialogFont));
    programState().today = todayText();

    const QSize screen = firstScreenSize();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Sized from the screen minus fixed margins: a 1920 by 1080 screen gives 1830 by 980.
    m_pages->setGeometry(10, 10, screen.width() - 90, screen.height() - 100);
    // Tabs must be added in Page order: patients 0, the kinds 1 to 3 in the order of `kinds`,
    // models 4, close 5.
    m_pages->addTab(buildPatientPage(), QStringLiteral(" Table des patients"));
    const std::array<const ReferenceListKind *, 3> kinds{&medicinesKind(), &diseasesKind(), &prescriptionsKind()};
    for (int i = 0; i < 3; ++i) {
        m_referencePages[i] = new ReferenceListPage(*kinds[i], m_pages);
        m_pages->addTab(m_referencePages[i], QString::fromUtf8(kinds[i]->tabCaption));
    }
    m_modelPage = new DocumentModelPage(m_pages);
    m_pages->addTab(m_modelPage, QStringLiteral(" Modèles de certificats"));
    // An empty page; choosing it goes to pageChosen, which closes the window.
    m_pages->addTab(new QWidget(m_pages), QStringLiteral(" FERMER"));

    const int page = programState().page;
    // A stored page outside Patients to Models, Close included, opens on Patients, so the window
    // never opens on the closing tab.
    m_pages->setCurrentIndex(page >= Patients && page < Close ? page : Patients);
    // Connected after the index is set, so opening on the stored page does not run pageChosen.
    connect(m_pages, &QTabWidget::currentChanged, this, &TablesWindow::pageChosen);
    focusFirstField();
}

QWidget *TablesWindow::buildPatientPage() {
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("patientsPage"));
    Place::pictureLabel(page, {10, 10}, Picture::Patients)->setObjectName(QStringLiteral("pagePicture"));
    QLabel *heading = Place::label(page, {80, 30, 200, 30}, QStringLiteral("TABLE DES PATIENTS"));
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(screenFont(ScreenFont::Arial11Bold));
    Place::frame(page, {10, 90, 1000, 170})->setObjectName(QStringLiteral("formFrame"));

    m_form = new PatientForm(page, FormLayout);
    // The category field proposes the known diseases; one chosen there saves the patient at once.
    m_form->watchField(m_form->categoryField(), [this] {
        // Each change of the category field offers the diseases table's suggestions for the text
        // now typed in it.
        m_form->offerChoices(m_form->categoryField(),
                             referenceSuggestions(Db::tablemal,
                                                  QStringLiteral("Select * from Tablemal order by maladie"),
                                                  m_form->categoryField()->text()));
    });
    connect(m_form, &PatientForm::choiceTaken, this, [this](QLineEdit *field) {
        // Saved once the click is over: the save empties the list that was clicked.
        if (field == m_form->categoryField())
            QMetaObject::invokeMethod(this, &TablesWindow::savePatient, Qt::QueuedConnection);
    });

    // Makes one picture button on the patient page and connects its click to a TablesWindow
    // action.
    const auto button = [this, page](const QRect &place, int picture, const char *name,
                                     void (TablesWindow::*action)()) {
        QToolButton *widget = Place::pictureButton(page, place, picture);
        widget->setObjectName(QLatin1String(name));
        connect(widget, &QToolButton::clicked, this, action);
    };
    button({10, 280, 120, 30}, Picture::ButtonDelete, "deleteButton", &TablesWindow::removePatient);
    button({360, 280, 130, 30}, Picture::ButtonNewPatient, "newPatientButton", &TablesWindow::newPatient);
    button({710, 280, 120, 30}, Picture::ButtonValidate, "validateButton", &TablesWindow::savePatient);

    m_patients = Place::list(page, {10, 320, 1000, 250}, PatientColumns);
    m_patients->setObjectName(QStringLiteral("patientList"));
    m_patients->setColours(Qt::black, PatientListBackground);
    // Women's names on their own colour, on every row shown.
    m_patients->setColumnBackground(
        NameColumn, [list = m_patients](int row) { return list->cell(row, SexColumn) == u"F" ? WomanName : QColor(); });
    // PatientList works on m_patients, so it is made only after the list widget exists, then
    // filled before the name field is tied to it.
    m_patientRows = new PatientList(*m_patients);
    m_patientRows->fill();
    m_patientRows->followNameField(m_form->nameField());
    connect(m_patients, &ReportList::rowChosen, this, &TablesWindow::choosePatient);
    return page;
}

ReferenceListPage *TablesWindow::referencePage(int page) const {
    // Maps Medicines to Prescriptions (1 to 3) onto array slots 0 to 2, so Diseases gives
    // m_referencePages[1]; any other page gives nullptr, which callers use to tell reference pages
    // from the rest.
    return page >= Medicines && page <= Prescriptions ? m_referencePages[page - Medicines] : nullptr;
}

void TablesWindow::pageChosen(int page) {
    // Stored before closing, so choosing " FERMER" leaves Close in the program state, and the next
    // opening falls back to Patients through the range check in the constructor.
    programState().page = page;
    if (page == Close) {
        closeWindow();
        return;
    }
    focusFirstField();
}

void TablesWindow::focusFirstField() {
    const int page = m_pages->currentIndex();
    // Patients and any index not matched below put the focus in the patient form's name field.
    if (ReferenceListPage *reference = referencePage(page))
        reference->entryField()->setFocus();
    else if (page == Models)
        m_modelPage->nameField()->setFocus();
    else
        m_form->nameField()->setFocus();
}

void TablesWindow::enterPressed(QWidget *focused) {
    // Any reference page's entry field is checked, not only the current page's; a match saves that
    // page and ends the handling.
    for (ReferenceListPage *page : m_referencePages)
        if (focused == page->entryField()) {
            page->save();
            return;
        }
    // The model page comes next and stops the handling when it reports Enter as its own; the
    // patient form is asked last.
    if (m_modelPage->enterPressed(focused))
        return;
    if (m_form->enterPressed(focused) == PatientForm::EnterResult::SaveRequested)
        savePatient();
}

void TablesWindow::functionKeyPressed(int number) {
    const int page = m_pages->currentIndex();
    // F5 saves on every page but Close; F6 means a new patient on Patients and empty fields on
    // Models; any other key or page does nothing.
    if (number == 5) {
        if (ReferenceListPage *reference = referencePage(page))
            reference->save();
        else if (page == Patients)
            savePatient();
        else if (page == Models)
            m_modelPage->save();
    } else if (number == 6 && page == Patients) {
        newPatient();
    } else if (number == 6 && page == Models) {
        m_modelPage->clearFields();
    }
}

void TablesWindow::deletePressed() {
    const int page = m_pages->currentIndex();
    // Delete goes to the current page, and on Close it does nothing.
    if (ReferenceListPage *reference = referencePage(page))
        reference->remove();
    else if (page == Patients)
        removePatient();
    else if (page == Models)
        m_modelPage->remove();
}

void TablesWindow::savePatient() {
    // An empty result means nothing was saved; the form keeps what was typed.
    const std::optional<SavedPatient> saved = m_form->saveTo(*m_patientRows);
    if (!saved)
        return;
    // After a save the form is emptied, ready for the next patient.
    m_form->clear();
    m_form->nameField()->setFocus();
}

void TablesWindow::newPatient() {
    m_form->startNewPatient();
}

void TablesWindow::removePatient() {
    m_form->deleteFrom(*m_patientRows);
}

void TablesWindow::choosePatient(int row) {
    m_form->showListedPatient(*m_patients, row);
}

void openTablesWindow() {
    TablesWindow window;
    // The window runs only if it is not already closing when construction ends.
    if (!window.isClosing())
        window.run();
}
