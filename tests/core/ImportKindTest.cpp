// An exchange file says which kind of prototype it holds, for an import without --kind.
#include "exchange/ImportKind.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QString Outcome(const QByteArray& data, ExchangeFormat format) {
    const auto found = KindOfImportFile(ReadImportFile(data, format, QStringLiteral("f")), QStringLiteral("f"));
    if (const QString* problem = std::get_if<QString>(&found))
        return *problem;
    return QLatin1String(InfoOf(std::get<ProtoKind>(found)).name);
}

TEST(ImportKindTest, TheColumnsAndTypesOfAFileNameItsKind) {
    const struct {
        const char* data;
        ExchangeFormat format;
        const char* outcome;
    } cases[] = {
        {"file,type,name,Weight,MinDamage\r\n00000001.pro,weapon,Gun,3,1\r\n", ExchangeFormat::Csv, "items"},
        {"\xEF\xBB\xBF"
         "file;type;Strength;BonusStrength\r\n00000001.pro;critter;5;0\r\n",
         ExchangeFormat::Csv, "critters"},
        {"file,name\r\n00000001.pro,Gun\r\n", ExchangeFormat::Csv, "items"}, // names alone: items, as ever
        // Walls and scenery share every column of a wall: the type tells.
        {"file,type,Fid,LightRadius,Material\r\n00000001.pro,wall,1,0,Metal\r\n", ExchangeFormat::Csv, "walls"},
        // "misc" is an item type and a kind: the columns tell.
        {"[{\"file\": \"00000001.pro\", \"type\": \"misc\", \"Fid\": 8}]", ExchangeFormat::Json, "misc"},
        // Items have light too now: a column both have tells nothing.
        {"[{\"file\": \"00000001.pro\", \"type\": \"misc\", \"LightRadius\": 8, \"Charges\": 1}]",
         ExchangeFormat::Json, "items"},
        {"[{\"file\": \"00000001.pro\", \"type\": \"misc\", \"Weight\": 1}]", ExchangeFormat::Json, "items"},
        {"[{\"file\": \"00000001.pro\", \"type\": \"ladder up\", \"Destination\": 1}]", ExchangeFormat::Json,
         "scenery"},
        // A name is no type, even one that reads like one.
        {"[{\"file\": \"00000001.pro\", \"type\": \"generic\", \"name\": \"Wall\", \"Material\": \"Metal\"}]",
         ExchangeFormat::Json, "scenery"},
        // An unknown column or type is the import's to report.
        {"file,type,Colour,Strength\r\n00000001.pro,robot,red,5\r\n", ExchangeFormat::Csv, "critters"},
        {"file,type,Weight\r\n00000001.pro,weapon,1\r\n00000002.pro,critter,1\r\n", ExchangeFormat::Csv,
         "f: the file mixes prototypes of several kinds (items, critters): import one kind at a time, or name it "
         "with --kind"},
        {"file,Weight,Strength\r\n00000001.pro,1,5\r\n", ExchangeFormat::Csv,
         "f: the file mixes prototypes of several kinds (items, critters): import one kind at a time, or name it "
         "with --kind"},
        {"file,Fid,Flags\r\n00000001.pro,1,0\r\n", ExchangeFormat::Csv,
         "f: the file's columns and types fit several kinds (critters, scenery, walls, tiles, misc): name the kind "
         "with --kind"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(c.data, c.format), QString::fromUtf8(c.outcome)) << c.data;
}

} // namespace
