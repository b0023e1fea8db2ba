#pragma once

#include "acts/Acts.h"
#include "acts/DatedDocuments.h"
#include "acts/DocumentModels.h"
#include "acts/Sections.h"
#include "print/Letterheads.h"

#include <QStringList>

// A document of seven text lines, one per patient and date: the medical certificate and the sick
// leave. Everything that tells the two apart.
struct SevenLineKind {
    Section section{}; // the record list refreshed after each show, save and delete
    const char *objectName = nullptr;
    const char *windowTitle = nullptr;
    const char *heading = nullptr; // before the date label
    const char *deleteCaption = nullptr;
    int deleteWidth = 0;
    int textColumnWidth = 0; // the line list's "T E X T E" column
    DatedTable table;        // txt1 to txt7 after datenum
    Letterhead letterhead{};
    double printedDateY = 0; // vertical units
    ModelDocument models{};  // the models offered in the window
};

const SevenLineKind &certificateKind();
const SevenLineKind &sickLeaveKind();

constexpr int DocumentLineCount = 7;
constexpr int TypedLineCount = 6; // line 7 has no field: it is written back as it was loaded

inline const QString WrongTextsMessage = QStringLiteral("Textes incorrects !");

// Exactly seven lines: the first seven given, then empty ones.
QStringList asSevenLines(const QStringList &lines);

// The seven lines of each stored row, one after the other.
QStringList sevenLinesOf(const Rows &rows);

// Saves the document of that date in place of the stored one. `lines` holds the seven lines. A wrong
// date or seven empty lines are refused with their sentence and nothing is written.
SaveOutcome saveSevenLineDocument(const SevenLineKind &kind, const QString &patientCode, const QString &date,
                                  const QStringList &lines);
