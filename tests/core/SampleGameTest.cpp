/*
 * Writes a sample game into a temporary folder and reads it back through the calls that serve a
 * real one. Each test forgets the archive directories after writing, then follows the data from a
 * list line to the prototype's bytes, from there to its subtype and fields, and on to the picture
 * or list row they name. Items are checked as loose files against the archives, the other kinds
 * through ReadGameFolderItems, and a few fields against the exact text they show.
 */
#include "exchange/GameFolderItems.h"
#include "formats/DatDirectory.h"
#include "formats/ListFile.h"
#include "formats/ProtoField.h"
#include "formats/ProtoLayout.h"
#include "game/ObjectArt.h"
#include "game/WornPictures.h"
#include "game/unpack.h"
#include "items/KindFieldTables.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "items/KindLists.h"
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
    // The loose files are needed here: the item list and the prototypes are read straight from
    // data/ below, and then looked for in master.dat too.
    const QString game = WriteSampleGame(dir.File(QStringLiteral("game")), {.items = 30, .looseFiles = true});
    // Done before the first lookup, so that no directory remembered from another test's game is
    // used.
    ForgetDatDirectories();
    const QString master = game + QStringLiteral("/master.dat");
    const QString critter = game + QStringLiteral("/critter.dat");

    QSet<QString> inMaster;
    // Names go in as lower case and are compared exactly, so the names in the sample's own lists
    // must be lower case as well.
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
        EXPECT_TRUE(inMaster.contains(QStringLiteral("proto\\items\\") + QString::fromLatin1(name)));
        const QString path = game + QStringLiteral("/data/proto/items/") + QString::fromLatin1(name);
        // The type code in the prototype itself picks the size the file must have, and the set
        // collects the codes met.
        const int type = ReadProtoField(path, ProtoLayout::Common::ItemTypeCode.offset, 1);
        types.insert(type);
        EXPECT_EQ(QFileInfo(path).size(), ProtoLayout::FileSize(static_cast<ItemType>(type)));
    }
    // The 30 items must between them cover the item types; a type met twice counts once in the
    // set.
    EXPECT_EQ(types.size(), ProtoLayout::ItemTypeCount);

    // Each list is paired with the archive folder of its pictures. Rows are trimmed before the two
    // are joined, so spaces around a name do not matter.
    for (const auto& [list, folder] : {std::pair{"/data/art/inven/inven.lst", "art\\inven\\"},
                                       std::pair{"/data/art/items/items.lst", "art\\items\\"}})
        for (const QByteArray& row : ReadListLines(game + QLatin1String(list)))
            EXPECT_TRUE(inMaster.contains(QLatin1String(folder) + QString::fromLatin1(row).trimmed())) << row.data();
    // A worn picture is asked for by its base name with aa.frm added, and must be in critter.dat,
    // not master.dat.
    for (int row = 0; row < WornPictureCount; ++row)
        EXPECT_TRUE(FindDatEntry(critter, QStringLiteral("art\\critters\\") +
                                              QString::fromLatin1(WornPictureBaseName(row)) + QStringLiteral("aa.frm")))
            << row;
}

