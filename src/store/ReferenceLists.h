#pragma once

#include "store/Tables.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <functional>

// One reference list read for suggestions: its file and a query of its entries sorted on the entry
// (column 0) in the engine's text order.
struct SuggestionSource {
    Db db{};
    QString sortedQuery;
};

// Hands over each entry of a reference list that begins with the typed text (case-sensitive), in the
// order the sorted query gives them, each once, as the engine's UTF-8; nothing for an empty text. A
// failure of the store is told to the user.
void forEachSuggestion(Db db, const QString &sortedQuery, const QString &typed,
                       const std::function<void(QByteArrayView utf8)> &onEntry);

// The same over several lists at once (the list files are apart, so the engine cannot join them):
// their entries merged in the engine's text order, a text found in more than one list handed over once.
void forEachSuggestion(const QList<SuggestionSource> &sources, const QString &typed,
                       const std::function<void(QByteArrayView utf8)> &onEntry);

// The entries of a reference list that begin with the typed text (case-sensitive), in the order the
// sorted query gives them, each once; nothing for an empty text.
QStringList referenceSuggestions(Db db, const QString &sortedQuery, const QString &typed);

// The smallest text sorting after every text that begins with `prefix` in the engine's text order (byte
// order): the prefix with its last character moved on by one. Empty for an empty prefix or when no such
// character exists (a surrogate or the last code point): the range then has no upper end.
QString nextPrefix(const QString &prefix);
