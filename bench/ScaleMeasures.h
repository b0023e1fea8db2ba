#pragma once

#include <QString>

// The long work of a practice, at 20,000 patients and at 100,000: the year's radiology journal, the
// journals of ten years and their memory, a journal printed to PDF, the payments window of a 30,000-line
// account, and the first start on files without the program's indexes. Each line is printed beside its
// floor; `size` names the practice in the lines.

// With the store open on the practice's data folder `data`.
void measureLongJournals(const QString &data, const QString &size);
void measureJournalPrinting(const QString &size);
void measureLongAccount(const QString &data);

// Starts this program again as `--ten-years-memory` in the working folder, and prints what the ten-year
// consultations journal, then the four ten-year journals, shown add to the open journals window (peak).
void measureTenYearMemory(const QString &working, const QString &size);
// That child's side: run in the practice's working folder.
int tenYearMemoryChild();

// With the store closed: a copy of the practice's files without their indexes, opened and made ready.
void measureFirstStart(const QString &working, const QString &size);
