#pragma once

#include "formats/ProtoKinds.h"
#include "items/ItemFields.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// The fields of every prototype kind, as ItemFields.h gives the items': each kind has a table
// of its own, and a subtype picks a prototype's fields within its kind (an item's type, a
// scenery's subtype; critters, walls, tiles and misc have one subtype, 0). Fields of every
// subtype carry AnyItemType. Items go straight to ItemFields.h.

// Every field of the kind, the common ones first.
std::span<const ItemField> KindFields(ProtoKind kind);
// The fields of a prototype of the kind and subtype, in table order.
QList<const ItemField*> KindFieldsOf(ProtoKind kind, int subtype);
// Every field once, a name two subtypes share once: the columns of an export of the whole kind.
QList<const ItemField*> AllKindFields(ProtoKind kind);
// The field named `name` (exact letter case) of a prototype of the kind and subtype, or null.
const ItemField* KindFieldOfType(ProtoKind kind, const QString& name, int subtype);

// The subtype the bytes state: byte 35 of an item, the field at 0x20 of a scenery, else 0.
// The bytes hold at least the kind's SmallestPrototypeSize.
int SubtypeOf(ProtoKind kind, const QByteArray& bytes);
// The subtypes by their names on the command line and in the files: the item types ("armor" ...),
// the scenery's ("door", "stairs", "elevator", "ladder up", "ladder down", "generic"), and one
// name for each other kind ("critter", "wall", "tile", "misc").
QString SubtypeName(ProtoKind kind, int subtype); // empty for an unknown subtype
int SubtypeOfName(ProtoKind kind, const QString& name); // -1 for an unknown name, any letter case
QStringList SubtypeNames(ProtoKind kind);

// The fewest bytes any prototype of the kind holds (an item's common header, a critter of the
// older layout), and those a prototype of `subtype` must hold for every field of its own.
int SmallestPrototypeSize(ProtoKind kind);
int RequiredSize(ProtoKind kind, int subtype);

// The kind named `name` on the command line ("items", "critters", ...; any letter case), or nothing.
std::optional<ProtoKind> ProtoKindNamed(const QString& name);
QStringList ProtoKindNames();
// The kind as the window's tabs and chooser caption it ("Items", "Critters" ...).
QString KindCaption(ProtoKind kind);

// The columns of exchange files and dumps made before the words were split into their parts:
// the whole flag words ("Flags", "FlagsExt") and a stairs' packed destination ("Destination",
// also a ladder's map under its old name), still taken on import and build so that those files
// keep working, and applied before the columns of their parts. Null for another name, or for a
// prototype of `subtype` that has no such column (AnyItemType: of any). No view shows them.
const ItemField* LegacyKindField(ProtoKind kind, const QString& name, int subtype = AnyItemType);
QStringList LegacyKindFieldNames();

// Whether the field is one of a critter's 18 skills (the page shows them apart).
bool IsCritterSkill(const ItemField& field);
