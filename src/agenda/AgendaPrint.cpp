/*
 * Builds and prints the day's list of appointments: a fixed journal layout, a heading naming the
 * day and one row per entry, handed together to printJournal.
 */
#include "agenda/AgendaPrint.h"

#include "common/FieldRules.h"

#include <QLocale>

const JournalPrintLayout &dayListLayout() {
    // Built once; the four column specs follow the order of each row's cells in dayListDocument.
    static const JournalPrintLayout layout{
        "AGENDA DU CABINET",
        {1.2, 2.8, 9.6, 16.6},
        20,
        2,
        {{"Heure", 0.3, 0.15}, {"Patient", 0.5, 0.2}, {"Motif du rendez-vous", 0.5, 0.2}, {"Téléphone", 0.5, 0.2}}};
    return layout;
}

QString dayListHeading(const QDate &day) {
    // The weekday name comes from the French locale, then the day as dateText writes it.
    return QStringLiteral("Rendez-vous du %1 %2").arg(QLocale(QLocale::French).dayName(day.dayOfWeek()), dateText(day));
}

JournalDocument dayListDocument(const QDate &day, const QList<AgendaEntry> &entries) {
    JournalDocument document;
    // One day has no period: the heading under the title names it.
    document.patientName = dayListHeading(day);
    for (const AgendaEntry &entry : entries)
        document.rows << QStringList{entry.hour, entry.name, entry.reason, entry.telephone};
    return document;
}

PrintOutcome printDayList(const QDate &day, const QList<AgendaEntry> &entries) {
    return printJournal(dayListLayout(), dayListDocument(day, entries));
}
