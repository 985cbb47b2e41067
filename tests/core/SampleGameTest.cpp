/*
 * Writes a small generated game into a temporary folder and checks that its lists, prototypes and
 * pictures agree with each other. The names in master.dat are gathered once into a lower-case set,
 * and most later checks ask that set. The loose lists under data supply the names to ask for, so a
 * row added to a list without its file in the archive fails here. Files in critter.dat are looked
 * up one by one instead.
 */
#include "formats/DatDirectory.h"
#include "formats/ListFile.h"
#include "formats/ProtoField.h"
#include "formats/ProtoLayout.h"
#include "game/WornPictures.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"
#include "support/SampleGame.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The sample game must be a game the editor can use all of: every file it reads at start-up,
// every listed prototype, and a picture for every row a list offers.
TEST(SampleGameTest, HoldsEverythingTheEditorCanAskFor) {
    TempFolder dir;
    const QString game = WriteSampleGame(dir.File(QStringLiteral("game")), {.items = 30, .looseFiles = true});
    ForgetDatDirectories();
    const QString master = game + QStringLiteral("/master.dat");
    const QString critter = game + QStringLiteral("/critter.dat");

    // Holds lower-case names only, so every name asked of it must be lower-case too, including
    // those read from the lists.
    QSet<QString> inMaster;
    for (const TDanePliku& entry : ListDatEntries(master))
        inMaster.insert(entry.Name.toLower());
    for (const char* name : {"text\\english\\game\\perk.msg", "text\\english\\game\\pro_item.msg",
                             "text\\english\\game\\pro_misc.msg", "text\\english\\game\\proto.msg",
                             "scripts\\scripts.lst", "art\\inven\\inven.lst", "art\\items\\items.lst",
                             "proto\\items\\items.lst"})
        EXPECT_TRUE(inMaster.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(FindDatEntry(critter, QStringLiteral("art\\critters\\critters.lst")));

    const QList<QByteArray> items = ReadListLines(game + QStringLiteral("/data/proto/items/items.lst"), 12);
    ASSERT_EQ(items.size(), 30);
    QSet<int> types;
    for (const QByteArray& name : items) {
        SCOPED_TRACE(name.toStdString());
        // Each listed prototype must exist twice: in the archive, checked here, and as a loose
        // file, which is read below.
        EXPECT_TRUE(inMaster.contains(QStringLiteral("proto\\items\\") + QString::fromLatin1(name)));
        const QString path = game + QStringLiteral("/data/proto/items/") + QString::fromLatin1(name);
        // The item type is a single byte in the common header, so it can be read before the file's
        // own layout is known.
        const int type = ReadProtoField(path, ProtoLayout::Common::ItemTypeCode.offset, 1);
        types.insert(type);
        // The type found in the file decides the size it must have: a file with type code 0 has to
        // be 129 bytes long.
        EXPECT_EQ(QFileInfo(path).size(), ProtoLayout::FileSize(static_cast<ItemType>(type)));
    }
    // The set drops repeats, so this holds only if the 30 items include each item type at least
    // once.
    EXPECT_EQ(types.size(), ProtoLayout::ItemTypeCount);

    // Pairs a loose art list with the archive folder its rows refer to. Rows are trimmed before
    // the lookup, since blanks around a name would make it miss.
    for (const auto& [list, folder] : {std::pair{"/data/art/inven/inven.lst", "art\\inven\\"},
                                       std::pair{"/data/art/items/items.lst", "art\\items\\"}})
        for (const QByteArray& row : ReadListLines(game + QLatin1String(list)))
            EXPECT_TRUE(inMaster.contains(QLatin1String(folder) + QString::fromLatin1(row).trimmed())) << row.data();
    // Every worn picture row needs its frame file in critter.dat, named by the row's base name
    // followed by "aa.frm".
    for (int row = 0; row < WornPictureCount; ++row)
        EXPECT_TRUE(FindDatEntry(critter, QStringLiteral("art\\critters\\") +
                                              QString::fromLatin1(WornPictureBaseName(row)) + QStringLiteral("aa.frm")))
            << row;
}

} // namespace
