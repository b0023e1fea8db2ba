#include "store/ReferenceLists.h"

#include "store/Store.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

QString nextPrefix(const QString &prefix) {
    // A text of one-unit characters (nearly every one typed) moves its last unit on, without a list of code
    // points made for it.
    if (!prefix.isEmpty() && std::none_of(prefix.cbegin(), prefix.cend(), [](QChar c) { return c.isSurrogate(); })) {
        const char16_t last = prefix.back().unicode();
        if (last == 0xD7FF) // the next code point would be a surrogate
            return {};
        if (last != 0xFFFF) {
            QString next = prefix;
            next.back() = QChar(char16_t(last + 1));
            return next;
        }
    }
    const QList<uint> codePoints = prefix.toUcs4();
    if (codePoints.isEmpty())
        return {};
    const uint last = codePoints.last();
    if (last >= 0xD7FF && last <= 0xDFFF) // the next code point would be a surrogate
        return {};
    if (last >= 0x10FFFF)
        return {};
    QList<uint> next = codePoints;
    next.last() = last + 1;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(next.constData()), next.size());
}

namespace {

// "Select * from T order by c" becomes "Select * from T where c>=? and c<? order by c": every text
// that begins with the typed one, read from the column's index. Empty when the query has no such shape.
QString rangeQuery(const QString &sortedQuery, bool withUpperEnd) {
    static const QLatin1String OrderBy(" order by ");
    const qsizetype order = sortedQuery.lastIndexOf(OrderBy, -1, Qt::CaseInsensitive);
    if (order < 0 || sortedQuery.contains(QLatin1String(" where "), Qt::CaseInsensitive))
        return {};
    const QString column = sortedQuery.mid(order + OrderBy.size()).trimmed();
    if (column.isEmpty() || column.contains(QLatin1Char(',')) || column.contains(QLatin1Char(' ')))
        return {};
    const QString bounds = withUpperEnd ? QStringLiteral(" where %1>=? and %1<?") : QStringLiteral(" where %1>=?");
    return sortedQuery.left(order) + bounds.arg(column) + sortedQuery.mid(order);
}

// Each list's range query is made once: a keystroke reads the entries, not the query's text.
QString rememberedRangeQuery(const QString &sortedQuery, bool withUpperEnd) {
    static QHash<QString, QString> made[2];
    QHash<QString, QString> &queries = made[withUpperEnd ? 1 : 0];
    if (const auto found = queries.constFind(sortedQuery); found != queries.cend())
        return *found;
    return *queries.insert(sortedQuery, rangeQuery(sortedQuery, withUpperEnd));
}

// Keeps a copy of the entry in the same room each time, with no new allocation for most entries.
void keepCopy(QByteArray &kept, QByteArrayView entry) {
    kept.resize(entry.size());
    std::copy(entry.begin(), entry.end(), kept.begin());
}

// The engine's text order (its BINARY collation): bytes compared unsigned, a text before every longer
// text that begins with it.
bool sortsBefore(QByteArrayView left, QByteArrayView right) {
    const qsizetype common = std::min(left.size(), right.size());
    const int compared = common == 0 ? 0 : std::memcmp(left.data(), right.data(), static_cast<size_t>(common));
    return compared < 0 || (compared == 0 && left.size() < right.size());
}

} // namespace

