/*
 * Writes the Markdown reference of the prototype fields straight from the field tables, so it
 * follows them when they change. FieldReferenceMarkdown sets an introduction before one table for
 * each kind in ProtoKinds. For each table KindTable takes the rows from RowsOf, which merges
 * entries that describe the same field for several subtypes and sorts them by their place in the
 * bytes. BitsOf and Meaning supply what the rows are compared by and what their cells show.
 */
#include "items/FieldReference.h"

#include "items/KindFields.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <bit>

namespace {

// Only the digits are put in upper case, the prefix stays "0x". `digits` is a least width: with 2,
// 44 gives "0x2C" and 412 still gives "0x19C".
QString Hex(quint32 value, int digits) {
    return QLatin1String("0x") + QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// The bits of its word the field holds; 0 for a whole field.
quint32 BitsOf(const ItemField& field) {
    if (field.kind == FieldKind::Flag)
        return field.bit;
    // A field of one hexadecimal digit, four bits wide: a shift of 8 gives 0xF00. A negative shift
    // means the field is no such digit.
    if (field.digitShift >= 0)
        return quint32(0xF) << field.digitShift;
    return field.mask;
}

// Builds the meaning cell from group, caption and notes on how to read the value. Its text also
// takes part in SameRow, so a change of wording that tells two entries apart splits their row.
QString Meaning(const ItemField& field) {
    QString meaning = QLatin1String(field.caption);
    if (field.group)
        meaning = QLatin1String(field.group) + QLatin1String(": ") + meaning;
    if (field.kind == FieldKind::Flag)
        meaning += QLatin1String("; flag");
    else if (field.kind == FieldKind::List)
        meaning += QStringLiteral("; rows of the list `%1`").arg(QLatin1String(ListName(field)));
    else if (field.mask != 0 && field.countsFromLowestBit)
        meaning += QLatin1String("; counted from the lowest of its bits");
    else if (field.mask != 0)
        meaning += QLatin1String("; the bits no other field names");
    if (field.optionalTail)
        meaning += QLatin1String("; the older, shorter layout ends before it");
    // An unescaped "|" in a caption would end the Markdown cell early.
    return meaning.replace(QLatin1Char('|'), QLatin1String("\\|"));
}

// One row of a kind's table, and the subtypes that have it (empty: every one).
struct Row {
    // Points into the table KindFields gives, which has to outlive the row.
    const ItemField* field;
    QString meaning;
    QList<int> subtypes;
    bool every = false;
};

// Entries are merged only if name, place, bits and meaning all agree; the same bytes under another
// caption keep a row of their own.
bool SameRow(const Row& row, const ItemField& field, const QString& meaning) {
    const ItemField& other = *row.field;
    return qstrcmp(other.name, field.name) == 0 && other.field.offset == field.field.offset &&
           other.field.width == field.field.width && BitsOf(other) == BitsOf(field) && row.meaning == meaning;
}

QList<Row> RowsOf(ProtoKind kind) {
    QList<Row> rows;
    for (const ItemField& field : KindFields(kind)) {
        const QString meaning = Meaning(field);
        auto same =
            std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return SameRow(row, field, meaning); });
        if (same == rows.end()) {
            rows.append({&field, meaning, {}, false});
            // Found anew because append can move the list's storage and leave the old iterator
            // invalid.
            same = rows.end() - 1;
        }
        if (field.typeCode == AnyItemType)
            same->every = true;
        else if (!same->subtypes.contains(field.typeCode))
            same->subtypes.append(field.typeCode);
    }
    const qsizetype subtypeCount = SubtypeNames(kind).size();
    for (Row& row : rows) {
        // A field entered once for each subtype counts as one for all. Comparing the sizes is
        // enough, as no subtype is added twice.
        row.every = row.every || row.subtypes.size() == subtypeCount;
        std::sort(row.subtypes.begin(), row.subtypes.end());
    }
    // In the order of the bytes: at one offset the whole fields, then a word's bits from the lowest; the
    // table's order where both are equal (the item types' fields that share an offset).
    const auto lowestBit = [](const Row& row) {
        const quint32 bits = BitsOf(*row.field);
        // -1 puts a whole field before any bit of its word; countr_zero(0) would give 32 and put
        // it last. Mask 0x20 gives 5.
        return bits == 0 ? -1 : std::countr_zero(bits);
    };
    // Has to be the stable sort, or entries with equal offset and lowest bit could lose the
    // table's order.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (a.field->field.offset != b.field->field.offset)
            return a.field->field.offset < b.field->field.offset;
        return lowestBit(a) < lowestBit(b);
    });
    return rows;
}

