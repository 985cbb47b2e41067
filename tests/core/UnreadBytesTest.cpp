#include "formats/ProtoLayout.h"
#include "items/KindFieldTables.h"
#include "items/KindFields.h"
#include "items/UnreadBytes.h"
#include "platform/Errors.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Every byte of every kind and subtype is read by a field (or is the subtype's code) or lies in
// an unread run, never both: nothing a text copy leaves out, nothing it writes twice.
TEST(UnreadBytesTest, FieldsAndUnreadRunsCoverEachByteOnce) {
    const struct {
        ProtoKind kind;
        int subtypes;
    } kinds[] = {{ProtoKind::Items, ProtoLayout::ItemTypeCount}, {ProtoKind::Critters, 1},
                 {ProtoKind::Scenery, ScenerySubtypeCount},       {ProtoKind::Walls, 1},
                 {ProtoKind::Tiles, 1},                           {ProtoKind::Misc, 1}};
    for (const auto& k : kinds) {
        for (int subtype = 0; subtype < k.subtypes; ++subtype) {
            const int size = k.kind == ProtoKind::Items ? ProtoLayout::FileSizes[size_t(subtype)] + 3
                                                        : RequiredSize(k.kind, subtype) + 7; // a longer file too
            QList<int> readers(size, 0);
            for (const ItemField* field : KindFieldsOf(k.kind, subtype))
                for (int at = field->field.offset; at < field->field.End() && at < size; ++at)
                    readers[at] = 1; // flags share their bytes
            if (k.kind == ProtoKind::Items)
                readers[ProtoLayout::Common::ItemTypeCode.offset] = 1;
            if (k.kind == ProtoKind::Scenery)
                for (int at = ScenerySubtypeField.offset; at < ScenerySubtypeField.End(); ++at)
                    readers[at] = 1;
            for (const ByteRun& run : UnreadRuns(k.kind, subtype, size))
                for (int at = run.offset; at < run.offset + run.length; ++at)
                    ++readers[at];
            for (int at = 0; at < size; ++at)
                EXPECT_EQ(readers[at], 1) << SubtypeName(k.kind, subtype).toStdString() << " byte " << at;
            EXPECT_EQ(UnreadRuns(k.kind, subtype, size).last().offset + UnreadRuns(k.kind, subtype, size).last().length,
                      size); // what a longer file holds past its fields
        }
    }
}

TEST(UnreadBytesTest, TheTextGivesRunsBackAndRefusesBytesAFieldReads) {
    QByteArray wall(36, '\0');
    wall[0] = 3; // PID 0x03000001, message 100
    wall[3] = 1;
    wall[7] = 100;
    const QString text = UnreadBytesText(ProtoKind::Walls, wall);
    EXPECT_EQ(text, QStringLiteral("0x00:0300000100000064"));
    EXPECT_EQ(WithUnreadBytes(ProtoKind::Walls, QByteArray(36, '\0'), text), wall);
    // Part of a run, in either letter case: the other bytes stay.
    EXPECT_EQ(WithUnreadBytes(ProtoKind::Walls, wall, QStringLiteral("0x07:ff")).toHex(),
              QByteArray("03000001000000ff") + QByteArray(56, '0'));

    for (const char* refused : {"0x06:000000", "0x24:00", "0x00", "7:00", "0x00:0", "0x00:zz"})
        EXPECT_THROW(WithUnreadBytes(ProtoKind::Walls, wall, QLatin1String(refused)), ConversionError) << refused;
}

} // namespace
