/*
 * Presents the values of an item prototype as named text columns and writes edited text back into
 * its bytes. One table of columns is built on first use, and the lookup functions hand out
 * pointers into it. ColumnValue shows a list column as the text of its row when that text leads
 * back to the same row, and otherwise as a number; WithColumnValue accepts either form and changes
 * only a copy of the bytes. ItemLists supplies the rows in both directions, so the lists must be
 * set under their control names before list texts can be shown or matched.
 */
#include "items/ItemColumns.h"

#include "formats/ProtoField.h"
#include "items/ItemPrototype.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <array>
#include <limits>
#include <vector>

namespace {

using namespace ProtoLayout;

constexpr int ArmorType = int(ItemType::Armor);
constexpr int ContainerType = int(ItemType::Container);
constexpr int DrugType = int(ItemType::Drug);
constexpr int WeaponType = int(ItemType::Weapon);
constexpr int AmmoType = int(ItemType::Ammo);

ItemColumn Number(const char* name, const char* caption, int type, Field field) {
    // A digitShift of -1 means that the column is the whole field; 0 cannot mean that, because it
    // selects the lowest digit.
    return {name, caption, type, ColumnKind::Number, field, nullptr, 0, -1, {}};
}

ItemColumn List(const char* name, const char* caption, int type, const char* controlName) {
    // The field is taken from the item view's control instead of being named again, so the column
    // and the view address the same bytes. The control must exist, and the assertion names the one
    // that was not found.
    const ItemControl* control = FindItemControl(QLatin1String(controlName));
    Q_ASSERT_X(control, "ItemColumns", controlName);
    return {name, caption, type, ColumnKind::List, control->field, control, 0, -1, QByteArray(controlName)};
}

ItemColumn AttackMode(const char* name, const char* caption, const char* controlName, int shift) {
    ItemColumn column = List(name, caption, WeaponType, controlName);
    // The shift picks one hexadecimal digit of the field: 0 the lowest four bits, 4 the next four.
    // The column remains a list, with the control's rows as its texts.
    column.digitShift = shift;
    return column;
}

ItemColumn Flag(const char* name, const char* caption, quint32 bit) {
    return {name, caption, WeaponType, ColumnKind::Flag, Common::ItemFlags, nullptr, bit, -1, {}};
}

std::vector<ItemColumn> BuildColumns() {
    // The order here matters beyond display: lookups by name alone take the first match. Perk is
    // entered for armor before weapons, and Caliber for weapons before ammo.
    std::vector<ItemColumn> c;
    c.push_back(Number("Weight", "Weight", AnyItemType, Common::Weight));
    c.push_back(Number("Cost", "Cost", AnyItemType, Common::Cost));
    c.push_back(List("Material", "Material", AnyItemType, "ComboBox_Material_Type"));
    c.push_back(List("InventoryFid", "Inven. frame", AnyItemType, "ComboBoxInventoryFrame"));
    c.push_back(List("GroundFid", "Grnd. frame", AnyItemType, "ComboBoxGroundFrame"));
    c.push_back(List("ScriptId", "Scripts", AnyItemType, "ComboBox_Scripts"));

    c.push_back(Number("ArmorClass", "Armor Class", ArmorType, Armor::ArmorClass));
    // Indexed by damage type, in step with the field names and offsets used in the loop below.
    // Moving a caption would label another type's value.
    static const std::array<const char*, DamageTypeCount> resistance = {
        "DR % Normal", "DR % Laser", "DR % Fire", "DR % Plasma", "DR % Electrical", "DR % EMP", "DR % Explosion"};
    static const std::array<const char*, DamageTypeCount> threshold = {
        "DT Normal", "DT Laser", "DT Fire", "DT Plasma", "DT Electrical", "DT EMP", "DT Explosion"};
    for (int d = 0; d < DamageTypeCount; ++d)
        c.push_back(Number(Armor::DamageResistanceNames[d], resistance[d], ArmorType, Armor::DamageResistance(d)));
    for (int d = 0; d < DamageTypeCount; ++d)
        c.push_back(Number(Armor::DamageThresholdNames[d], threshold[d], ArmorType, Armor::DamageThreshold(d)));
    c.push_back(List("MaleFid", "Male Fid", ArmorType, "ComboBox1"));
    c.push_back(List("FemaleFid", "Female Fid", ArmorType, "ComboBox2"));
    c.push_back(List("Perk", "Perk", ArmorType, "ComboBox_Armor_Perk"));

    c.push_back(Number("MaxSize", "Max size", ContainerType, Container::MaxSize));

    // One row for each of a drug's three effects, so that they get the same four columns in the
    // same order.
    const struct {
        const char* stat;
        const char* statCaption;
        const char* statList;
        Field immediate, mid, longTime;
        const char *immediateCaption, *midCaption, *longCaption;
    } stats[] = {
        {"Stat1", "Effect stat 1", "ComboBox_Stat1", Drug::ImmediateAmount1, Drug::MidAmount1, Drug::LongAmount1,
         "Immediate 1", "Mid-time 1", "Long-time 1"},
        {"Stat2", "Effect stat 2", "ComboBox_Stat2", Drug::ImmediateAmount2, Drug::MidAmount2, Drug::LongAmount2,
         "Immediate 2", "Mid-time 2", "Long-time 2"},
        {"Stat3", "Effect stat 3", "ComboBox_Stat3", Drug::ImmediateAmount3, Drug::MidAmount3, Drug::LongAmount3,
         "Immediate 3", "Mid-time 3", "Long-time 3"},
    };
    // The first pass gives Effect stat 1, Immediate 1, Mid-time 1 and Long-time 1. The stat is a
    // list column, and the three amounts take their column names from the fields themselves.
    for (const auto& s : stats) {
        c.push_back(List(s.stat, s.statCaption, DrugType, s.statList));
        c.push_back(Number(s.immediate.name, s.immediateCaption, DrugType, s.immediate));
        c.push_back(Number(s.mid.name, s.midCaption, DrugType, s.mid));
        c.push_back(Number(s.longTime.name, s.longCaption, DrugType, s.longTime));
    }
    c.push_back(Number("MidTimeBegin", "Mid-time begin time", DrugType, Drug::MidTimeBegin));
    c.push_back(Number("LongTimeBegin", "Long-time begin time", DrugType, Drug::LongTimeBegin));
    c.push_back(Number("AddictionBegin", "Addiction begin time", DrugType, Drug::AddictionBegin));
    // The whole field: the page's box shows its last byte alone.
    c.push_back(Number("AddictionRate", "Addiction rate %", DrugType, Drug::AddictionRate));
    c.push_back(List("WithdrawalEffect", "Withdrawal effect", DrugType, "ComboBox_WD_effect"));

    c.push_back(AttackMode("AttackMode1", "Atack mode 1", "ComboBoxATmode1", 0));
    c.push_back(Number("Range1", "Range 1", WeaponType, Weapon::Range1));
    c.push_back(Number("ApCost1", "APoints 1", WeaponType, Weapon::ApCost1));
    c.push_back(AttackMode("AttackMode2", "Atack mode 2", "ComboBoxATmode2", 4));
    c.push_back(Number("Range2", "Range 2", WeaponType, Weapon::Range2));
    c.push_back(Number("ApCost2", "APoints 2", WeaponType, Weapon::ApCost2));
    c.push_back(Number("MinDamage", "Dmg min", WeaponType, Weapon::MinDamage));
    c.push_back(Number("MaxDamage", "Dmg max", WeaponType, Weapon::MaxDamage));
    c.push_back(List("DamageType", "Dmg type", WeaponType, "ComboBoxDmgType"));
    c.push_back(List("ProjectilePid", "Firing frame (Proj. PID)", WeaponType, "ComboBoxFiringFrame"));
    c.push_back(List("HoldFrame", "Hold frame", WeaponType, "ComboBoxHoldFrame"));
    c.push_back(Flag("TwoHanded", "2Hand", ItemFlagBits::TwoHanded));
    c.push_back(Flag("BigGun", "BigGun", ItemFlagBits::BigGun));
    c.push_back(List("Perk", "Perk", WeaponType, "ComboBox_Perk"));
    c.push_back(List("SoundChar", "Sound ID char", WeaponType, "ComboBox_FireSoundID"));
    c.push_back(Number("MinStrength", "Min ST", WeaponType, Weapon::MinStrength));
    c.push_back(Number("CriticalFail", "Crit Fail", WeaponType, Weapon::CriticalFail));
    c.push_back(Number("Magazine", "Magazine", WeaponType, Weapon::Magazine));
    c.push_back(Number("BurstRounds", "Burst rounds", WeaponType, Weapon::BurstRounds));
    c.push_back(List("Caliber", "Caliber type", WeaponType, "ComboBoxAmmoType"));
    c.push_back(List("DefaultAmmoPid", "Def. ammo", WeaponType, "ComboBoxDefaultAmmo"));

    c.push_back(List("Caliber", "Caliber type", AmmoType, "ComboBoxCaliberType"));
    c.push_back(Number("AmmoInMagazine", "Ammo in mag", AmmoType, Ammo::AmmoInMagazine));
    c.push_back(Number("AcModifier", "AC mod %", AmmoType, Ammo::AcModifier));
    c.push_back(Number("DrModifier", "DR mod %", AmmoType, Ammo::DrModifier));
    c.push_back(Number("DamageModA", "Dmg mod A", AmmoType, Ammo::DamageModA));
    c.push_back(Number("DamageModB", "Dmg mod B", AmmoType, Ammo::DamageModB));
    return c;
}

const std::vector<ItemColumn>& Columns() {
    // Built once, at the first call, and not changed afterwards. That keeps the pointers returned
    // by the lookups valid for the rest of the process.
    static const std::vector<ItemColumn> columns = BuildColumns();
    return columns;
}

bool IsOfType(const ItemColumn& column, int typeCode) {
    return column.typeCode == AnyItemType || column.typeCode == typeCode;
}

// The number a column holds: the field's (unsigned below four bytes), the attack mode's digit,
// the flag's bit.
qint64 NumberOf(const ItemColumn& column, const QByteArray& bytes) {
    const qint32 value = FieldValue(bytes, column.field);
    if (column.kind == ColumnKind::Flag)
        return (quint32(value) & column.bit) ? 1 : 0;
    // With a stored value of 0x53, shift 0 gives 3 and shift 4 gives 5. The unsigned cast keeps a
    // negative field from shifting in sign bits.
    if (column.digitShift >= 0)
        return (quint32(value) >> column.digitShift) & 0xF;
    return value;
}

// Both ends are included. They are 64 bits wide so that a typed number too large for a field can
// still be compared with them.
struct Range {
    qint64 low, high;
};
Range RangeOf(const ItemColumn& column) {
    if (column.kind == ColumnKind::Flag)
        return {0, 1};
    // An attack mode only where the item view has a row for it: a digit beyond would load nowhere.
    if (column.digitShift >= 0)
        return {0, qint64(AttackModeNames.size()) - 1};
    // A four-byte field takes the full signed range. Narrower ones are unsigned: one byte allows 0
    // to 2^8 - 1 = 255, two bytes 0 to 65535.
    if (column.field.width >= 4)
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    return {0, (qint64(1) << (8 * column.field.width)) - 1};
}

void StoreNumber(const ItemColumn& column, QByteArray& bytes, qint64 number) {
    // The old value is read first because a flag or a digit is only part of its field and the
    // other bits must survive. Putting digit 2 at shift 4 into 0x53 clears 0xF0, leaving 0x03, and
    // adds 0x20 for 0x23. The number must already be within RangeOf, or a digit above 15 would
    // spill into its neighbours.
    const quint32 value = quint32(FieldValue(bytes, column.field));
    if (column.kind == ColumnKind::Flag)
        SetFieldValue(bytes, column.field, qint32(number ? value | column.bit : value & ~column.bit));
    else if (column.digitShift >= 0)
        SetFieldValue(bytes, column.field,
                      qint32((value & ~(quint32(0xF) << column.digitShift)) | (quint32(number) << column.digitShift)));
    else
        SetFieldValue(bytes, column.field, qint32(number));
}

// A whole number in the column's range, or ConversionError: "not a valid integer value" for
// a text that is no number at all, else "out of range".
qint64 CheckedNumber(const ItemColumn& column, const QString& text) {
    const QString typed = text.trimmed();
    const Range range = RangeOf(column);
    bool decimal = false;
    const qint64 wide = typed.toLongLong(&decimal);
    // Decimal text is read in 64 bits first, so 3000000000 reaches the range test and is reported
    // as out of range. Other text goes to StrToProtoValue, which throws for what it cannot read.
    const qint64 number = decimal ? wide : StrToProtoValue(typed);
    if (number < range.low || number > range.high)
        throw ConversionError(Msg::Text(Msg::ValueOutOfRange).arg(typed).arg(range.low).arg(range.high));
    return number;
}

bool IsNumberText(const QString& text) {
    try {
        StrToProtoValue(text.trimmed());
        return true;
    } catch (const ConversionError&) {
        // A failed conversion does not settle the question, as the text may be a decimal number
        // too large for a prototype value. Counting it as a number lets CheckedNumber report the
        // range instead of a missing list row.
        bool decimal = false;
        text.trimmed().toLongLong(&decimal);
        return decimal;
    }
}

// The -1 for a value without a row is refused by TextNamingRow, so the cell falls back to its
// number and the error does not reach the caller.
int ShownListRow(const ItemColumn& column, const QByteArray& bytes, const ItemLists& lists) {
    try {
        return ShownRow(*column.control, bytes, lists.ammo);
    } catch (const ConversionError&) {
        return -1; // an attack-mode digit A-F: no row
    }
}

} // namespace

