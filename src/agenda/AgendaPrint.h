#pragma once

#include "acts/Agenda.h"
#include "print/JournalPrint.h"

#include <QDate>
#include <QList>

// The day's list of appointments printed for the door or the doctor's desk: the practice's wide
// letterhead, the day, then one framed line per appointment (hour, patient, reason, telephone).
const JournalPrintLayout &dayListLayout();

// The day's heading, e.g. "Rendez-vous du samedi 19/12/2026".
QString dayListHeading(const QDate &day);

JournalDocument dayListDocument(const QDate &day, const QList<AgendaEntry> &entries);

// The print action: an empty day asks no printer.
PrintOutcome printDayList(const QDate &day, const QList<AgendaEntry> &entries);
