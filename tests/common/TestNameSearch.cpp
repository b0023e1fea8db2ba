/*
 * Checks the name search: a typed query finds a name when each typed word begins some word of the
 * name, once case, accents, ligatures and separators are folded away. Each case is checked twice,
 * against the name as text and against a key built from its UTF-8 bytes, and the two must agree.
 * Separate checks cover bytes that are not text and confirm that SearchKeys keeps row numbers in
 * step after replace and remove.
 */
#include "common/NameSearch.h"

#include <QtTest>

class TestNameSearch : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the typed query, the stored name and whether the name must be found; the slot
    // of the same name runs once per row.
    void everyTypedWordBeginsAWordOfTheName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("two word starts") << "ben ah"
                                         << "BENALI AHMED" << true;
        QTest::newRow("a later word of the name") << "hadd"
                                                  << "EL HADDAD SAMIRA" << true;
        QTest::newRow("the words in another order") << "ahmed benali"
                                                    << "BENALI AHMED" << true;
        QTest::newRow("the middle of a word is no start") << "ali"
                                                          << "BENALI AHMED" << false;
        QTest::newRow("one typed word matching nothing") << "ben ahx"
                                                         << "BENALI AHMED" << false;
        // "benalia" is longer than the name word BENALI, so it is no prefix of it and the row
        // fails.
        QTest::newRow("a typed word longer than the name's") << "benalia"
                                                             << "BENALI AHMED" << false;
        QTest::newRow("small letters typed, capitals stored") << "benali"
                                                              << "BENALI AHMED" << true;
        QTest::newRow("capitals typed, small letters stored") << "BEN"
                                                              << "Benali Ahmed" << true;
        QTest::newRow("no accent typed, accents stored") << "helene ev"
                                                         << "HÉLÈNE ÉVRARD" << true;
        QTest::newRow("accents typed, none stored") << "Hélène"
                                                    << "HELENE DUPONT" << true;
        QTest::newRow("cedilla") << "franc"
                                 << "FRANÇOIS MARC" << true;
        QTest::newRow("a ligature spelt in two letters") << "coeur"
                                                         << "CŒUR JEAN" << true;
        // ß folds to two letters S, so the stored word reads GROSS and "gross" begins it.
        QTest::newRow("sharp s spelt SS") << "gross"
                                          << "GROß PETER" << true;
        QTest::newRow("a hyphen separates words") << "hadd"
                                                  << "EL-HADDAD SAMIRA" << true;
        // The typed hyphen splits the query into "el" and "hadd", and each begins a word of the
        // name.
        QTest::newRow("a hyphen typed separates too") << "el-hadd"
                                                      << "EL HADDAD SAMIRA" << true;
        QTest::newRow("an apostrophe separates words") << "art"
                                                       << "D'ARTAGNAN CHARLES" << true;
        QTest::newRow("several spaces typed") << "  ben   ah  "
                                              << "BENALI AHMED" << true;
        // Both "ben" and "be" begin BENALI, so a typed word needs some word it begins but not a
        // word of its own.
        QTest::newRow("two typed words may begin one word") << "ben be"
                                                            << "BENALI AHMED" << true;
        QTest::newRow("digits are words") << "77"
                                          << "MARTIN JEAN 77" << true;
        QTest::newRow("a letter without a Latin form") << "محم"
                                                       << "محمد علي" << true;
        QTest::newRow("a caron of Latin Extended-A") << "zizek"
                                                     << "ŽIŽEK SLAVOJ" << true;
        QTest::newRow("two accents on one letter, further in Unicode") << "nguyen v"
                                                                       << "NGUYỄN VĂN AN" << true;
        QTest::newRow("a styled letter beyond the first plane reads plain") << "ali"
                                                                            << "𝐀LI BEN" << true;
        QTest::newRow("nothing typed finds everyone") << ""
                                                      << "BENALI AHMED" << true;
        QTest::newRow("only spaces typed finds everyone") << "   "
                                                          << "BENALI AHMED" << true;
        // An empty name has no words, so any typed word fails; only an empty query finds it.
        QTest::newRow("an empty name is found by nothing typed only") << "a"
                                                                      << "" << false;
    }
    // Runs the same row through matches on text and through matchesKey on a key built from bytes,
    // so the two paths cannot drift apart.
    void everyTypedWordBeginsAWordOfTheName() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(bool, found);
        const NameSearch search(typed);
        QCOMPARE(search.matches(name), found);
        // A name read from the store as UTF-8 gives the same key as the same name as text.
        QCOMPARE(search.matchesKey(searchKey(QByteArrayView(name.toUtf8()))), found);
    }

    // A name stored by another program may hold bytes that are no UTF-8: they separate words.
    void bytesThatAreNoTextSeparateWords() {
        // The literal is split in two because a hex escape takes every hex digit after it, and
        // "\xffA" would swallow the A. The key begins each word with a space, and the bad byte
        // becomes one, which gives " BEN ALI".
        QCOMPARE(searchKey(QByteArrayView("BEN\xff"
                                          "ALI")),
                 QByteArray(" BEN ALI"));
        // A lone byte that forms no text leaves only a separator, a key with no words.
        QCOMPARE(searchKey(QByteArrayView("\xc3")), QByteArray(" "));
        // Because the bad byte made ALI a word of its own, "ali" now begins a word.
        QVERIFY(NameSearch(u"ali").matchesKey(searchKey(QByteArrayView("BEN\xff"
                                                                       "ALI"))));
    }

    // Row numbers are positions in append order: 0 ABDOU, 1 BENALI, 2 BÉNARD, 3 EL HADDAD. "ben"
    // finds 1 and 2 because the accent on BÉNARD folds away.
    void keysFollowTheRowsTheyStandFor() {
        SearchKeys keys;
        for (const char *name : {"ABDOU SALIM", "BENALI AHMED", "BÉNARD LUC", "EL HADDAD SAMIRA"})
            keys.append(name);
        QCOMPARE(NameSearch(u"ben").matchingRows(keys), QList<int>({1, 2}));
        QCOMPARE(NameSearch(u"").matchingRows(keys), QList<int>({0, 1, 2, 3}));
        QCOMPARE(NameSearch(u"zz").matchingRows(keys), QList<int>());

        // Row 0 becomes BENOIT, and removing row 2 drops BÉNARD and shifts EL HADDAD from 3 to 2.
        // The search must see those new positions, so "ben" finds rows 0 and 1.
        keys.replace(0, "BENOIT MARC");
        keys.remove(2);
        QCOMPARE(keys.size(), 3);
        QCOMPARE(NameSearch(u"ben").matchingRows(keys), QList<int>({0, 1}));
        QCOMPARE(keys.at(2).toByteArray(), QByteArray(" EL HADDAD SAMIRA"));
    }
};

// The moc include is required because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNameSearch)
#include "TestNameSearch.moc"
