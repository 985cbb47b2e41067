/*
 * Takes message files out of the real master.dat, turns each into a cache file, and checks what
 * the cache returns and what is written back. Every test begins with Extract, which puts a private
 * copy into the temporary folder, so edits and flushes leave the archive alone. BuildMessageCache
 * must come before any read or write of a message text, and FlushMessageCache then carries the
 * cache's texts into the extracted file. The line counts and texts are those of one particular set
 * of game files.
 */
#include "formats/DatDirectory.h"
#include "formats/MessageFileCheck.h"
#include "formats/TextLines.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The real message files of master.dat, through the cache and back.
class RealDataMessagesTest : public ::testing::Test {
protected:
    // Runs before each test; without the game's files the test body is skipped.
    void SetUp() override {
        if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        ForgetDatDirectories();
    }

    // Extracts text\english\game\<name> into the temporary folder; returns its path.
    QString Extract(const QString& name) {
        const QString archive = QStringLiteral(QUILLON_REALDATA_DIR) + QStringLiteral("\\master.dat");
        const QString entry = QStringLiteral("text\\english\\game\\") + name;
        // A successful lookup leaves the entry's record in the global FoundEntry, from which the
        // next call takes its sizes, offset and type, so the two must stay in this order. EXPECT
        // is used because an ASSERT cannot return from a function with a result.
        EXPECT_TRUE(FindDatEntry(archive, entry));
        ExtractDatEntry(archive, entry, QString::number(FoundEntry.UnpackedSize),
                        QString::number(FoundEntry.PackedSize), QString::number(FoundEntry.Offset),
                        FoundEntry.EntryType, m_out.Path() + QLatin1Char('/'), m_ui);
        return m_out.File(name);
    }

    TempFolder m_out;
    RecordingUiServices m_ui;
};

TEST_F(RealDataMessagesTest, UneditedMessageFilesComeBackByteForByte) {
    struct Case {
        const char* name;
        // All lines of the message file, including those that the cache leaves out.
        int lines;
        int carried; // message lines the cache holds
    } cases[] = {{"pro_item.msg", 1157, 1157}, {"proto.msg", 316, 219}, {"perk.msg", 250, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString msg = Extract(QLatin1String(c.name));
        // Read before the flush, because the flush writes into this same file.
        const QByteArray original = ReadWholeFile(msg);
        EXPECT_EQ(SplitTextLines(original).size(), c.lines);
        const QString cache = m_out.File(QLatin1String(c.name) + QStringLiteral(".ini"));
        BuildMessageCache(msg, cache);
        // The cache has one line more than the messages it holds: for proto.msg 219 + 1 = 220.
        EXPECT_EQ(SplitTextLines(ReadWholeFile(cache)).size(), c.carried + 1);
        // Of the 316 lines in proto.msg, 97 are not in the cache. They must come through the flush
        // unchanged too, since the whole file is compared.
        FlushMessageCache(cache, msg);
        EXPECT_EQ(ReadWholeFile(msg), original);
    }
}

TEST_F(RealDataMessagesTest, TheCacheHoldsTheTextsTheListsShow) {
    const QString proto = m_out.File(QStringLiteral("proto.ini"));
    BuildMessageCache(Extract(QStringLiteral("proto.msg")), proto);
    EXPECT_EQ(ReadMessageText(proto, 100), "Glass");
    EXPECT_EQ(ReadMessageText(proto, 256), "explosion");
    EXPECT_EQ(ReadMessageText(proto, 318), "7.62mm");
    // A number without a text to show reads as an empty string, not as an error.
    EXPECT_EQ(ReadMessageText(proto, 319), "");

    const QString perk = m_out.File(QStringLiteral("perk.ini"));
    BuildMessageCache(Extract(QStringLiteral("perk.msg")), perk);
    // The text goes on past a closing brace, so the first brace does not end it here.
    EXPECT_EQ(ReadMessageText(perk, 137), "ERROR -- UNIMPED}  # was -- Friendly Fo");

    const QString items = m_out.File(QStringLiteral("pro_item.ini"));
    BuildMessageCache(Extract(QStringLiteral("pro_item.msg")), items);
    EXPECT_EQ(ReadMessageText(items, 23101), "");
    EXPECT_FALSE(ReadMessageText(items, 59600).isEmpty());
}

TEST_F(RealDataMessagesTest, AnEditedItemTextChangesOnlyItsOwnLine) {
    const QString msg = Extract(QStringLiteral("pro_item.msg"));
    const QList<TextLine> before = SplitTextLines(ReadWholeFile(msg));
    const QString cache = m_out.File(QStringLiteral("pro_item.ini"));
    BuildMessageCache(msg, cache);
    // Number 100 already has a line, which must be replaced where it stands. Number 59700 in the
    // next call has none and must come out as a new line.
    WriteMessageText(cache, 100, "Renamed by Quillon");
    WriteMessageText(cache, 59700, "A new item");
    FlushMessageCache(cache, msg);
    const QList<TextLine> after = SplitTextLines(ReadWholeFile(msg));
    // One added line is expected. The assertion also keeps after[i] in range in the loop below.
    ASSERT_EQ(after.size(), before.size() + 1);
    int changed = 0;
    // Compares only the positions that existed before, including their line ends. The added line
    // lies beyond them and is checked last.
    for (qsizetype i = 0; i < before.size(); ++i)
        if (after[i].text != before[i].text || after[i].ending != before[i].ending) {
            ++changed;
            // Any line that differs must be the edited one; with the count of 1 below, this rules
            // out a change anywhere else.
            EXPECT_EQ(after[i].text, "{100}{}{Renamed by Quillon}");
        }
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(after.back().text, "{59700}{}{A new item}");
}

// The game loads these files, so the check must find nothing in them to warn about.
TEST_F(RealDataMessagesTest, TheGamesOwnMessageFilesHaveNoUnloadableLine) {
    for (const QString name : {"proto.msg", "pro_item.msg", "perk.msg"}) {
        const QList<MessageLineProblem> problems = UnloadableMessageLines(ReadWholeFile(Extract(name)));
        EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << " line " << problems.value(0).line << ": "
                                        << problems.value(0).reason.toStdString();
    }
}

} // namespace
