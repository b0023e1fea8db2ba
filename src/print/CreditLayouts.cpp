/*
 * Builds the three credit journal layouts once each, on their first call, and returns them by
 * reference. The account statement is the credits journal with only its title changed.
 */
#include "print/CreditLayouts.h"

const JournalPrintLayout &creditsJournalLayout() {
    // There is one boundary per column, and periodBoundary 2 puts the period at boundary 14, where
    // the debit column starts.
    static const JournalPrintLayout layout{.title = "JOURNAL DES CREDITS",
                                           .boundaries = {1.2, 3.2, 14, 16, 18},
                                           .right = 20,
                                           .periodBoundary = 2,
                                           .columns = {{"Date", 0.4, 0.1},
                                                       {"Libellé de l'opération", 0.5, 0.2},
                                                       {"Débit", 0.5, 0, true},
                                                       {"Crédit", 0.5, 0, true},
                                                       {"Solde", 0.5, 0, true}}};
    return layout;
}

// The label's old room from 3.2 to 14 is split at 7.8 for the patient's name. With the sixth
// boundary, periodBoundary 3 again points at x 14, as in the one-patient journal.
const JournalPrintLayout &takingsJournalLayout() {
    // The label's room of the one-patient journal, shared with the patients' names; the amounts and the
    // period stay where they are.
    static const JournalPrintLayout layout{"JOURNAL DES CREDITS",
                                           {1.2, 3.2, 7.8, 14, 16, 18},
                                           20,
                                           3,
                                           {{"Date", 0.4, 0.1},
                                            {"Nom du patient", 0.5, 0.2},
                                            {"Libellé de l'opération", 0.5, 0.2},
                                            {"Débit", 0.5, 0, true},
                                            {"Crédit", 0.5, 0, true},
                                            {"Solde", 0.5, 0, true}}};
    return layout;
}

const JournalPrintLayout &accountStatementLayout() {
    // Copying the credits layout keeps the statement's columns identical to it, so a change to the
    // credits journal reaches the statement too.
    static const JournalPrintLayout layout = [] {
        JournalPrintLayout statement = creditsJournalLayout();
        statement.title = "RELEVE DE COMPTE";
        return statement;
    }();
    return layout;
}