// Every kind beside the items, read from the archives as a fresh installation holds it: each
// listed prototype whole, of its kind's size, PID and message number, named, with its picture,
// and every list value it holds named by a row of the list the game's files give.
TEST(SampleGameTest, EveryOtherKindReadsWholeNamedAndPictured) {
    TempFolder dir;
    // No loose files are asked for, so each prototype must come from master.dat, which the layer
    // check below confirms.
    const QString game = WriteSampleGame(dir.File(QStringLiteral("game")), {.items = 7});
    ForgetDatDirectories();
    QSet<QString> inArchives;
    for (const char* archive : {"/master.dat", "/critter.dat"})
        for (const TDanePliku& entry : ListDatEntries(game + QLatin1String(archive)))
            inArchives.insert(entry.Name.toLower());
    RecordingUiServices ui;
    for (const ProtoKindInfo& info : ProtoKinds) {
        if (info.kind == ProtoKind::Items)
            continue;
        SCOPED_TRACE(info.name);
        const GameFolderItems read = ReadGameFolderItems(GameFolder{game}, ui, info.kind);
        EXPECT_GE(read.items.size(), 4);
        const QStringList artList = read.lists.Rows(KindLists::Art);
        QSet<int> subtypes;
        for (qsizetype line = 0; line < read.items.size(); ++line) {
            const GameItem& item = read.items[line];
            SCOPED_TRACE(item.fileName.toStdString());
            ASSERT_TRUE(item.IsLoaded()) << item.problem.toStdString();
            EXPECT_EQ(item.layer, QStringLiteral("master.dat"));
            const QByteArray& bytes = item.item.bytes;
            const int subtype = SubtypeOf(info.kind, bytes);
            subtypes.insert(subtype);
            EXPECT_FALSE(SubtypeName(info.kind, subtype).isEmpty());
            // Critters of the newer layout, with the damage type.
            EXPECT_EQ(bytes.size(),
                      info.kind == ProtoKind::Critters ? info.sizes[0] : RequiredSize(info.kind, subtype));
            // The PID holds the kind's type in its top byte and the list line, counted from 1,
            // below it: type 2 on the third line gives 0x02000003.
            EXPECT_EQ(FieldValue(bytes, ProtoLayout::Common::Pid), (info.pidType << 24) | int(line + 1));
            // Message numbers go up by 100 with the line, so the third line has 300.
            EXPECT_EQ(item.item.MessageNumber(), 100 * int(line + 1));
            EXPECT_FALSE(item.name.isEmpty());
            EXPECT_FALSE(item.description.isEmpty());
            const ArtFile art = CataloguePictureOf(info.kind, bytes, artList);
            EXPECT_FALSE(art.name.isEmpty());
            EXPECT_TRUE(inArchives.contains((art.folder + art.name).toLower())) << art.name.toStdString();
            for (const ItemField* field : KindFieldsOf(info.kind, subtype))
                if (field->kind == FieldKind::List) {
                    // A cell that still shows a number holds a value that no row of its list
                    // names.
                    const CellValue cell = ColumnValue(*field, bytes, read.lists);
                    EXPECT_FALSE(cell.isNumber || cell.text.isEmpty())
                        << field->name << " shows " << cell.text.toStdString();
                }
        }
        // Subtypes are gathered for each kind, but full coverage is asked of the scenery alone.
        if (info.kind == ProtoKind::Scenery) {
            EXPECT_EQ(subtypes.size(), ScenerySubtypeCount);
        }
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char('\n')).toStdString();
}

// What the pages name by the game's files: a stairs' and a ladder's map by maps.txt, a critter's
// head by heads.lst (whose picture is there), its AI packet by ai.txt, its body and kill type by
// proto.msg.
TEST(SampleGameTest, TheKindsPagesNameWhatTheGamesFilesGive) {
    TempFolder dir;
    const QString game = WriteSampleGame(dir.File(QStringLiteral("game")), {.items = 7});
    ForgetDatDirectories();
    RecordingUiServices ui;
    const struct {
        ProtoKind kind;
        // Line in the kind's list, counted from 1, so the item is at index line - 1.
        int line;
        const char* field;
        const char* shown;
    } cases[] = {
        {ProtoKind::Scenery, 3, "DestinationMap", "cave1"},
        {ProtoKind::Scenery, 5, "DestinationMap", "town1"},
        {ProtoKind::Scenery, 4, "ElevatorType", "Vault 13"},
        {ProtoKind::Critters, 1, "AiPacket", "Sample Animal"},
        {ProtoKind::Critters, 4, "AiPacket", "Sample Guard"},
        {ProtoKind::Critters, 3, "HeadFid", "hdtradr"},
        {ProtoKind::Critters, 1, "BodyType", "Quadruped"},
        {ProtoKind::Critters, 1, "KillType", "Rats"},
        {ProtoKind::Critters, 1, "Fid", "masrat,24"},
        {ProtoKind::Misc, 7, "Fid", "flame01.frm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(InfoOf(c.kind).name) + " " + std::to_string(c.line) + " " + c.field);
        const GameFolderItems read = ReadGameFolderItems(GameFolder{game}, ui, c.kind);
        ASSERT_GE(read.items.size(), c.line);
        const QByteArray& bytes = read.items[c.line - 1].item.bytes;
        // The field is looked up for the prototype's own subtype, since the fields depend on it;
        // the null check must come before the field is used below.
        const ItemField* field = KindFieldOfType(c.kind, QLatin1String(c.field), SubtypeOf(c.kind, bytes));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(ColumnValue(*field, bytes, read.lists).text, QLatin1String(c.shown));
    }
    // The head's list row reads hdtradr, while its picture's file name has gv added to that.
    EXPECT_TRUE(FindDatEntry(game + QStringLiteral("/master.dat"), QStringLiteral("art\\heads\\hdtradrgv.frm")));
}

} // namespace
