// An archive's entry is found as the game finds it: a binary search over the directory in the
// order it is stored, so an entry of a directory out of that order may be there and never found.
#include "formats/DatDirectory.h"
#include "support/DatBuilder.h"
#include "support/TempFolder.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Builds small archives whose directory keeps a chosen order and checks which of their records
// DatDirectory can find. One test runs a table worked out by hand; the other compares 300 random
// directories with what std::bsearch gives under GameCompare. Both write and read the archive
// through DirectoryOf and turn the record that Find returns into its position with IndexOf, so
// among equal names it matters which one was met.
struct Lookup {
    QByteArray asked;
    int found; // the record's index in directory order; -1: none
};

// Order and misses are separate expectations: three equal names are in game order, yet the records
// at 0 and 2 are missed because the search stops at 1.
struct LookupCase {
    const char* label;
    QList<QByteArray> stored; // in directory order
    bool inGameOrder;
    // Indexes of the records that a search for their own name does not reach, ascending, since the
    // whole vector is compared.
    std::vector<std::uint32_t> missed;
    QList<Lookup> lookups;
};

// The position of a name in the list must become its record index, as every expected number refers
// to it. Each entry holds its own name as content, because the tests look at the directory alone.
std::shared_ptr<const DatDirectory> DirectoryOf(const QList<QByteArray>& names, const TempFolder& folder) {
    DatBuilder builder;
    builder.KeepOrder();
    for (const QByteArray& name : names)
        builder.Add(name, name);
    return DatDirectory::Read(builder.WriteTo(folder.File(QStringLiteral("test.dat"))));
}

// The subtraction is valid only for a pointer into this directory's own Records(), so a record
// must not be passed with another directory.
int IndexOf(const DatDirectory& directory, const DatRecord* record) {
    return record ? int(record - directory.Records().data()) : -1;
}

TEST(DatLookupTest, EachNameFindsTheRecordTheGamesSearchMeets) {
    // A case traced: with "ART\A.FRM" at 0 and "ART\_X.FRM" at 1, the search starts at 1. Since
    // 'a' (61) is above '_' (5F), it goes right, where nothing is left, so record 0 is missed.
    const LookupCase cases[] = {
        {"sorted: every entry found, in any letter case",
         {"art\\a.frm", "ART\\B.FRM", "proto\\items\\00000001.pro", "Text\\x.msg"},
         true,
         {},
         {{"ART\\A.FRM", 0},
          {"art\\b.frm", 1},
          {"PROTO\\Items\\00000001.PRO", 2},
          {"text\\x.msg", 3},
          {"art\\c.frm", -1},
          {"proto\\items\\00000001.pr", -1},
          {"zzz\\x.msg", -1}}},
        // Lower-cased, '_' (5F) sorts before the letters; upper-cased or as stored, after them.
        {"an underscore sorts before letters",
         {"ART\\_X.FRM", "ART\\A.FRM"},
         true,
         {},
         {{"art\\a.frm", 1}, {"art\\_x.frm", 0}}},
        {"sorted by the bytes as stored: not the game's order",
         {"ART\\A.FRM", "ART\\_X.FRM"},
         false,
         {0},
         {{"art\\a.frm", -1}, {"art\\_x.frm", 1}}},
        {"bytes compare unsigned",
         {"art\\z.frm", "art\\\xC4.frm"},
         true,
         {},
         {{"art\\z.frm", 0}, {"art\\\xC4.frm", 1}}},
        {"a name before the longer names it begins",
         {"art\\a", "art\\a.frm", "art\\ab"},
         true,
         {},
         {{"art\\a", 0}, {"art\\a.frm", 1}, {"art\\ab", 2}}},
        // The search's middle is "d": "c" sends it to the left half, where it is not.
        {"one entry out of place is missed",
         {"a\\a", "b\\b", "d\\d", "c\\c", "e\\e"},
         false,
         {3},
         {{"a\\a", 0}, {"b\\b", 1}, {"c\\c", -1}, {"d\\d", 2}, {"e\\e", 4}}},
        {"reversed: only the middle is found",
         {"e\\e", "d\\d", "c\\c", "b\\b", "a\\a"},
         false,
         {0, 1, 3, 4},
         {{"a\\a", -1}, {"b\\b", -1}, {"c\\c", 2}, {"d\\d", -1}, {"e\\e", -1}}},
        // The search compares the names as stored: "\readme.txt", as the lookups ask for
        // "readme.txt", would sort before every letter.
        {"a name without folder among folders, sorted as stored",
         {"art\\a.frm", "readme.txt", "text\\x.msg"},
         true,
         {},
         {{"art\\a.frm", 0}, {"\\README.TXT", 1}, {"text\\x.msg", 2}, {"readme.txt", -1}}},
        {"a name without folder out of order",
         {"b\\two.frm", "readme.txt", "a\\one.frm"},
         false,
         {2},
         {{"\\readme.txt", 1}, {"b\\two.frm", 0}, {"a\\one.frm", -1}}},
        {"a name split by a colon", {"art\\a.frm", "data:x.lst"}, true, {}, {{"DATA\\X.LST", 1}, {"data:x.lst", -1}}},
        {"names differing in case alone: the one the search meets",
         {"art\\inven\\knife.frm", "ART\\INVEN\\KNIFE.FRM"},
         true,
         {0},
         {{"art\\inven\\knife.frm", 1}, {"Art\\Inven\\Knife.frm", 1}}},
        {"three of one name: the middle one", {"a\\x", "A\\X", "a\\X"}, true, {0, 2}, {{"a\\x", 1}}},
        {"a twin out of order", {"b\\k", "a\\a", "B\\K"}, false, {0}, {{"b\\k", 2}, {"a\\a", 1}}},
        {"one entry", {"x\\y.pro"}, true, {}, {{"X\\Y.PRO", 0}, {"x\\z.pro", -1}, {"", -1}}},
        {"an empty directory", {}, true, {}, {{"x\\y.pro", -1}, {"", -1}}},
    };
    const TempFolder folder;
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto directory = DirectoryOf(c.stored, folder);
        // A wrong count would make the indexes below meaningless, so the test ends here.
        ASSERT_EQ(directory->Records().size(), std::size_t(c.stored.size()));
        // Equal neighbours still count as in order; only a name that sorts before its predecessor
        // breaks it.
        EXPECT_EQ(directory->InGameOrder(), c.inGameOrder);
        EXPECT_EQ(directory->Missed(), c.missed);
        for (std::size_t record = 0; record < directory->Records().size(); ++record)
            EXPECT_EQ(directory->IsFound(record), std::find(c.missed.begin(), c.missed.end(), record) == c.missed.end())
                << record;
        for (const Lookup& lookup : c.lookups)
            EXPECT_EQ(IndexOf(*directory, directory->Find(lookup.asked)), lookup.found) << lookup.asked.constData();
    }
}

