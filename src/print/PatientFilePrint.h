#pragma once

#include "acts/PatientFile.h"
#include "print/PrintFlow.h"

#include <QString>
#include <functional>

class Page;
class PrinterFonts;

// Draws the patient's whole file on as many sheets as it needs, each under the practice's letterhead
// titled "DOSSIER MEDICAL" with the date of printing, and numbered "page N / M" at its foot. The first
// sheet begins with the patient's details; each section follows with its acts in date order, its title
// repeated on the sheet where it goes on. Returns the number of sheets.
int drawPatientFile(Page &page, const PrinterFonts &fonts, const PatientFile &file, const QString &printDate,
                    const PrintProgress &progress = {});

// The whole print action through the print dialog: a file without any act asks no printer.
PrintOutcome printPatientFile(const PatientFile &file, const QString &printDate, const PrintProgress &progress = {});
