#pragma once

#include "print/JournalPrint.h"
#include "ui/ReportList.h"

#include <QColor>
#include <QList>

// The four journals of the practice's activity over a period, in the order of their tabs.
enum class Journal { Consultations, Analyses, Radiology, Credits };

constexpr int JournalCount = 4;

// A journal's tab: its captions, its list and how it prints.
struct JournalKind {
    Journal journal{};
    const char *tabCaption = nullptr;
    const char *title = nullptr;
    QList<ListColumn> columns;
    QColor listBackground;
    bool allPatientsBox = false;
    const char *countCaption = nullptr; // nullptr: the journal shows no count
    int countCaptionWidth = 0;
    int countValueX = 0;
    JournalPrintLayout print;
};

const JournalKind &journalKind(Journal journal);

// The credits tab's list when no patient is named, the practice's takings: the patient's name after the date.
const QList<ListColumn> &takingsColumns();