QString TypesOf(ProtoKind kind, const Row& row) {
    if (row.every)
        return QStringLiteral("all");
    QStringList names;
    for (int subtype : row.subtypes)
        names << SubtypeName(kind, subtype);
    return names.join(QLatin1String(", "));
}

QString KindTable(ProtoKind kind) {
    // A kind of one subtype needs no column saying which have the field.
    const bool withTypes = SubtypeNames(kind).size() > 1;
    QString text = QStringLiteral("### %1\n\n").arg(KindCaption(kind));
    text += withTypes ? QLatin1String("| offset | size | bits | name | meaning | types |\n"
                                      "|---|---|---|---|---|---|\n")
                      : QLatin1String("| offset | size | bits | name | meaning |\n"
                                      "|---|---|---|---|---|\n");
    for (const Row& row : RowsOf(kind)) {
        const ItemField& field = *row.field;
        const quint32 bits = BitsOf(field);
        // One call with all the texts replaces the markers in a single pass, so a "%" followed by
        // a digit inside a meaning is left as it is.
        text += QStringLiteral("| %1 | %2 | %3 | `%4` | %5 |")
                    .arg(Hex(quint32(field.field.offset), 2), QString::number(field.field.width),
                         bits ? Hex(bits, 8) : QString(), QLatin1String(field.name), row.meaning);
        if (withTypes)
            text += QLatin1Char(' ') + TypesOf(kind, row) + QLatin1String(" |");
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

QString FieldReferenceMarkdown() {
    QString text = QStringLiteral(
        "\nEvery field of every kind of prototype, named as its column is in export, import, dump and build. The\n"
        "offset and size are the field's bytes in the prototype file (big-endian); where bits are given, the field\n"
        "is those bits of the word: a flag one bit (0 or 1), a list or a number the masked bits as they lie in the\n"
        "word, or counted from the lowest of them where that is said. A list's cell is the text of a row of the\n"
        "list named (the one the prototype's page shows), or a number where no row stands for the value: among\n"
        "them `KindArt` is the lines of the kind's own art list (`art\\critters\\critters.lst`,\n"
        "`art\\scenery\\scenery.lst` ...; the FID's type in its high byte, the line in its low 12 bits),\n"
        "`CritterHeads` the lines of `art\\heads\\heads.lst`, `SceneryMaps` the maps of `data\\maps.txt` by number\n"
        "and `SceneryElevators` the engine's elevators by number, each of the last three after a \"None\" row that\n"
        "stands for -1. \"types\" names the item types or scenery subtypes that have the field. Older files may\n"
        "hold the whole words (%1): import and build still take them, before the columns of their parts.\n");
    // The names of the older whole-word columns fill the %1 near the end of the introduction,
    // before any table is added to the text.
    QStringList legacy;
    for (const QString& name : LegacyKindFieldNames())
        legacy << QLatin1Char('`') + name + QLatin1Char('`');
    text = text.arg(legacy.join(QLatin1String(", ")));
    for (const ProtoKindInfo& info : ProtoKinds)
        text += QLatin1Char('\n') + KindTable(info.kind);
    return text + QLatin1Char('\n');
}
