/*
 * Answers which fields, subtypes, names and sizes a prototype kind has. Items are passed to the
 * item functions; the other kinds are served from static tables that TableOf builds on first use,
 * or from the kind's info. A subtype code, read from the bytes by SubtypeOf or from a name by
 * SubtypeOfName, then narrows a kind's fields to those of one prototype. Field pointers handed out
 * for these kinds point into static storage, so callers may keep them but do not own them.
 */
#include "items/KindFields.h"

#include "formats/ObjectHeader.h"
#include "items/FieldMakers.h"
#include "items/ItemPrototype.h"
#include "items/KindFieldTables.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A kind's table with its lookups, built once.
struct KindTable {
    // The two lookups below point into this vector, so it must not grow or be copied once indexed.
    std::vector<ItemField> fields;
    QHash<QString, QList<const ItemField*>> byName;
    QList<const ItemField*> all; // each name once
};

// The pointers are taken after the vector has reached its place in the table. Moving the table out
// keeps the vector's buffer, and so the pointers, valid; a copy would leave them aimed at the old
// buffer.
KindTable Indexed(std::vector<ItemField> fields) {
    KindTable table{std::move(fields), {}, {}};
    for (const ItemField& field : table.fields) {
        QList<const ItemField*>& named = table.byName[QLatin1String(field.name)];
        // Only the first field of a name enters `all`, while byName keeps each one. Scenery's
        // "DestinationMap" is there for stairs and both ladders: one entry in `all`, three under
        // its name.
        if (named.isEmpty())
            table.all.append(&field);
        named.append(&field);
    }
    return table;
}

const KindTable& TableOf(ProtoKind kind) {
    // The order must follow the values of ProtoKind, which index the array. The empty first entry
    // keeps the items' place; their callers branch off before they get here.
    static const std::array<KindTable, ProtoKinds.size()> tables = {
        KindTable{},
        Indexed(CritterFieldTable()),
        Indexed(SceneryFieldTable()),
        Indexed(WallFieldTable()),
        Indexed(TileFieldTable()),
        Indexed(MiscFieldTable()),
    };
    return tables[static_cast<size_t>(kind)];
}

// The position is the subtype code, as in ScenerySubtype: index 3 is "ladder up", LadderUp.
const std::array<const char*, ScenerySubtypeCount> SceneryNames = {"door",     "stairs",      "elevator",
                                                                   "ladder up", "ladder down", "generic"};

// The one subtype of the kinds that have no others.
const char* OneSubtypeName(ProtoKind kind) {
    // Items and scenery would get null here, so SubtypeName and SubtypeNames deal with both before
    // calling.
    switch (kind) {
    case ProtoKind::Critters: return "critter";
    case ProtoKind::Walls: return "wall";
    case ProtoKind::Tiles: return "tile";
    case ProtoKind::Misc: return "misc";
    default: return nullptr;
    }
}

} // namespace

std::span<const ItemField> KindFields(ProtoKind kind) {
    if (kind == ProtoKind::Items)
        return ItemFields();
    return TableOf(kind).fields;
}

QList<const ItemField*> KindFieldsOf(ProtoKind kind, int subtype) {
    if (kind == ProtoKind::Items)
        return ItemFieldsOf(subtype);
    QList<const ItemField*> result;
    for (const ItemField& field : TableOf(kind).fields)
        if (IsFieldOfType(field, subtype))
            result.append(&field);
    return result;
}

QList<const ItemField*> AllKindFields(ProtoKind kind) {
    if (kind == ProtoKind::Items)
        return AllItemFields();
    return TableOf(kind).all;
}

const ItemField* KindFieldOfType(ProtoKind kind, const QString& name, int subtype) {
    if (kind == ProtoKind::Items)
        return FieldOfType(name, subtype);
    // Fields of different subtypes can share a name, so the name alone does not decide: the first
    // field under it that fits the subtype is returned. For "DestinationMap" and subtype 4 that is
    // the ladder down's, past those of the stairs and the ladder up.
    const KindTable& table = TableOf(kind);
    const auto found = table.byName.constFind(name);
    if (found != table.byName.constEnd())
        for (const ItemField* field : *found)
            if (IsFieldOfType(*field, subtype))
                return field;
    return nullptr;
}

// The code is returned as the bytes state it, without a range check, so callers must expect values
// that name no subtype.
int SubtypeOf(ProtoKind kind, const QByteArray& bytes) {
    switch (kind) {
    case ProtoKind::Items: return FieldValue(bytes, ProtoLayout::Common::ItemTypeCode);
    case ProtoKind::Scenery: return FieldValue(bytes, ScenerySubtypeField);
    default: return 0;
    }
}

QString SubtypeName(ProtoKind kind, int subtype) {
    if (kind == ProtoKind::Items)
        return ItemTypeName(subtype);
    // The range check guards the array, as the code may come straight from a file: 5 gives
    // "generic", 6 an empty string.
    if (kind == ProtoKind::Scenery)
        return subtype >= 0 && subtype < ScenerySubtypeCount ? QLatin1String(SceneryNames[size_t(subtype)]) : QString();
    return subtype == 0 ? QLatin1String(OneSubtypeName(kind)) : QString();
}

