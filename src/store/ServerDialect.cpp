/*
 * Rewrites statements spelled for SQLite into the server's spelling through a chain of text
 * rewrites in a fixed order, then caches the result by the original text. The order matters.
 * Columns are named before inWrittenOrder looks for a plain read. inWrittenOrder adds its order by
 * rowid before withNullsAsInTheFiles runs, so that key gets its nulls rule too. Placeholders are
 * numbered last, on the finished text. writesData looks only at the first keyword.
 */
#include "store/ServerDialect.h"

#include "store/Tables.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Names are matched without regard to letter case.
const TableDefinition *tableNamed(const QString &name) {
    for (const TableDefinition &definition : tableDefinitions())
        if (name.compare(QLatin1String(definition.table), Qt::CaseInsensitive) == 0)
            return &definition;
    return nullptr;
}

QString withNamedColumns(const QString &sql) {
    static const QRegularExpression everyColumn(QStringLiteral(R"(^(\s*select\s+(?:distinct\s+)?)\*(\s+from\s+)(\w+))"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = everyColumn.match(sql);
    if (!match.hasMatch())
        return sql;
    const TableDefinition *definition = tableNamed(match.captured(3));
    if (!definition)
        return sql;
    // Example: "select * from T where x = ?" becomes "select a,b from T where x = ?" when T is a
    // defined table with columns a and b; an unknown table keeps its star.
    return match.captured(1) + definition->columns.join(QLatin1Char(',')) + match.captured(2) + match.captured(3) +
           sql.mid(match.capturedEnd(3));
}

QString withoutUnaryPlus(QString sql) {
    // A plus counts only after the start, a space, a comma or an opening parenthesis, and before a
    // letter or underscore. So "where +code = ?" becomes "where code = ?", while "a + 1" keeps its
    // plus.
    static const QRegularExpression unaryPlus(QStringLiteral(R"((^|[\s,(])\+(?=[A-Za-z_]))"));
    return sql.replace(unaryPlus, QStringLiteral("\\1"));
}

QString withWideCasts(QString sql) {
    static const QRegularExpression integerCast(QStringLiteral(R"(\bas\s+integer\s*\))"),
                                                QRegularExpression::CaseInsensitiveOption);
    return sql.replace(integerCast, QStringLiteral("as bigint)"));
}

// The keys of the last "order by" at the outer level, each told where its nulls go.
QString withNullsAsInTheFiles(const QString &sql) {
    static const QRegularExpression orderBy(QStringLiteral(R"(\border\s+by\s)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression limit(QStringLiteral(R"(\s+limit\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression descending(QStringLiteral(R"(\s+desc\s*$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch found;
    qsizetype start = -1;
    for (auto it = orderBy.globalMatch(sql); it.hasNext();) {
        found = it.next();
        start = found.capturedEnd();
    }
    if (start < 0)
        return sql;
    const QRegularExpressionMatch limitMatch = limit.match(sql, start);
    // The keys end at a following limit, or else at the end of the text.
    const qsizetype end = limitMatch.hasMatch() ? limitMatch.capturedStart() : sql.size();
    // The keys, split at the commas outside parentheses.
    QStringList keys;
    int depth = 0;
    qsizetype keyStart = start;
    // depth counts the open parentheses, so commas inside one, such as a function's arguments, do
    // not split keys.
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = sql[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            keys << sql.mid(keyStart, i - keyStart);
            keyStart = i + 1;
        }
    }
    keys << sql.mid(keyStart, end - keyStart);
    // Example: "order by b desc, c limit 5" becomes "order by b desc nulls last,c nulls first
    // limit 5".
    for (QString &key : keys) {
        const bool down = descending.match(key).hasMatch();
        key = key.trimmed() + (down ? QStringLiteral(" nulls last") : QStringLiteral(" nulls first"));
    }
    return sql.left(start) + keys.join(QLatin1Char(',')) + (end < sql.size() ? sql.mid(end) : QString());
}

// Rows read without an order come in the order they were written, as the files give them (the server's
// own order changes as rows are updated): a plain read of one table is ordered by its row number.
QString inWrittenOrder(const QString &sql) {
    static const QRegularExpression plainRead(QStringLiteral(R"(^\s*select\s+(?!distinct\b)[^()]*\sfrom\s+(\w+)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ordered(QStringLiteral(R"(\b(order|group)\s+by\b|\blimit\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = plainRead.match(sql);
    // Left alone when the read is not of one defined table, uses distinct, has a parenthesis
    // before its from, or already has an ordering, grouping or limit. rowid is the identity column
    // that the server's tables end with.
    if (!match.hasMatch() || !tableNamed(match.captured(1)) || ordered.match(sql).hasMatch())
        return sql;
    return sql + QStringLiteral(" order by rowid");
}

// Numbered placeholders; a `?` inside a quoted text stays as it is.
QString numberedPlaceholders(const QString &sql) {
    QString result;
    result.reserve(sql.size() + 16);
    int number = 0;
    QChar quote;
    for (const QChar c : sql) {
        // Inside a quoted text only the same quote ends it, and a doubled quote closes and reopens
        // it. Example: "a = ? and b = '?'" becomes "a = $1 and b = '?'".
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            result += QLatin1Char('$') + QString::number(++number);
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace

QString serverStatement(const QString &sql) {
    static QHash<QString, QString> made;
    if (const auto found = made.constFind(sql); found != made.cend())
        return *found;
    const QString translated = numberedPlaceholders(
        withNullsAsInTheFiles(withWideCasts(withoutUnaryPlus(inWrittenOrder(withNamedColumns(sql))))));
    return *made.insert(sql, translated);
}

bool writesData(const QString &sql) {
    // Seven characters, after trimming and lower-casing, hold each of the three six-letter
    // keywords, so leading spaces and any letter case still count.
    const QString start = sql.trimmed().left(7).toLower();
    return start.startsWith(QLatin1String("insert")) || start.startsWith(QLatin1String("update")) ||
           start.startsWith(QLatin1String("delete"));
}
