/*
 * Checks the creation of prototype files in a folder that has a list file, from the bytes of a new
 * prototype to the choice of its number and the added list line. Most tests are tables: a
 * parameterised suite writes a list into a temporary folder, calls the creating function once,
 * then compares the files on disk with literal contents. The expected bytes are built
 * independently of the code under test, so a changed default shows as a difference. The refusal
 * tests also compare the folder afterwards, because an error must leave neither a new file nor a
 * changed list.
 */
#include "items/KindFieldTables.h"
#include "items/KindFields.h"
#include "items/NewItemFile.h"
#include "items/ItemPrototype.h"
#include "platform/Errors.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Overwrites the bytes from offset on with those that hex spells, two digits a byte. The offset
// counts from the start of the file, so offset plus byte count must stay within the size of the
// case.
struct Patch {
    int offset;
    const char* hex;
};

// The contents of a new item numbered 543, byte for byte: zeros but for these bytes.
struct ContentsCase {
    const char* name;
    ItemType type;
    int size;
    // Only what this type adds to the bytes that Expected sets for all types; zeros need no entry.
    std::vector<Patch> typeBytes;
};

// Builds the file from zeros: first the patches shared by all types, then those of the case, last
// the type number. The number 543 is fixed in the first two patches, so both tests that use this
// must create exactly that item.
QByteArray Expected(const ContentsCase& c) {
    QByteArray bytes(c.size, '\0');
    const bool pictureZero = c.type == ItemType::Ammo || c.type == ItemType::Misc || c.type == ItemType::Key;
    const char* flags = c.type == ItemType::Container                           ? "00002800"
                        : c.type == ItemType::Drug || c.type == ItemType::Key ? "0000B000"
                                                                                : "0000A000";
    // Values are big-endian. 0000021F is 543, and 0000D41C is 54300, the number times 100. Flags
    // and the value at offset 52 are the two entries here that depend on the type.
    std::vector<Patch> patches = {{0, "0000021F"}, {4, "0000D41C"}, {20, "A0000008"}, {24, flags},
                                  {28, "FFFFFFFF"}, {36, "00000001"}, {40, "00000001"}, {44, "00000001"},
                                  {52, pictureZero ? "07000000" : "FFFFFFFF"}, {56, "30"}};
    patches.insert(patches.end(), c.typeBytes.begin(), c.typeBytes.end());
    for (const Patch& p : patches) {
        const QByteArray value = QByteArray::fromHex(p.hex);
        // Replaces as many bytes as it inserts, so the array keeps its size and later offsets stay
        // right.
        bytes.replace(p.offset, value.size(), value);
    }
    // The type is a four-byte big-endian value at offset 32; its number fits the last byte, and
    // the three before it stay zero.
    bytes[35] = char(c.type);
    return bytes;
}

const ContentsCase ContentsCases[] = {
    {"Armor", ItemType::Armor, 129, {{117, "FFFFFFFFFFFFFFFFFFFFFFFF"}}},
    {"Container", ItemType::Container, 65, {{57, "000000FA"}}},
    {"Drug", ItemType::Drug, 125, {{61, "FFFFFFFFFFFFFFFF"}}},
    {"Weapon", ItemType::Weapon, 122, {{81, "FFFFFFFF"}, {101, "FFFFFFFF"}, {113, "FFFFFFFF"}, {121, "00"}}},
    {"Ammo", ItemType::Ammo, 81, {{61, "00000014"}, {73, "00000001"}, {77, "00000001"}}},
    {"Misc", ItemType::Misc, 69, {{57, "FFFFFFFF"}}},
    {"Key", ItemType::Key, 61, {{57, "FFFFFFFF"}}},
};

// GoogleTest finds this by the namespace of its argument, so it must stand beside the struct.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const ContentsCase& c, std::ostream* os) { *os << c.name; }

class NewPrototypeTest : public ::testing::TestWithParam<ContentsCase> {};

TEST_P(NewPrototypeTest, HoldsTheTypesDefaultsByteForByte) {
    EXPECT_EQ(NewPrototypeBytes(GetParam().type, 543).toHex(' '), Expected(GetParam()).toHex(' '));
}