// Keeps the table's order, so the columns common to all types come first, followed by those of the
// type. The pointers refer to the shared table and are not the caller's to delete.
QList<const ItemColumn*> ItemColumnsOf(int typeCode) {
    QList<const ItemColumn*> result;
    for (const ItemColumn& column : Columns())
        if (IsOfType(column, typeCode))
            result.append(&column);
    return result;
}

QList<const ItemColumn*> AllItemColumns() {
    QList<const ItemColumn*> result;
    QStringList names;
    for (const ItemColumn& column : Columns()) {
        // A name used by two types appears once, represented by its first column: Perk by armor's.
        // To read an item's value, ColumnOfType must find the column that fits its type.
        if (names.contains(QLatin1String(column.name)))
            continue;
        names.append(QLatin1String(column.name));
        result.append(&column);
    }
    return result;
}

const ItemColumn* FindItemColumn(const QString& name) {
    // Letter case counts, and without a type the first match wins: "Caliber" finds the weapon
    // column, not the ammo one. An unknown name gives null.
    for (const ItemColumn& column : Columns())
        if (name == QLatin1String(column.name))
            return &column;
    return nullptr;
}

const ItemColumn* ColumnOfType(const QString& name, int typeCode) {
    // The type settles names that occur twice: "Perk" gives one column for armor and another for a
    // weapon. Null means that this type has no such column.
    for (const ItemColumn& column : Columns())
        if (IsOfType(column, typeCode) && name == QLatin1String(column.name))
            return &column;
    return nullptr;
}

