/*
 * Holds one fixed description per journal tab: its captions, its on-screen columns with their
 * widths, its list colour, whether it offers an all-patients box and a count, and how it prints.
 * journalKind hands out these descriptions by journal, and takingsColumns gives the second list
 * that the credits tab shows when no patient is named. Analyses and radiology share one set of
 * print columns, while credits takes its print layout from creditsJournalLayout.
 */
#include "journals/JournalKinds.h"

#include "print/CreditLayouts.h"

#include <array>

namespace {

// Analyses and radiology print the same columns.
const QList<JournalPrintColumn> ActLineColumns{
    {"N°", 0.1, 0.1}, {"Date", 0.5, 0.2}, {"Nom du patient", 0.9, 0.2}, {"Type", 0.1, 0.2}, {"Résultats", 0.1, 0.2}};

} // namespace

// The table is built on the first call and kept for the whole run. The lookup uses the enum's
// integer value, so the entries must stay in the enum's order: Journal::Radiology is 2 and selects
// the third entry. The journal must be one of the four values.
const JournalKind &journalKind(Journal journal) {
    // Members an entry leaves out keep the defaults of JournalKind. Credits therefore has no
    // all-patients box, and its countCaption stays nullptr, so its tab shows no count.
    static const std::array<JournalKind, JournalCount> kinds{{
        {.journal = Journal::Consultations,
         .tabCaption = " Journal des consultations",
         .title = "JOURNAL DES CONSULTATIONS",
         .columns = {{"N° Cons.", 60},
                     {"Date de cons.", 100},
                     {"Nom du patient", 200},
                     {"Age", 60},
                     {"Sit.Fam.", 60},
                     {"Etat du malade", 280}},
         .listBackground = QColor(240, 230, 140),
         .allPatientsBox = true,
         .countCaption = "NOMBRE DE CONSULTATIONS:",
         .countCaptionWidth = 180,
         .countValueX = 200,
         .print = {.title = "JOURNAL DES CONSULTATIONS",
                   .boundaries = {1.2, 2, 4, 11, 12, 13},
                   .right = 20,
                   .periodBoundary = 3,
                   .columns = {{"N°", 0.2, 0.1},
                               {"Date", 0.5, 0.1},
                               {"Nom du patient", 0.8, 0.1},
                               {"Age", 0.2, 0.1},
                               {"Sit.F.", 0.2, 0.1},
                               {"Etat du malade", 0.2, 0.1}}}},
        {.journal = Journal::Analyses,
         .tabCaption = " Journal des analyses médicales",
         .title = "JOURNAL DES ANALYSES MEDICALES",
         .columns = {{"N°", 60},
                     {"Date", 100},
                     {"Nom du patient", 200},
                     {"Type d'analyses", 150},
                     {"Résultats des analyses", 200}},
         .listBackground = QColor(175, 238, 238),
         .allPatientsBox = true,
         .countCaption = "NOMBRE D'ANALYSES:",
         .countCaptionWidth = 150,
         .countValueX = 180,
         .print = {.title = "JOURNAL DES ANALYSES MEDICALES",
                   .boundaries = {1.2, 1.8, 4.5, 14, 16},
                   .right = 20,
                   .periodBoundary = 3,
                   .columns = ActLineColumns}},
        {.journal = Journal::Radiology,
         .tabCaption = " Journal des radios/echographies",
         .title = "JOURNAL DES RADIOS/ECHOGRAPHIES",
         .columns = {{"N°", 60},
                     {"Date", 100},
                     {"Nom du patient", 200},
                     {"Type de radios", 150},
                     {"Résultats des radios", 300}},
         .listBackground = QColor(152, 251, 152),
         .allPatientsBox = true,
         .countCaption = "NOMBRE DE RADIOS:",
         .countCaptionWidth = 150,
         .countValueX = 180,
         .print = {.title = "JOURNAL DES RADIOS ET ECHOGRAPHIES",
                   .boundaries = {1.2, 1.8, 4, 13, 16},
                   .right = 20,
                   .periodBoundary = 3,
                   .columns = ActLineColumns}},
        {.journal = Journal::Credits,
         .tabCaption = " Journal des crédits",
         .title = "JOURNAL DES CREDITS",
         .columns = {{"Date", 100}, {"Libellé de l'opération", 250}, {"Débit", 90}, {"Crédit", 90}, {"Solde", 90}},
         .listBackground = QColor(255, 192, 203),
         .print = creditsJournalLayout()},
    }};
    return kinds[static_cast<int>(journal)];
}

// There are six columns with the patient's name second, one more than the credits list. The
// reference points at a static list, so callers may keep it for as long as the program runs.
const QList<ListColumn> &takingsColumns() {
    static const QList<ListColumn> columns{{"Date", 100}, {"Nom du patient", 200}, {"Libellé de l'opération", 250},
                                           {"Débit", 90}, {"Crédit", 90},          {"Solde", 90}};
    return columns;
}