// The last line says 542, so the new item gets 543 and the same expected bytes serve for the file
// on disk as for the bytes in memory.
TEST_P(NewPrototypeTest, IsCreatedAndListedAfterTheLastLine) {
    TempFolder dir;
    dir.Write(QStringLiteral("items.lst"), "00000003.pro\r\n00000542.pro\r\n");
    const CreatedItem item = CreateNewItemFiles(dir.Path(), GetParam().type);
    EXPECT_EQ(item.fileName, QStringLiteral("00000543.pro"));
    EXPECT_EQ(dir.Read(QStringLiteral("00000543.pro")).toHex(' '), Expected(GetParam()).toHex(' '));
    EXPECT_EQ(dir.Read(QStringLiteral("items.lst")), QByteArray("00000003.pro\r\n00000542.pro\r\n00000543.pro\r\n"));
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits. The number cases below are named by index because their list texts do not meet that
// rule.
INSTANTIATE_TEST_SUITE_P(Types, NewPrototypeTest, ::testing::ValuesIn(ContentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* list;
    const char* newName;
    const char* newList;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.list; }

class NewItemNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The candidate is the last line's number plus one, not the highest number plus one: after 6 and 4
// comes 5. After 5 and 4 the candidate 5 is already listed, so 6 is taken.
TEST_P(NewItemNumberTest, TakesTheNumberAfterTheLastLineAndKeepsEveryLine) {
    TempFolder dir;
    dir.Write(QStringLiteral("items.lst"), GetParam().list);
    const CreatedItem item = CreateNewItemFiles(dir.Path(), ItemType::Misc);
    EXPECT_EQ(item.fileName, QLatin1String(GetParam().newName));
    EXPECT_EQ(item.path, dir.File(QLatin1String(GetParam().newName)));
    EXPECT_EQ(dir.Read(QStringLiteral("items.lst")), QByteArray(GetParam().newList));
    // The list and the one new prototype, with no temporary or backup file left beside them.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NewItemNumberTest,
    ::testing::Values(NumberCase{"00000009.pro\r\n", "00000010.pro", "00000009.pro\r\n00000010.pro\r\n"},
                      NumberCase{"00000099.pro\r\n", "00000100.pro", "00000099.pro\r\n00000100.pro\r\n"},
                      NumberCase{"00000999.pro\r\n", "00001000.pro", "00000999.pro\r\n00001000.pro\r\n"},
                      NumberCase{"00009999.pro\r\n", "00010000.pro", "00009999.pro\r\n00010000.pro\r\n"},
                      // the highest number a Pid can hold
                      NumberCase{"00065534.pro\r\n", "00065535.pro", "00065534.pro\r\n00065535.pro\r\n"},
                      // no line end after the last line: one is added before the new line
                      NumberCase{"00000001.pro\r\n00000002.pro", "00000003.pro",
                                 "00000001.pro\r\n00000002.pro\r\n00000003.pro\r\n"},
                      // whatever follows the 12 characters of a line is kept, LF line ends too
                      NumberCase{"00000001.pro ; the first\n00000007.pro   # last one\r\n", "00000008.pro",
                                 "00000001.pro ; the first\n00000007.pro   # last one\r\n00000008.pro\r\n"},
                      // a listed number is skipped although its file is missing
                      NumberCase{"00000006.pro\r\n00000004.pro\r\n", "00000005.pro",
                                 "00000006.pro\r\n00000004.pro\r\n00000005.pro\r\n"},
                      NumberCase{"00000005.pro\r\n00000004.pro\r\n", "00000006.pro",
                                 "00000005.pro\r\n00000004.pro\r\n00000006.pro\r\n"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Here the numbers are taken on disk and not in the list. Counting starts at 543, passes 543 and
// 544, and ends at 545; the list gets a line for the created file alone, none for the two it
// passed.
TEST(NewItemFileTest, NeverOverwritesAnExistingPrototype) {
    TempFolder dir;
    dir.Write(QStringLiteral("items.lst"), "00000542.pro\r\n");
    dir.Write(QStringLiteral("00000543.pro"), "keep me");
    dir.Write(QStringLiteral("00000544.PRO"), "and me"); // found whatever its letter case
    const CreatedItem item = CreateNewItemFiles(dir.Path(), ItemType::Weapon);
    EXPECT_EQ(item.number, 545);
    EXPECT_EQ(dir.Read(QStringLiteral("00000543.pro")), QByteArray("keep me"));
    EXPECT_EQ(dir.Read(QStringLiteral("00000544.PRO")), QByteArray("and me"));
    EXPECT_EQ(dir.Read(QStringLiteral("00000545.pro")).size(), 122);
    EXPECT_EQ(dir.Read(QStringLiteral("items.lst")), QByteArray("00000542.pro\r\n00000545.pro\r\n"));
}

struct RefusedCase {
    const char* name;
    // An absent list and a present but empty one are refused with different messages, so the case
    // has to tell them apart.
    std::optional<QByteArray> list; // nothing: no items.lst
    const char* message;            // %1 the list's path
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedNewItemTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedNewItemTest, SaysWhyAndChangesNothing) {
    TempFolder dir;
    const QString list = dir.File(QStringLiteral("items.lst"));
    if (GetParam().list)
        dir.Write(QStringLiteral("items.lst"), *GetParam().list);
    try {
        CreateNewItemFiles(dir.Path(), ItemType::Drug);
        // Reached only if no exception came. It records the failure and returns from the test, so
        // the checks after the try block run only after an error.
        FAIL() << "no error";
    } catch (const QuillonError& e) {
        // The path is known only at run time. A plain replace also suits the messages that have no
        // %1, where QString::arg would print a warning.
        EXPECT_EQ(e.Text(), QString::fromUtf8(GetParam().message).replace(QStringLiteral("%1"), list));
    }
    // With no list to begin with, the folder must still be empty: a refused call does not create
    // the list either.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), GetParam().list ? QStringList{"items.lst"} : QStringList{});
    if (GetParam().list) {
        EXPECT_EQ(dir.Read(QStringLiteral("items.lst")), *GetParam().list);
    }
}

// The limit applies to the number finally found, not to the last line alone. In
// HighestListedEarlier the last line gives 65535, but that is listed further up, so the search
// arrives at 65536 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedNewItemTest,
    ::testing::Values(
        RefusedCase{"Missing", std::nullopt, "No new item created: the prototype list %1 is missing"},
        RefusedCase{"Empty", QByteArray(),
                    "No new item created: the last line of %1, \"\", does not begin with an 8-digit item number"},
        RefusedCase{"EmptyLastLine", QByteArray("00000001.pro\r\n\r\n"),
                    "No new item created: the last line of %1, \"\", does not begin with an 8-digit item number"},
        RefusedCase{"ShortNumber", QByteArray("00000001.pro\r\n542.pro\r\n"),
                    "No new item created: the last line of %1, \"542.pro\", does not begin with an 8-digit item number"},
        RefusedCase{"LastIsTheHighest", QByteArray("00065535.pro\r\n"),
                    "No new item created: item numbers end at 65535, and the next free one is 65536"},
        RefusedCase{"HighestListedEarlier", QByteArray("00065535.pro\r\n00065534.pro\r\n"),
                    "No new item created: item numbers end at 65535, and the next free one is 65536"},
        RefusedCase{"FarBeyondTheHighest", QByteArray("21474836.pro\r\n"),
                    "No new item created: item numbers end at 65535, and the next free one is 21474837"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same limit reached through the disk: 65534 leads to 65535, which an unlisted file occupies,
// and the next number, 65536, is too high.
TEST(NewItemFileTest, AnUnlistedFileWithTheHighestNumberLeavesNoNumberFree) {
    TempFolder dir;
    dir.Write(QStringLiteral("items.lst"), "00065534.pro\r\n");
    dir.Write(QStringLiteral("00065535.pro"), "keep me");
    try {
        CreateNewItemFiles(dir.Path(), ItemType::Key);
        FAIL() << "no error";
    } catch (const QuillonError& e) {
        EXPECT_EQ(e.Text(),
                  QStringLiteral("No new item created: item numbers end at 65535, and the next free one is 65536"));
    }
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), (QStringList{"00065535.pro", "items.lst"}));
    EXPECT_EQ(dir.Read(QStringLiteral("00065535.pro")), QByteArray("keep me"));
    EXPECT_EQ(dir.Read(QStringLiteral("items.lst")), QByteArray("00065534.pro\r\n"));
}

// All eight leading characters must be digits, so a leading blank gives no number, while the
// extension may be absent. The file name is padded to eight digits but not cut to them: nine
// digits stay nine.
TEST(NewItemFileTest, ReadsTheLastNumberFromTheFirstEightCharacters) {
    EXPECT_EQ(LastListedNumber("00000001.pro\r\n00000542.pro"), 542);
    EXPECT_EQ(LastListedNumber("00000001.pro\r\n00000542.pro\r\n"), 542);
    EXPECT_EQ(LastListedNumber("00000542"), 542);
    EXPECT_EQ(LastListedNumber("0000054x.pro"), std::nullopt);
    EXPECT_EQ(LastListedNumber(" 0000542.pro"), std::nullopt);
    EXPECT_EQ(ItemFileName(7), QStringLiteral("00000007.pro"));
    EXPECT_EQ(ItemFileName(123456789), QStringLiteral("123456789.pro"));
}

// A new prototype of another kind takes the line after its list's last as its PID's number (the
// file names of scenery.lst part ways with its lines), and the first file number from there on
// that is free; the list without a line end after its last line gets one.
TEST(NewKindFileTest, TakesTheLineAfterTheListsLastAndAFreeFileName) {
    TempFolder dir;
    dir.Write(QStringLiteral("scenery.lst"), "00000024.pro\r\n00000002.pro"); // no line end at the end
    dir.Write(QStringLiteral("00000003.pro"), "keep me");                  // on disk, not listed
    const CreatedItem created = CreateNewKindFiles(dir.Path(), ProtoKind::Scenery);
    EXPECT_EQ(created.number, 3);
    EXPECT_EQ(created.fileName, QStringLiteral("00000004.pro"));
    EXPECT_EQ(dir.Read(QStringLiteral("00000003.pro")), QByteArray("keep me"));
    EXPECT_EQ(dir.Read(QStringLiteral("scenery.lst")), QByteArray("00000024.pro\r\n00000002.pro\r\n00000004.pro\r\n"));
    const QByteArray bytes = dir.Read(QStringLiteral("00000004.pro"));
    ASSERT_EQ(bytes.size(), 45); // a generic scenery
    // Three big-endian values. 02000003 is the PID, kind 2 in the top byte and number 3 below;
    // 0000012c is 300, the message number, 3 times 100. Both follow the list line, 3, and not the
    // file name, 4.
    EXPECT_EQ(bytes.left(12).toHex(), QByteArray("020000030000012c02000000"));
    EXPECT_EQ(SubtypeOf(ProtoKind::Scenery, bytes), int(ScenerySubtype::Generic));
}

// Each kind's new prototype holds its kind's size, its PID and message number, and values the
// game takes: a critter's every stat total lies in the range the engine keeps it in.
TEST(NewKindFileTest, EachKindsNewPrototypeIsOneTheGameTakes) {
    const std::pair<ProtoKind, int> kinds[] = {
        {ProtoKind::Critters, 416}, {ProtoKind::Scenery, 45}, {ProtoKind::Walls, 36},
        {ProtoKind::Tiles, 28},     {ProtoKind::Misc, 28}};
    for (const auto& [kind, size] : kinds) {
        SCOPED_TRACE(InfoOf(kind).name);
        const QByteArray bytes = NewKindPrototypeBytes(kind, 7);
        // Stops the test on a wrong size, since the reads below rely on the fields lying inside
        // the array.
        ASSERT_EQ(bytes.size(), size);
        // The kind sits in the top byte and the number in the lower three: scenery, kind 2, with
        // number 7 gives 0x02000007.
        EXPECT_EQ(FieldValue(bytes, ProtoLayout::Common::Pid), (InfoOf(kind).pidType << 24) | 7);
        EXPECT_EQ(FieldValue(bytes, ProtoLayout::Common::MessageNumber), 700);
        const ItemField* fid = KindFieldOfType(kind, QStringLiteral("Fid"), SubtypeOf(kind, bytes));
        ASSERT_TRUE(fid);
        EXPECT_EQ(FieldValue(bytes, fid->field), InfoOf(kind).pidType << 24); // the kind's first picture
        // A kind without a script field is passed over; where the field exists, -1 must stand in
        // it.
        if (const ItemField* script = KindFieldOfType(kind, QStringLiteral("ScriptId"), SubtypeOf(kind, bytes))) {
            EXPECT_EQ(FieldValue(bytes, script->field), -1);
        }
    }
    const QByteArray critter = NewKindPrototypeBytes(ProtoKind::Critters, 7);
    int stats = 0;
    // A nonzero width in totalWith marks a stat stored in two parts, whose sum is what the range
    // limits. Checking one part alone would prove nothing about the total.
    for (const ItemField* field : KindFieldsOf(ProtoKind::Critters, 0))
        if (field->totalWith.width != 0) {
            // Added in 64 bits, so two large 32-bit parts cannot overflow before the comparison.
            const qint64 total = qint64(FieldValue(critter, field->field)) + FieldValue(critter, field->totalWith);
            EXPECT_GE(total, field->totalLow) << field->name;
            EXPECT_LE(total, field->totalHigh) << field->name;
            ++stats;
        }
    // Keeps the loop from passing without having checked anything, should the table lose its
    // pairs.
    EXPECT_EQ(stats, 70);
    EXPECT_EQ(ColumnValue(*KindFieldOfType(ProtoKind::Critters, QStringLiteral("Strength"), 0), critter, {}).text,
              QStringLiteral("5"));
}

// For these kinds the message says "prototype" where the one for items says "item", and it names
// the kind's own list, here critters.lst.
TEST(NewKindFileTest, AMissingListIsSaidAndNothingIsWritten) {
    TempFolder dir;
    try {
        CreateNewKindFiles(dir.Path(), ProtoKind::Critters);
        FAIL() << "no error";
    } catch (const QuillonError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("No new prototype created: the prototype list %1 is missing")
                                .arg(dir.File(QStringLiteral("critters.lst"))));
    }
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files).isEmpty());
}

} // namespace
