/*
 * Cuts a prototype's flag word into fields for the field tables: a flag for a named bit, a list
 * for a choice among several bits, a masked number for the remainder. The Add functions append to
 * the caller's vector, so the order of the calls is the order of the fields. ChoiceRow and
 * WithChoice turn bits into list rows and back, and reach the table as plain function pointers
 * through RowOf and StoreRow. A list's store reads the word, changes its own bits and writes it
 * back, because other fields share that word.
 */
#include "items/FlagFields.h"

#include "items/FieldMakers.h"
#include "items/ItemPrototype.h"

#include <array>
#include <bit>
#include <set>
#include <string>

namespace FlagFields {

namespace {

using ProtoLayout::Field;

// The tables hold names as C strings: the composed ones live here as long as the program.
const char* Interned(const std::string& text) {
    // A set never moves its elements, so a pointer handed out earlier stays good while later texts
    // are inserted, and an equal text gets the same pointer again.
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
}

// The widget's objectName: its kind ("CheckBox", "ComboBox", "Edit"), the prototype kind's word
// ("Scenery"), the field's name.
const char* Control(const char* widget, const char* prefix, const char* name) {
    return Interned(std::string(widget) + prefix + name);
}

struct NamedBit {
    const char* name;
    const char* caption;
    quint32 bit;
};

constexpr std::array<NamedBit, 7> ObjectBits = {{
    {"Flat", "Flat", Flat},
    {"NoBlock", "No block", NoBlock},
    {"MultiHex", "Multi hex", MultiHex},
    {"NoHighlight", "No highlight", NoHighlight},
    {"WallTransEnd", "Wall trans end", WallTransEnd},
    {"LightThru", "Light thru", LightThru},
    {"ShootThru", "Shoot thru", ShootThru},
}};

// Together these bits are Actions (0x0000F800), the mask a caller leaves out of the extended
// flags' other bits; a bit added here belongs there too.
constexpr std::array<NamedBit, 5> ActionBits = {{
    {"CanUse", "Use", 0x00000800},
    {"CanUseOn", "Use on", 0x00001000},
    {"CanLook", "Look", 0x00002000},
    {"CanTalk", "Talk", 0x00004000},
    {"CanPickUp", "Pick up", 0x00008000},
}};

// A choice among the bits of `Mask`: row 0 none of them, row r its r-th bit from the lowest. A
// word holding more than one of them has no row.
template <quint32 Mask>
int ChoiceRow(quint32 word) {
    const quint32 bits = word & Mask;
    if (bits == 0)
        return 0;
    if (!std::has_single_bit(bits))
        return -1;
    // Counts the mask's bits below the set one. For Transparency, 0x00010000 has 0x4000 and 0x8000
    // below it, so the row is 3, TransWall.
    return std::popcount(Mask & (bits - 1)) + 1;
}
template <quint32 Mask>
quint32 WithChoice(quint32 word, int row) {
    quint32 bit = 0;
    // Each turn takes the lowest bit left and then drops it: row 3 of Transparency passes 0x4000
    // and 0x8000 and ends at 0x10000. Row 0 takes none, which clears the choice.
    for (quint32 rest = Mask; row > 0 && rest != 0; --row, rest &= rest - 1)
        bit = rest & ~(rest - 1);
    return (word & ~Mask) | bit;
}

template <int Offset, quint32 Mask>
int RowOf(const QByteArray& bytes, const AmmoRows&) {
    return ChoiceRow<Mask>(quint32(FieldValue(bytes, {"", Offset, 4})));
}
template <int Offset, quint32 Mask>
void StoreRow(QByteArray& bytes, int row, const AmmoRows&) {
    const Field word{"", Offset, 4};
    SetFieldValue(bytes, word, qint32(WithChoice<Mask>(quint32(FieldValue(bytes, word)), row)));
}

// The list of a choice at one of the offsets the kinds keep their words at.
template <quint32 Mask>
ItemField Choice(const char* name, const char* caption, const char* control, const char* list, const Field& word,
                 int type) {
    using Row = int (*)(const QByteArray&, const AmmoRows&);
    using Store = void (*)(QByteArray&, int, const AmmoRows&);
    Row row = nullptr;
    Store store = nullptr;
    // The row functions are plain pointers and cannot carry an offset, so it has to be a template
    // argument. A word at a new offset needs a case here, or both pointers stay null.
    switch (word.offset) {
    case 0x0C: // a tile's object flags
        row = &RowOf<0x0C, Mask>, store = &StoreRow<0x0C, Mask>;
        break;
    case 0x14: // the object flags of the other kinds
        row = &RowOf<0x14, Mask>, store = &StoreRow<0x14, Mask>;
        break;
    case 0x18: // their extended flags
        row = &RowOf<0x18, Mask>, store = &StoreRow<0x18, Mask>;
        break;
    default:
        Q_ASSERT_X(false, "FlagFields::Choice", name);
    }
    ItemField field = FieldMakers::List(name, caption, control, type, word, row, store);
    field.list = list;
    field.mask = Mask;
    return field;
}

} // namespace

QStringList TransparencyRows() {
    return {QStringLiteral("Opaque"),     QStringLiteral("TransRed"),   QStringLiteral("TransNone"),
            QStringLiteral("TransWall"),  QStringLiteral("TransGlass"), QStringLiteral("TransSteam"),
            QStringLiteral("TransEnergy")};
}

QStringList LightTypeRows() {
    return {QStringLiteral("NorthSouth"),  QStringLiteral("EastWest"),   QStringLiteral("NorthCorner"),
            QStringLiteral("SouthCorner"), QStringLiteral("EastCorner"), QStringLiteral("WestCorner")};
}

void AddFlag(std::vector<ItemField>& fields, const char* name, const char* caption, const Field& word, quint32 bit,
             int type, const char* prefix, const char* group) {
    ItemField flag = FieldMakers::Flag(name, caption, Control("CheckBox", prefix, name), type, word, bit);
    flag.group = group;
    fields.push_back(flag);
}

void AddObjectFlags(std::vector<ItemField>& fields, const Field& word, int type, const char* prefix) {
    for (const NamedBit& flag : ObjectBits)
        AddFlag(fields, flag.name, flag.caption, word, flag.bit, type, prefix, ObjectFlagsGroup);
    ItemField transparency = Choice<Transparency>("Transparency", "Transparency",
                                                  Control("ComboBox", prefix, "Transparency"), TransparencyList, word, type);
    transparency.group = ObjectFlagsGroup;
    fields.push_back(transparency);
    // Gathers the bits that have a field above, 0xB00FD818 in all, which leaves 0x4FF027E7 for the
    // other bits.
    quint32 named = Transparency;
    for (const NamedBit& flag : ObjectBits)
        named |= flag.bit;
    AddOtherBits(fields, "FlagsOther", "Other bits", word, named, type, prefix, ObjectFlagsGroup);
}

void AddActionFlags(std::vector<ItemField>& fields, const Field& word, int type, const char* prefix) {
    for (const NamedBit& flag : ActionBits)
        AddFlag(fields, flag.name, flag.caption, word, flag.bit, type, prefix, ExtendedFlagsGroup);
}

// The choice covers 0x08000000 as well, the bit HiddenItem names, so one type cannot have both
// fields.
void AddLightType(std::vector<ItemField>& fields, const Field& word, int type, const char* prefix) {
    ItemField light =
        Choice<LightType>("LightType", "Light type", Control("ComboBox", prefix, "LightType"), LightTypeList, word, type);
    light.group = ExtendedFlagsGroup;
    fields.push_back(light);
}

void AddOtherBits(std::vector<ItemField>& fields, const char* name, const char* caption, const Field& word,
                  quint32 named, int type, const char* prefix, const char* group) {
    ItemField other = FieldMakers::Number(name, caption, Control("Edit", prefix, name), type, word);
    // `named` must leave at least one bit over: a mask of 0 means the whole field to the code that
    // reads and stores numbers.
    other.mask = ~named;
    other.group = group;
    fields.push_back(other);
}

} // namespace FlagFields
