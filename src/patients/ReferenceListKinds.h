#pragma once

#include "store/Tables.h"

#include <QColor>
#include <QPoint>
#include <QStringList>

// A reference list the tables window maintains (medicines, diseases, prescriptions): one text column,
// each text once. Everything that tells the three pages apart.
struct ReferenceListKind {
    const char *objectName = nullptr;
    const char *tabCaption = nullptr;
    int picture = 0;
    QPoint picturePlace;
    int headingX = 0;
    const char *heading = nullptr;
    const char *caption = nullptr;
    const char *listTitle = nullptr;
    QColor listBackground;
    int listTop = 0;

    Db db{};
    const char *fillQuery = nullptr;   // every entry, sorted; column 0 is the text
    const char *existsQuery = nullptr; // the text
    const char *insert = nullptr;      // the text
    const char *remove = nullptr;      // the text

    const char *emptyDeleteMessage = nullptr; // refused delete of an empty field; nullptr: the delete runs with it
    bool focusAfterRepeatedAdd = false;       // the entry field takes the focus even when the text was listed already
    bool focusAfterDelete = false;
};

const ReferenceListKind &medicinesKind();
const ReferenceListKind &diseasesKind();
const ReferenceListKind &prescriptionsKind();

// Every entry, in the list's order.
QStringList referenceEntries(const ReferenceListKind &kind);

enum class AddOutcome {
    Empty,   // nothing typed: nothing done
    Present, // the list holds the text already: nothing written, nothing said
    Added,
    Failed, // the store refused it and said why
};

// Adds the text exactly as typed, once.
AddOutcome addReferenceEntry(const ReferenceListKind &kind, const QString &text);

// Deletes the text (an empty text deletes an empty entry); no question is asked. False when the store
// refused it.
bool deleteReferenceEntry(const ReferenceListKind &kind, const QString &text);
