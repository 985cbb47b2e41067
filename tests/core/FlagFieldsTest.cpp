// The flag words of every kind: each bit is one field's, shown there alone, and a word comes back
// whole from the values its fields show.
#include "exchange/ItemExchange.h"
#include "exchange/ImportRows.h"
#include "formats/ProtoField.h"
#include "game/BuiltInLists.h"
#include "game/GameLists.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "items/UnreadBytes.h"
#include "platform/Errors.h"
#include "support/QtPrinters.h"

#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

ItemLists Lists() {
    ItemLists lists = BuiltInItemLists(GameCodePage());
    lists.ammo.rowOfId = [](int) { return std::nullopt; };
    lists.ammo.idOfRow = [](int) { return -1; };
    return lists;
}

struct Prototype {
    ProtoKind kind;
    int subtype;
    QByteArray bytes; // zeros, the subtype's code set
};

QList<Prototype> EverySubtype() {
    QList<Prototype> all;
    for (const ProtoKindInfo& info : ProtoKinds)
        for (int subtype = 0; subtype < SubtypeNames(info.kind).size(); ++subtype) {
            QByteArray bytes(RequiredSize(info.kind, subtype), '\0');
            if (info.kind == ProtoKind::Items)
                bytes[35] = char(subtype);
            else if (info.kind == ProtoKind::Scenery)
                qToBigEndian(quint32(subtype), bytes.data() + 0x20);
            all.append({info.kind, subtype, bytes});
        }
    return all;
}

// The words some field of the prototype holds a part of.
QList<int> FlagWords(const Prototype& prototype) {
    QList<int> words;
    for (const ItemField* field : KindFieldsOf(prototype.kind, prototype.subtype))
        if ((field->kind == FieldKind::Flag || field->mask != 0) && !words.contains(field->field.offset))
            words.append(field->field.offset);
    return words;
}

QString Label(const Prototype& prototype, int word) {
    return QStringLiteral("%1 %2, word 0x%3")
        .arg(QLatin1String(InfoOf(prototype.kind).name), SubtypeName(prototype.kind, prototype.subtype))
        .arg(word, 2, 16, QLatin1Char('0'));
}

TEST(FlagFieldsTest, EveryBitOfAFlagWordIsOneFieldsAndItsFlipShowsThereAlone) {
    const ItemLists lists = Lists();
    for (const Prototype& prototype : EverySubtype()) {
        const QList<const ItemField*> fields = KindFieldsOf(prototype.kind, prototype.subtype);
        for (const int word : FlagWords(prototype)) {
            for (int bit = 0; bit < 32; ++bit) {
                QByteArray flipped = prototype.bytes;
                flipped[word + 3 - bit / 8] = char(flipped[word + 3 - bit / 8] ^ (1 << (bit % 8)));
                QStringList changed;
                for (const ItemField* field : fields)
                    if (ColumnValue(*field, prototype.bytes, lists).text != ColumnValue(*field, flipped, lists).text)
                        changed.append(QLatin1String(field->name));
                EXPECT_EQ(changed.size(), 1) << Label(prototype, word).toStdString() << " bit " << bit << ": "
                                             << changed.join(QLatin1Char(' ')).toStdString();
            }
        }
        // A flag word is no byte left to the dump's rest.
        for (const ByteRun& run : UnreadRuns(prototype.kind, prototype.subtype, prototype.bytes.size()))
            for (const int word : FlagWords(prototype))
                EXPECT_TRUE(run.offset + run.length <= word || run.offset >= word + 4) << Label(prototype, word).toStdString();
    }
}

// A word written back from the cells its fields show is the word again, every bit of it: two
// transparency bits, bits the engine does not name, all of them at once.
TEST(FlagFieldsTest, AWordComesBackWholeFromTheValuesItsFieldsShow) {
    const ItemLists lists = Lists();
    for (const quint32 value : {0x00000000u, 0xFFFFFFFFu, 0xA0000008u, 0x0000C000u, 0x12345678u, 0x80006001u}) {
        for (const Prototype& prototype : EverySubtype()) {
            const QList<const ItemField*> fields = KindFieldsOf(prototype.kind, prototype.subtype);
            for (const int word : FlagWords(prototype)) {
                QByteArray stored = prototype.bytes;
                qToBigEndian(value, stored.data() + word);
                // The weapon's attack-mode digits take only the modes the item view has rows for.
                if (prototype.kind == ProtoKind::Items && prototype.subtype == int(ItemType::Weapon) && word == 0x18)
                    stored[word + 3] = 0x21;
                QByteArray rebuilt = prototype.bytes;
                for (const ItemField* field : fields)
                    if (field->field.offset == word)
                        rebuilt = WithColumnValue(*field, rebuilt, ColumnValue(*field, stored, lists).text, lists);
                EXPECT_EQ(rebuilt.mid(word, 4).toHex(), stored.mid(word, 4).toHex())
                    << Label(prototype, word).toStdString() << " of 0x" << std::hex << value;
            }
        }
    }
}