// The game calls the C library's bsearch; glibc's makes the same steps, so any directory,
// sorted or not, gives the same record.
int GameCompare(const void* key, const void* record) {
    // bsearch passes the key first and the array element second; both are QByteArray here, as the
    // searches run over the list's own storage.
    const auto* name = static_cast<const QByteArray*>(key);
    const auto* stored = static_cast<const QByteArray*>(record);
    for (qsizetype k = 0;; ++k) {
        auto lower = [](const QByteArray& s, qsizetype at) {
            // Unsigned, C4 is 196 and sorts after 'z' (122); as a signed char it would be negative
            // and sort before. Past its end a name reads as 0, so "art\a" comes before
            // "art\a.frm".
            const int c = at < s.size() ? std::uint8_t(s[at]) : 0;
            // Folds only ASCII letters, whatever the locale: 'A' (65) becomes 97, while '_' (95)
            // stays and so sorts before it.
            return c >= 'A' && c <= 'Z' ? c + 32 : c;
        };
        const int a = lower(*name, k), b = lower(*stored, k);
        // Equal zeros mean that both names ended together, which gives 0 and is what stops the
        // loop for equal names.
        if (a != b || a == 0)
            return a - b;
    }
}

TEST(DatLookupTest, RandomDirectoriesGiveWhatTheCLibrarysBsearchGives) {
#ifndef __GLIBC__
    GTEST_SKIP() << "another C library's bsearch may meet another of several equal names";
#endif
    // Names without folder too: the stored names are what the search compares.
    const QList<QByteArray> pool = {"art\\a.frm",
                                    "ART\\A.FRM",
                                    "art\\_a.frm",
                                    "art\\b.frm",
                                    "art\\\xC4.frm",
                                    "proto\\items\\00000001.pro",
                                    "PROTO\\ITEMS\\00000002.PRO",
                                    "text\\x.msg",
                                    "text\\x.msgs",
                                    "z\\z",
                                    "readme.txt",
                                    "Art"};
    // The fixed seed gives the same directories on each run, so a failure can be repeated.
    QRandomGenerator random(20240421);
    const TempFolder folder;
    for (int round = 0; round < 300; ++round) {
        QList<QByteArray> stored;
        // The upper bound is exclusive, so there are 1 to 12 names. They are drawn with
        // repetition, which brings in twins as well as disorder.
        const int count = random.bounded(1, 13);
        for (int k = 0; k < count; ++k)
            stored.append(pool[random.bounded(int(pool.size()))]);
        SCOPED_TRACE(stored.join(' ').toStdString());
        const auto directory = DirectoryOf(stored, folder);
        std::vector<std::uint32_t> missed;
        for (qsizetype k = 0; k < stored.size(); ++k) {
            const void* got = std::bsearch(&stored[k], stored.constData(), std::size_t(stored.size()),
                                           sizeof(QByteArray), GameCompare);
            // Addresses are compared, not names: landing on an equal twin counts as a miss. With
            // two equal names alone, the search meets index 1 and 0 is listed.
            if (got != &stored[k])
                missed.push_back(std::uint32_t(k));
        }
        EXPECT_EQ(directory->Missed(), missed);
        // Names that were not drawn are asked for too, so absent entries are checked along with
        // stored ones.
        for (const QByteArray& asked : pool) {
            if (!asked.contains('\\'))
                continue; // the lookups ask for it as "\readme.txt"
            const void* got =
                std::bsearch(&asked, stored.constData(), std::size_t(stored.size()), sizeof(QByteArray), GameCompare);
            const int expected = got ? int(static_cast<const QByteArray*>(got) - stored.constData()) : -1;
            EXPECT_EQ(IndexOf(*directory, directory->Find(asked)), expected) << asked.constData();
        }
    }
}

} // namespace
