#include "print/CreditLayouts.h"

const JournalPrintLayout &creditsJournalLayout() {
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

const JournalPrintLayout &accountStatementLayout() {
    static const JournalPrintLayout layout = [] {
        JournalPrintLayout statement = creditsJournalLayout();
        statement.title = "RELEVE DE COMPTE";
        return statement;
    }();
    return layout;
}