namespace {
// Rows are found whatever the letter case and the blanks around them (picture lists keep the
// trailing blanks of their lines).
QString ListKey(const QString& text) { return text.trimmed().toCaseFolded(); }
} // namespace

void ItemLists::SetRows(const QByteArray& listName, const QStringList& rows) {
    // The rows are kept as given, and only the lookup keys are trimmed and case-folded. For
    // "None", "Metal", "none " the key "none" ends at row 0. Setting a list again replaces its
    // former rows.
    List list{rows, {}};
    list.firstRow.reserve(rows.size());
    // Backwards: a later insert replaces, so the first row of a text is the one kept.
    for (qsizetype row = rows.size() - 1; row >= 0; --row)
        list.firstRow.insert(ListKey(rows[row]), int(row));
    m_lists.insert(listName, list);
}

QStringList ItemLists::Rows(const QByteArray& listName) const { return m_lists.value(listName).rows; }

QString ItemLists::TextNamingRow(const QByteArray& listName, int row) const {
    const auto list = m_lists.constFind(listName);
    // Covers a list that was not set and the -1 of a value without a row.
    if (list == m_lists.constEnd() || row < 0 || row >= list->rows.size())
        return {};
    const QString text = list->rows[row].trimmed();
    // A text is returned only if looking it up gives this very row. With "Metal" at row 0 and
    // "metal " at row 1, row 1 yields nothing, since its text would be stored back as row 0.
    return !text.isEmpty() && list->firstRow.value(ListKey(text)) == row ? text : QString();
}

