// The real prototypes of every kind as master.dat holds them: where each kind's files are, the
// sizes and PID types they have, and the oddities real lists have.
#include "formats/DatDirectory.h"
#include "formats/ListFile.h"
#include "formats/ProtoKinds.h"
#include "game/GameFolder.h"
#include "exchange/GameFolderItems.h"
#include "game/GameItems.h"
#include "items/KindFields.h"
#include "items/UnreadBytes.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class RealDataKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without the game's
        // files reports a skip and not a failure.
        if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        ForgetDatDirectories();
        m_game.directory = QStringLiteral(QUILLON_REALDATA_DIR);
    }

    GameFolder m_game;
    RecordingUiServices m_ui;
};

TEST_F(RealDataKindsTest, EveryLineOfEveryKindsListHasAPrototypeOfItsKind) {
    const struct {
        // The kind to check, with the number of lines its list must have.
        ProtoKind kind;
        qsizetype lines;
        qsizetype pidsNamingAnotherLine; // a real critter's PID names another line than its own
    } cases[] = {{ProtoKind::Critters, 549, 1}, {ProtoKind::Scenery, 2300, 0}, {ProtoKind::Walls, 1944, 0},
                 {ProtoKind::Tiles, 3891, 0}, {ProtoKind::Misc, 50, 0}};
    for (const auto& c : cases) {
        const ProtoKindInfo& kind = InfoOf(c.kind);
        // Archive paths use backslashes, and the trailing one lets a file name be appended
        // directly.
        const QString folder = QStringLiteral("proto\\%1\\").arg(QLatin1String(kind.folder));
        const auto list = ReadGameFile(m_game, folder, QLatin1String(kind.folder) + QStringLiteral(".lst"), m_ui);
        ASSERT_TRUE(list) << kind.name;
        const QList<QByteArray> lines = ListLinesOf(*list, ListedNameLength);
        EXPECT_EQ(lines.size(), c.lines) << kind.name;
        qsizetype otherLine = 0;
        for (qsizetype line = 0; line < lines.size(); ++line) {
            const QByteArray bytes =
                ReadFromLowerLayers(m_game, folder, QString::fromLatin1(lines[line]), WholeGameFile, m_ui);
            // Each kind allows two file sizes. A wrong size ends the test here, before the PID is
            // read from the first four bytes.
            ASSERT_TRUE(bytes.size() == kind.sizes[0] || bytes.size() == kind.sizes[1])
                << kind.name << " " << lines[line].toStdString() << " holds " << bytes.size() << " bytes";
            // The PID is stored with its most significant byte first. The top byte is the type and
            // the lower 24 bits are a line number: 0x02000005 has type 2 and number 5.
            const quint32 pid = qFromBigEndian<quint32>(bytes.constData());
            EXPECT_EQ(int(pid >> 24), kind.pidType) << kind.name << " " << lines[line].toStdString();
            // PIDs count lines from 1 while the loop counts from 0, so number 5 belongs to index
            // 4. Mismatches are counted, not failed at once, because the critters have one.
            if (qsizetype(pid & 0xFFFFFF) != line + 1)
                ++otherLine;
        }
        EXPECT_EQ(otherLine, c.pidsNamingAnotherLine) << kind.name;
        // Each kind also needs its message file in the archived text folder.
        EXPECT_TRUE(ReadGameFile(m_game, m_game.ArchivedTextFolder(), QLatin1String(kind.messageFile) + QStringLiteral(".msg"), m_ui))
            << kind.name;
    }
}

} // namespace

// One real prototype of every kind and subtype, each bit flipped in turn: exactly one field shows
// the flip, as the page, the table and the files show the fields; a bit no field reads is in the
// dump's rest, and those are only the file's identity (PID, message number) and the parts of the
// type and material codes the game's lists never reach.
TEST_F(RealDataKindsTest, EveryBitOfARealPrototypeIsOneFieldsOrTheRestsAndShowsThereAlone) {
    for (const ProtoKindInfo& info : ProtoKinds) {
        const GameFolderItems game = ReadGameFolderItems(m_game, m_ui, info.kind);
        QSet<int> seen;
        for (const GameItem& item : game.items) {
            if (!item.IsLoaded())
                continue;
            const int subtype = SubtypeOf(info.kind, item.item.bytes);
            if (seen.contains(subtype))
                continue;
            seen.insert(subtype);
            const QByteArray& bytes = item.item.bytes;
            const QList<const ItemField*> fields = KindFieldsOf(info.kind, subtype);
            QSet<int> unread;
            for (const ByteRun& run : UnreadRuns(info.kind, subtype, bytes.size()))
                for (int at = run.offset; at < run.offset + run.length; ++at)
                    unread.insert(at);
            for (int at = 0; at < bytes.size(); ++at) {
                for (int bit = 0; bit < 8; ++bit) {
                    QByteArray flipped = bytes;
                    flipped[at] = char(flipped[at] ^ (1 << bit));
                    if (SubtypeOf(info.kind, flipped) != subtype)
                        continue; // another subtype's fields: the type code itself
                    QStringList changed;
                    for (const ItemField* field : fields)
                        if (ColumnValue(*field, bytes, game.lists).text != ColumnValue(*field, flipped, game.lists).text)
                            changed.append(QLatin1String(field->name));
                    EXPECT_EQ(changed.size(), unread.contains(at) ? 0 : 1)
                        << info.name << " " << item.fileName.toStdString() << " byte 0x" << std::hex << at << " bit "
                        << bit << ": " << changed.join(QLatin1Char(' ')).toStdString();
                }
            }
        }
    }
}
