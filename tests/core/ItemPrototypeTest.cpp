#include "items/ItemFields.h"
#include "items/ItemPrototype.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "support/ProtoBuilder.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

// A prototype loads when it holds every field its type shows, whatever its file size says.
TEST(ItemPrototypeTest, LoadsOnlyWhatHoldsEveryFieldOfItsType) {
    const struct {
        int typeCode;
        int size;
        int needed; // 0: loads; -1: too large to be a prototype, whoever read it
    } cases[] = {
        {int(ItemType::Armor), 129, 0},     {int(ItemType::Armor), 128, 129},  {int(ItemType::Container), 65, 0},
        {int(ItemType::Container), 64, 65}, {int(ItemType::Drug), 124, 125},   {int(ItemType::Weapon), 122, 0},
        {int(ItemType::Weapon), 121, 122},  {int(ItemType::Ammo), 81, 0},      {int(ItemType::Ammo), 80, 81},
        {int(ItemType::Misc), 69, 0},       {int(ItemType::Misc), 68, 69},     {int(ItemType::Key), 61, 0},
        {int(ItemType::Key), 60, 61},       {9, 57, 0}, // unknown: the header
        {int(ItemType::Weapon), 56, 57},    {int(ItemType::Weapon), 400, 0},   {int(ItemType::Weapon), 65536, 0},
        {int(ItemType::Weapon), 65537, -1},
    };
    for (const auto& c : cases) {
        QByteArray bytes(c.size, '\0');
        if (bytes.size() > 35)
            bytes[35] = char(c.typeCode);
        SCOPED_TRACE(testing::Message() << "type " << c.typeCode << ", " << c.size << " bytes");
        if (c.needed == 0) {
            EXPECT_EQ(ItemPrototypeOf(bytes, QStringLiteral("x.pro")).bytes, bytes);
            continue;
        }
        try {
            ItemPrototypeOf(bytes, QStringLiteral("00000007.pro"));
            ADD_FAILURE() << "loaded";
        } catch (const IoError& e) {
            if (c.needed < 0)
                EXPECT_EQ(e.Text(), "00000007.pro is not loaded: it is far too large to be an item prototype");
            else
                EXPECT_EQ(e.Text(), QStringLiteral("00000007.pro is not loaded: it holds %1 bytes, and an item "
                                                   "prototype of its type needs at least %2")
                                        .arg(c.size)
                                        .arg(c.needed));
        }
    }
}

TEST(ItemPrototypeTest, ReadsTheFileWholeAndWritesItBackAtomically) {
    TempFolder dir;
    const QByteArray weapon = ProtoBuilder(ItemType::Weapon).Item(4).Set(Weapon::MinDamage, -3).Bytes();
    const QString path = dir.Write(QStringLiteral("00000004.pro"), weapon);
    const ItemPrototype item = ReadItemPrototype(path);
    EXPECT_EQ(item.bytes, weapon);
    EXPECT_EQ(item.TypeCode(), int(ItemType::Weapon));
    EXPECT_EQ(item.MessageNumber(), 400);
    EXPECT_EQ(FieldValue(item.bytes, Weapon::MinDamage), -3);
    EXPECT_EQ(FieldValue(item.bytes, Common::ItemTypeCode), 3);

    QByteArray changed = item.bytes;
    SetFieldValue(changed, Weapon::SoundChar, 0x141); // cut to its one byte
    RecordingUiServices ui;
    WriteItemPrototype(dir.Path(), path, changed, QStringLiteral("0"), ui);
    EXPECT_EQ(ReadWholeFile(path).at(121), 'A');
    EXPECT_EQ(ReadWholeFile(path).size(), weapon.size());

    // A folder where the file should be: refused, nothing half written.
    const QString blocked = dir.File(QStringLiteral("blocked.pro"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_THROW(WriteItemPrototype(dir.Path(), blocked, changed, QStringLiteral("0"), ui), IoError);
    EXPECT_THROW(ReadItemPrototype(dir.File(QStringLiteral("missing.pro"))), IoError);
}

// Every box of every type shows its field so that typing it again stores the same bytes, and a
// list with no selection stores nothing.
TEST(ItemFieldsTest, RetypingWhatABoxShowsAndChoosingNoRowChangeNoByte) {
    const AmmoRows ammo{[](int) { return std::nullopt; }, [](int) { return 14; }};
    for (ItemType type : AllItemTypes) {
        ProtoBuilder proto(type);
        proto.Item(5);
        for (int at = 8; at + 4 <= FileSize(type); at += 4)
            if (at != 32)
                proto.Set(at, 4, qint64(0x80000000u) + at * 7919);
        proto.Set(Common::ItemFlags, 0x00000A75);
        const QByteArray bytes = proto.Bytes();
        int shown = 0;
        for (const ItemField* control : ItemViewFields()) {
            if (!IsFieldOfType(*control, int(type)))
                continue;
            QByteArray after = bytes;
            if (control->kind == FieldKind::Number)
                StoreBoxText(*control, after, BoxText(*control, after));
            else
                StoreListRow(*control, after, -1, ammo);
            EXPECT_EQ(after.toHex(), bytes.toHex()) << control->name;
            ++shown;
        }
        EXPECT_GT(shown, 5) << int(type);
    }
}

// A prototype deployed as a link (a mod manager's way): a link within the game folder leads to
// the file that is saved and stays; one leading out of the game folder is replaced by a file of
// the game folder, once said, and the file outside is left alone.
TEST(ItemPrototypeTest, SavingALinkedPrototypeStaysInTheGameFolder) {
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "inside" : "outside");
        TempFolder dir;
        const QByteArray ammo = ProtoBuilder(ItemType::Ammo).Item(400).Bytes();
        const QString target = dir.Write(inside ? QStringLiteral("game/mods/bolts.pro") : QStringLiteral("mods/bolts.pro"), ammo);
        const QString link = dir.File(QStringLiteral("game/items/00000400.pro"));
        QDir().mkpath(dir.File(QStringLiteral("game/items")));
        ASSERT_TRUE(QFile::link(target, link));
        QByteArray changed = ReadItemPrototype(link).bytes;
        SetFieldValue(changed, Ammo::AcModifier, -5);
        RecordingUiServices ui;
        WriteItemPrototype(dir.File(QStringLiteral("game")), link, changed, QStringLiteral("1"), ui);
        EXPECT_EQ(ReadWholeFile(link), changed);
        EXPECT_EQ(QFileInfo(link).isSymbolicLink(), inside);
        EXPECT_EQ(ReadWholeFile(target), inside ? changed : ammo);
        EXPECT_EQ(FileAttributes::IsReadOnly(inside ? target : link), true); // the policy, on what was written
        EXPECT_EQ(ui.messages, inside ? QStringList()
                                      : QStringList{QStringLiteral("%1 was a link to %2, outside the game folder. It is "
                                                                   "saved as a file of its own in the game folder; %2 "
                                                                   "is left as it was.")
                                                        .arg(link, target)});
        EXPECT_EQ(QDir(dir.File(QStringLiteral("game/items"))).entryList(QDir::Files | QDir::System | QDir::Hidden),
                  QStringList{"00000400.pro"});
    }
}

} // namespace