void forEachSuggestion(Db which, const QString &sortedQuery, const QString &typed,
                       const std::function<void(QByteArrayView utf8)> &onEntry) {
    if (typed.isEmpty())
        return;
    // Entries are compared as the engine's UTF-8, read from the first column only: a text is made
    // only where the caller keeps it.
    const QByteArray typedUtf8 = typed.toUtf8();
    QByteArray lastKept;
    bool anyKept = false;
    const auto takeEntry = [&](QByteArrayView entry) {
        if (!entry.startsWith(typedUtf8) || (anyKept && entry == lastKept))
            return;
        anyKept = true;
        keepCopy(lastKept, entry);
        onEntry(entry);
    };
    const auto takeFirstColumn = [&](const StoredRow &row) { takeEntry(row.text(0)); };
    const QString upperEnd = nextPrefix(typed);
    const QString ranged = rememberedRangeQuery(sortedQuery, !upperEnd.isEmpty());
    // A list held by another program is simply not offered: typing never waits for it.
    const Connection::BriefQuietReads brief(db(which));
    if (ranged.isEmpty()) {
        db(which).forEachStoredRow(sortedQuery, {}, takeFirstColumn);
    } else if (!upperEnd.isEmpty()) {
        db(which).forEachStoredRow(ranged, {typed, upperEnd}, takeFirstColumn);
    } else {
        // No upper end to give the engine: the entries that begin with the text follow one another
        // from it on, so the reading stops at the first one that does not.
        db(which).findRow(ranged, {typed}, [&](const Row &row) {
            const QByteArray entry = row.value(0).toUtf8();
            if (!entry.startsWith(typedUtf8))
                return true;
            takeEntry(entry);
            return false;
        });
    }
}

void forEachSuggestion(const QList<SuggestionSource> &sources, const QString &typed,
                       const std::function<void(QByteArrayView utf8)> &onEntry) {
    if (sources.isEmpty() || typed.isEmpty())
        return;
    if (sources.size() == 1) {
        forEachSuggestion(sources.first().db, sources.first().sortedQuery, typed, onEntry);
        return;
    }
    // The entries of the other lists that begin with the text are read first (a range of each list,
    // not the whole of it), then slipped in among the first list's entries while that one is read.
    QList<QList<QByteArray>> others;
    for (qsizetype i = 1; i < sources.size(); ++i) {
        QList<QByteArray> entries;
        forEachSuggestion(sources[i].db, sources[i].sortedQuery, typed,
                          [&entries](QByteArrayView entry) { entries.append(entry.toByteArray()); });
        others.append(entries);
    }
    // Nothing from the other lists (nearly every keystroke once a few letters are typed): the first list's
    // entries are the suggestions as they come.
    if (std::all_of(others.cbegin(), others.cend(),
                    [](const QList<QByteArray> &entries) { return entries.isEmpty(); })) {
        forEachSuggestion(sources.first().db, sources.first().sortedQuery, typed, onEntry);
        return;
    }
    QList<qsizetype> next(others.size(), 0);

    QByteArray lastHanded;
    bool anyHanded = false;
    const auto hand = [&](QByteArrayView entry) {
        if (anyHanded && entry == lastHanded)
            return;
        anyHanded = true;
        keepCopy(lastHanded, entry);
        onEntry(entry);
    };
    // Hands over, smallest first, the other lists' entries that do not sort after `limit` (all of them
    // without one).
    const auto handOthersUpTo = [&](const QByteArrayView *limit) {
        for (;;) {
            qsizetype smallest = -1;
            for (qsizetype list = 0; list < others.size(); ++list) {
                if (next[list] < others[list].size() &&
                    (smallest < 0 || sortsBefore(others[list][next[list]], others[smallest][next[smallest]])))
                    smallest = list;
            }
            if (smallest < 0)
                return;
            const QByteArray &entry = others[smallest][next[smallest]];
            if (limit && sortsBefore(*limit, entry))
                return;
            hand(entry);
            ++next[smallest];
        }
    };
    forEachSuggestion(sources.first().db, sources.first().sortedQuery, typed, [&](QByteArrayView entry) {
        handOthersUpTo(&entry);
        hand(entry);
    });
    handOthersUpTo(nullptr);
}

QStringList referenceSuggestions(Db which, const QString &sortedQuery, const QString &typed) {
    QStringList suggestions;
    forEachSuggestion(which, sortedQuery, typed,
                      [&suggestions](QByteArrayView entry) { suggestions << QString::fromUtf8(entry); });
    return suggestions;
}
