#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// Finding a patient from what is typed of the name: every typed word must begin one of the name's
// words, accents and case aside ("ben ah" finds "BENALI AHMED", "hadd" finds "EL HADDAD SAMIRA").
// Words are runs of letters and digits; spaces, hyphens, apostrophes and other signs only separate them.
// Two typed words may begin the same word of the name.

// A name as the search compares it: its words in capitals without accents (É → E, Œ → OE, ß → SS), each
// after one space (" EL HADDAD SAMIRA"), in UTF-8. A letter of another script (Arabic, Greek) keeps its
// script, in capitals where it has them.
QByteArray searchKey(QByteArrayView utf8Name);
QByteArray searchKey(QStringView name);

// The search keys of a long list, one per row, end to end in one block (every patient of the practice).
class SearchKeys {
public:
    int size() const { return int(m_starts.size()); }
    void clear();
    void reserve(int rows, qsizetype bytes);
    void append(QByteArrayView utf8Name);
    void replace(int row, QByteArrayView utf8Name);
    void remove(int row);
    QByteArrayView at(int row) const;

private:
    QByteArray m_text;
    QList<qsizetype> m_starts;
};

class NameSearch {
public:
    explicit NameSearch(QStringView typed = {});

    // Nothing typed but separators: every name matches.
    bool isEmpty() const { return m_words.isEmpty(); }

    bool matchesKey(QByteArrayView key) const;
    bool matches(QStringView name) const { return matchesKey(searchKey(name)); }

    // The rows whose name matches, in their order.
    QList<int> matchingRows(const SearchKeys &keys) const;

    bool operator==(const NameSearch &) const = default;

private:
    QList<QByteArray> m_words; // each typed word as it stands in a key, after its space
};