int ItemLists::RowNamed(const QByteArray& listName, const QString& text) const {
    const auto list = m_lists.constFind(listName);
    // An unknown list and an unknown text both give -1, so callers cannot tell them apart.
    return list == m_lists.constEnd() ? -1 : list->firstRow.value(ListKey(text), -1);
}

CellValue ColumnValue(const ItemColumn& column, const QByteArray& bytes, const ItemLists& lists) {
    if (column.kind == ColumnKind::List) {
        // Blank rows, repeated texts and values without a row all come back empty and fall through
        // to the number. The second member of the result is true for a number and false for a list
        // text.
        const QString text = lists.TextNamingRow(column.listName, ShownListRow(column, bytes, lists));
        if (!text.isEmpty())
            return {text, false};
    }
    return {QString::number(NumberOf(column, bytes)), true};
}

QByteArray WithColumnValue(const ItemColumn& column, QByteArray bytes, const QString& text, const ItemLists& lists) {
    // Compared before any check, so an untouched cell is accepted even if its value could not be
    // typed anew: an attack mode digit of 12 shows as "12" and stays. The bytes come in by value,
    // so an exception leaves the caller's own unchanged.
    if (text == ColumnValue(column, bytes, lists).text)
        return bytes;
    if (text.trimmed().isEmpty())
        throw ConversionError(Msg::Text(Msg::NoValue));
    if (column.kind == ColumnKind::List) {
        // Row texts are tried before numbers, so if a list has a row called "5", typing 5 selects
        // that row and not the stored code 5.
        const int row = lists.RowNamed(column.listName, text.trimmed());
        if (row >= 0) {
            // Text that differs only in letter case or outer blanks names the row already shown.
            // The bytes are then left alone rather than rewritten through StoreRow.
            if (row != ShownListRow(column, bytes, lists))
                StoreRow(*column.control, bytes, row, lists.ammo);
            return bytes;
        }
        if (!IsNumberText(text))
            throw ConversionError(Msg::Text(Msg::NoSuchListRow).arg(text.trimmed(), QLatin1String(column.caption)));
        // A number that names no row is stored directly, which takes back the form ColumnValue
        // gives to values without a usable row text.
        StoreNumber(column, bytes, CheckedNumber(column, text));
        return bytes;
    }
    StoreNumber(column, bytes, CheckedNumber(column, text));
    return bytes;
}

namespace {
// The position is the item type code: 0 is armor, 3 weapon, 6 key. The functions below use it in
// both directions, so reordering the names would change what they mean.
const std::array<const char*, ItemTypeCount> TypeNames = {"armor", "container", "drug", "weapon",
                                                          "ammo",  "misc",      "key"};
}

QString ItemTypeName(int typeCode) {
    // A code outside the table gives a null string instead of reading past its end.
    return typeCode >= 0 && typeCode < ItemTypeCount ? QLatin1String(TypeNames[typeCode]) : QString();
}

int ItemTypeCodeOfName(const QString& name) {
    for (int code = 0; code < ItemTypeCount; ++code)
        if (name.compare(QLatin1String(TypeNames[code]), Qt::CaseInsensitive) == 0)
            return code;
    return -1;
}

QStringList ItemTypeNames() {
    // Listed in code order, so an index in the result is also the type code.
    QStringList names;
    for (const char* name : TypeNames)
        names << QLatin1String(name);
    return names;
}