// A value a field's bits cannot hold is refused with the reason, and nothing changes.
TEST(FlagFieldsTest, AnotherFieldsBitIsRefused) {
    const ItemLists lists = Lists();
    const QByteArray scenery(RequiredSize(ProtoKind::Scenery, 5), '\0');
    const ItemField* other = KindFieldOfType(ProtoKind::Scenery, QStringLiteral("FlagsOther"), 5);
    ASSERT_NE(other, nullptr);
    try {
        WithColumnValue(*other, scenery, QStringLiteral("8"), lists); // Flat's bit
        ADD_FAILURE() << "took Flat's bit";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.Text(), "'8' sets bits outside this field's 0x4ff027e7");
    }
    const ItemField* transparency = KindFieldOfType(ProtoKind::Scenery, QStringLiteral("Transparency"), 5);
    ASSERT_NE(transparency, nullptr);
    const QByteArray glass = WithColumnValue(*transparency, scenery, QStringLiteral("TransGlass"), lists);
    EXPECT_EQ(FieldValue(glass, {"", 0x14, 4}), 0x20000);
    EXPECT_EQ(ColumnValue(*transparency, glass, lists).text, "TransGlass");
}

// Files made before the words were split still import: the whole word, then its bits.
TEST(FlagFieldsTest, TheWholeWordOfAnOlderFileStillImportsBeforeItsBits) {
    const ItemLists lists = Lists();
    GameItem tree;
    tree.kind = ProtoKind::Scenery;
    tree.fileName = QStringLiteral("00000001.pro");
    tree.item.bytes = QByteArray(RequiredSize(ProtoKind::Scenery, 5), '\0');
    qToBigEndian(quint32(5), tree.item.bytes.data() + 0x20);
    const struct {
        const char* csv;
        quint32 flags;
        quint32 extended;
    } cases[] = {
        {"file,Flags,FlagsExt\r\n00000001.pro,536870920,8192\r\n", 0x20000008, 0x2000},
        // The bit's own column wins over the word's, wherever it stands.
        {"file,NoBlock,Flags\r\n00000001.pro,1,8\r\n", 0x18, 0},
        {"file,Flags,Flat\r\n00000001.pro,8,0\r\n", 0, 0},
    };
    for (const auto& c : cases) {
        const ImportPlan plan = PlanImport({tree}, ReadImportFile(c.csv, ExchangeFormat::Csv, QStringLiteral("f")),
                                           lists, QStringLiteral("f"), ProtoKind::Scenery);
        ASSERT_EQ(plan.problems, QStringList()) << c.csv;
        const QByteArray bytes = plan.changes.isEmpty() ? tree.item.bytes : plan.changes.front().bytes;
        EXPECT_EQ(quint32(FieldValue(bytes, {"", 0x14, 4})), c.flags) << c.csv;
        EXPECT_EQ(quint32(FieldValue(bytes, {"", 0x18, 4})), c.extended) << c.csv;
    }
}

TEST(FlagFieldsTest, TheWholeWordOfAnOlderFileStillNamesItsField) {
    EXPECT_EQ(LegacyKindField(ProtoKind::Scenery, QStringLiteral("Flags"))->field.offset, 0x14);
    EXPECT_EQ(LegacyKindField(ProtoKind::Critters, QStringLiteral("FlagsExt"))->field.offset, 0x18);
    EXPECT_EQ(LegacyKindField(ProtoKind::Tiles, QStringLiteral("Flags"))->field.offset, 0x0C);
    EXPECT_EQ(LegacyKindField(ProtoKind::Tiles, QStringLiteral("FlagsExt")), nullptr); // a field still
    EXPECT_EQ(LegacyKindField(ProtoKind::Items, QStringLiteral("Flags")), nullptr);
}

} // namespace