int SubtypeOfName(ProtoKind kind, const QString& name) {
    const QStringList names = SubtypeNames(kind);
    // Relies on SubtypeNames listing the names in code order, so that the position found is the
    // code.
    for (qsizetype code = 0; code < names.size(); ++code)
        if (name.compare(names[code], Qt::CaseInsensitive) == 0)
            return int(code);
    return -1;
}

QStringList SubtypeNames(ProtoKind kind) {
    if (kind == ProtoKind::Items)
        return ItemTypeNames();
    if (kind == ProtoKind::Scenery) {
        QStringList names;
        for (const char* name : SceneryNames)
            names << QLatin1String(name);
        return names;
    }
    return {QLatin1String(OneSubtypeName(kind))};
}

int SmallestPrototypeSize(ProtoKind kind) {
    if (kind == ProtoKind::Items)
        return ProtoLayout::TypeBlockOffset;
    const std::array<int, 2>& sizes = InfoOf(kind).sizes;
    // The second size counts only when above 0; otherwise the minimum would be that 0 for a kind
    // with a single size.
    return sizes[1] > 0 ? std::min(sizes[0], sizes[1]) : sizes[0];
}

int RequiredSize(ProtoKind kind, int subtype) {
    if (kind == ProtoKind::Items)
        return RequiredPrototypeSize(subtype);
    // Starts at the kind's smallest size and grows to the end of the furthest field. A stairs' map
    // at 0x2D, 4 bytes wide, asks for at least 0x31, or 49 bytes. Fields of the optional tail are
    // skipped, since a valid prototype may end before them.
    int size = SmallestPrototypeSize(kind);
    for (const ItemField* field : KindFieldsOf(kind, subtype))
        if (!field->optionalTail)
            size = std::max(size, field->field.End());
    return size;
}

std::optional<ProtoKind> ProtoKindNamed(const QString& name) {
    for (const ProtoKindInfo& info : ProtoKinds)
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.kind;
    return std::nullopt;
}

QStringList ProtoKindNames() {
    QStringList names;
    for (const ProtoKindInfo& info : ProtoKinds)
        names << QLatin1String(info.name);
    return names;
}

QString KindCaption(ProtoKind kind) {
    const QString name = QLatin1String(InfoOf(kind).name);
    return name.left(1).toUpper() + name.mid(1);
}

// These fields are kept out of the kind tables, so KindFieldOfType and the field lists do not
// return them as legacy columns; a caller has to ask here.
const ItemField* LegacyKindField(ProtoKind kind, const QString& name, int subtype) {
    using FieldMakers::Number;
    static const ItemField flags = Number("Flags", "Flags", nullptr, AnyItemType, ObjectHeader::Flags);
    static const ItemField flagsExt =
        Number("FlagsExt", "Extended flags", nullptr, AnyItemType, ObjectHeader::FlagsExt);
    // Tiles keep their flag word at a place of their own, hence a separate field under the same
    // name.
    static const ItemField tileFlags = Number("Flags", "Flags", nullptr, AnyItemType, ObjectHeader::TileFlags);
    // A stairs' destination packed, and what a ladder's one value was called before it was
    // known to be its map.
    constexpr ProtoLayout::Field SubtypeData1{"Destination", 0x29, 4};
    static const std::array<ItemField, 3> destinations = {
        Number("Destination", "Destination", nullptr, int(ScenerySubtype::Stairs), SubtypeData1),
        Number("Destination", "Destination", nullptr, int(ScenerySubtype::LadderUp), SubtypeData1),
        Number("Destination", "Destination", nullptr, int(ScenerySubtype::LadderDown), SubtypeData1)};
    switch (kind) {
    case ProtoKind::Items:
        return nullptr;
    case ProtoKind::Tiles:
        return name == QLatin1String(tileFlags.name) ? &tileFlags : nullptr; // its FlagsExt is a field still
    case ProtoKind::Scenery:
        if (name == QLatin1String("Destination")) {
            // The three entries cover the same bytes and differ in their subtype. AnyItemType gets
            // the first, the stairs' one; a door, elevator or generic matches none and gets null.
            for (const ItemField& destination : destinations)
                if (subtype == AnyItemType || subtype == destination.typeCode)
                    return &destination;
            return nullptr;
        }
        // Scenery's other names are the plain flag words, found as for critters, walls and misc.
        [[fallthrough]];
    default:
        if (name == QLatin1String(flags.name))
            return &flags;
        return name == QLatin1String(flagsExt.name) ? &flagsExt : nullptr;
    }
}

// Holds each name LegacyKindField answers to, over all kinds; a name added there belongs here too.
QStringList LegacyKindFieldNames() {
    return {QStringLiteral("Flags"), QStringLiteral("FlagsExt"), QStringLiteral("Destination")};
}
