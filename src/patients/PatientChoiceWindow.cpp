/*
 * Builds a window that lists the patients a search matched and reports which one the user takes.
 * The constructor fills the list with the given rows, selects the first and gives the list the
 * focus. choose is reached from the Choose button, a double click or Enter. It reads the code cell
 * of the current row into m_chosen and closes. choosePatientAmong runs the window and returns that
 * code, which is empty when the window closed without a choice.
 */
#include "patients/PatientChoiceWindow.h"

#include "patients/PatientRecords.h"
#include "print/ScreenFonts.h"
#include "ui/ReportList.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The patient window's font and list colour: the choice reads as part of it.
constexpr int DialogFont = 0; // arial 8 of the screen font set
const QColor ListBackground{250, 214, 174};

const QList<ListColumn> MatchColumns{
    {QStringLiteral("Nom et prénoms du patient"), 230},
    {QStringLiteral("Date nais."), 80},
    {QStringLiteral("Age"), 60},
    {QStringLiteral("N° Téléphone"), 110},
};

// The count is the number of rows passed in, so three matches read "3 patients répondent à la
// recherche…".
QString captionFor(int count) {
    return QStringLiteral("%1 patients répondent à la recherche : choisissez avec les flèches puis Entrée.").arg(count);
}

} // namespace

PatientChoiceWindow::PatientChoiceWindow(CompactRows matches, QWidget *parent)
    : FormWindow(QStringLiteral("Choix du patient"), parent) {
    setObjectName(QStringLiteral("patientChoiceWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(screenFont(DialogFont));

    m_caption = Place::label(this, {10, 10, 500, 20}, captionFor(matches.size()));
    m_caption->setObjectName(QStringLiteral("captionLabel"));

    m_list = Place::list(this, {10, 35, 500, 220}, MatchColumns);
    m_list->setObjectName(QStringLiteral("matchList"));
    m_list->setAccessibleName(QStringLiteral("Patients répondant à la recherche"));
    m_list->setColours(Qt::black, ListBackground);
    m_list->setRows(std::move(matches)); // the code, after the shown cells, is kept but not shown
    connect(m_list, &QAbstractItemView::doubleClicked, this, &PatientChoiceWindow::choose);

    QPushButton *cancel = Place::button(this, {280, 262, 110, 30}, QStringLiteral("(#ESC) Annuler"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(QStringLiteral("Annuler la recherche"));
    connect(cancel, &QPushButton::clicked, this, &FormWindow::closeWindow);
    QPushButton *take = Place::button(this, {400, 262, 110, 30}, QStringLiteral("(#ENTREE) Choisir"));
    take->setObjectName(QStringLiteral("chooseButton"));
    take->setAccessibleName(QStringLiteral("Choisir le patient sélectionné"));
    connect(take, &QPushButton::clicked, this, &PatientChoiceWindow::choose);

    centre(QSize(520, 300));
    // The first match starts selected and the list holds the focus, so the arrows move from it at
    // once.
    m_list->selectRow(0);
    m_list->setFocus();
}

void PatientChoiceWindow::enterPressed(QWidget *focused) {
    // Enter takes the current row whatever widget has the focus, the Cancel button included.
    Q_UNUSED(focused);
    choose();
}

void PatientChoiceWindow::choose() {
    const int row = m_list->currentIndex().row();
    // With no current row (-1, as in an empty list) or one past the end, the window stays open and
    // nothing is chosen.
    if (row < 0 || row >= m_list->rowCount())
        return;
    // The cell read is the patient code kept after the visible cells, not the name the user sees.
    m_chosen = m_list->cell(row, MatchCode);
    closeWindow();
}

std::optional<QString> choosePatientAmong(CompactRows matches, QWidget *parent) {
    // The window lives on the stack: run returns once it has closed, and chosenCode is read before
    // the window is destroyed.
    PatientChoiceWindow window(std::move(matches), parent);
    window.run();
    return window.chosenCode();
}
