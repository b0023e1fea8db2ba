/*
 * Maps the main window's event numbers to what they open. mainMenu gives the menu bar's titles and
 * numbered items, toolbarTooltips gives the toolbar texts in button order, and actionForEvent
 * turns an event number from either into the function to run. Both lists are built once, on first
 * call, and returned by reference for the rest of the program.
 */
#include "app/Events.h"

#include "agenda/AgendaWindow.h"
#include "app/MainWindow.h"
#include "app/PracticeWindow.h"
#include "common/ProgramState.h"
#include "journals/JournalsWindow.h"
#include "patients/TablesWindow.h"
#include "record/MedicalRecordWindow.h"
#include "utilities/HelpWindow.h"
#include "utilities/UtilitiesWindow.h"

// Each item's number is what actionForEvent receives when the item is chosen; the entry {0,
// nullptr} is a separator, which the menu builder skips without reading its text.
const QList<Menu> &mainMenu() {
    static const QList<Menu> menu{
        {"Tables",
         {{1, "Table des patients"},
          {2, "Table des médicaments"},
          {3, "Table des maladies"},
          {4, "Table des prescriptions"},
          {10, "Dossier médical"},
          {AgendaEvent, "Agenda du cabinet"}}},
        {"Journaux",
         {{30, "Journal des consultations"},
          {31, "Journal des analyses médicales"},
          {32, "Journal des radios/échographie"},
          {0, nullptr},
          {33, "Journal des crédits"},
          {40, "? Aide"}}},
        {"Utilitaires", {{50, "Sauvegarde"}, {51, "Restauration"}}},
        {"Fin de session", {{QuitEvent, "Fermer le logiciel et quitter"}}},
    };
    return menu;
}

// Position i is the tooltip of the i-th numbered toolbar button, so inserting or removing an entry
// shifts the tooltip of every button after it.
const QList<QString> &toolbarTooltips() {
    static const QList<QString> tooltips{
        QStringLiteral("Les tables"),
        QStringLiteral("Consultation"),
        QStringLiteral("Ordonnance"),
        QStringLiteral("Lettre de recommandation"),
        QStringLiteral("Analyses médicales"),
        QStringLiteral("Radiologie"),
        QStringLiteral("Congé de maladie"),
        QStringLiteral("Certificat médical"),
        QStringLiteral("Fiche médicale du patient"),
        QStringLiteral("Journal des consultations"),
        QStringLiteral("Journal des analyses médicales"),
        QStringLiteral("Journal des radios"),
        QStringLiteral("Photos du malade"),
        QStringLiteral("Fiche médicale du patient"),
        QStringLiteral("Sauvegarde"),
        QStringLiteral("Restauration"),
        QStringLiteral("Paramètres"),
        QStringLiteral("Initialisation de la base"),
        QStringLiteral("?Aide"),
        QStringLiteral("Fin de session"),
    };
    return tooltips;
}

std::function<void()> actionForEvent(int event, MainWindow &window) {
    // Menu items and toolbar buttons that open the same window share one entry. The buttons "Photos du
    // malade" and "Initialisation de la base" have none and do nothing.
    // Windows that open on a page, tab or journal read it from the program-wide page number.
    const auto onPage = [](int page, void (*open)()) {
        // The page is written just before the window opens, so that window reads this event's page
        // and not one left by an earlier call.
        return [page, open] {
            programState().page = page;
            open();
        };
    };
    // Entries are searched in order and the first match wins, so an event listed twice only ever
    // runs its first entry. The quit entry captures the window by reference, so its function must
    // not run after that window is destroyed.
    const QList<std::pair<QList<int>, std::function<void()>>> table{
        {{1, 100}, onPage(0, openTablesWindow)},
        {{2}, onPage(1, openTablesWindow)},
        {{3}, onPage(2, openTablesWindow)},
        {{4}, onPage(3, openTablesWindow)},
        {{40, 118}, openHelpWindow},
        {{50, 114}, onPage(0, openUtilitiesWindow)},
        {{51, 115}, onPage(1, openUtilitiesWindow)},
        {{10, 101, 102, 103, 104, 105, 106, 107, 108, 113}, openMedicalRecordWindow},
        {{116}, openPracticeWindow},
        {{AgendaEvent, AgendaButtonEvent}, openAgendaWindow},
        {{QuitEvent, 119}, [&window] { emit window.quitRequested(); }},
        {{30, 109}, [] { openJournal(Journal::Consultations); }},
        {{31, 110}, [] { openJournal(Journal::Analyses); }},
        {{32, 111}, [] { openJournal(Journal::Radiology); }},
        {{33}, [] { openJournal(Journal::Credits); }},
    };
    for (const auto &[events, action] : table)
        if (events.contains(event))
            return action;
    // An unknown number yields an empty function, which the caller must test before calling it.
    return {};
}
