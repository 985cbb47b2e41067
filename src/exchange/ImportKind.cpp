/*
 * Works out which kind of prototype an import file holds by elimination. KindOfImportFile runs the
 * file through the same row readers the import uses, with a KindFinder as the sink; it starts with
 * every kind possible and strikes out those that lack a column or a type the file mentions. The
 * kinds left over decide the answer, or the problem text when none or too many remain.
 */
#include "exchange/ImportKind.h"

#include "exchange/ImportRows.h"
#include "items/KindFields.h"
#include "platform/Messages.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <bitset>

namespace {

using Kinds = std::bitset<ProtoKinds.size()>;

QString KindNames(const Kinds& kinds) {
    QStringList names;
    for (std::size_t kind = 0; kind < ProtoKinds.size(); ++kind)
        if (kinds[kind])
            names.append(QLatin1String(ProtoKinds[kind].name));
    return names.join(QStringLiteral(", "));
}

// Narrows the kinds by each column and each type cell of the file; evidence no kind has (an
// unknown column or type) is left to the import's own checks.
class KindFinder : public ImportRowSink {
public:
    KindFinder() {
        // Bit `kind` of a column's set means that ProtoKinds[kind] has that column, under its
        // present or its legacy name. A column shared by several kinds has several bits and so
        // narrows less.
        for (std::size_t kind = 0; kind < ProtoKinds.size(); ++kind) {
            for (const ItemField* field : AllKindFields(ProtoKinds[kind].kind))
                m_columnKinds[QLatin1String(field->name)].set(kind);
            for (const QString& name : LegacyKindFieldNames())
                if (LegacyKindField(ProtoKinds[kind].kind, name))
                    m_columnKinds[name].set(kind);
        }
        // Every kind is possible until evidence speaks against it, so a file that offers none
        // leaves them all.
        m_left.set();
    }

    void ReadProblem(const QString&) override {}
    void Column(const QString& name, int) override { Narrow(m_columnKinds.value(name)); }
    // Keeps the CSV reader from collecting cells other than the type's; the column names
    // themselves still all arrive through Column.
    bool IsKnown(const QString& column) const override { return column == QLatin1String(TypeColumn); }
    void Row(int, const ImportCells& cells) override {
        for (const auto& [column, text] : cells) {
            const QString type = text.trimmed();
            // A JSON row holds every cell, whatever IsKnown says.
            if (column != QLatin1String(TypeColumn) || type.isEmpty() || m_types.contains(type))
                continue;
            // Each distinct type needs looking up only once, since narrowing by the same set again
            // changes nothing.
            m_types.insert(type);
            Kinds kinds;
            for (std::size_t kind = 0; kind < ProtoKinds.size(); ++kind)
                kinds.set(kind, SubtypeOfName(ProtoKinds[kind].kind, type) >= 0);
            Narrow(kinds);
        }
    }

    const Kinds& Left() const { return m_left; }
    // The kinds of evidence that names one kind alone: what a mixed file mixes.
    const Kinds& Named() const { return m_named; }

private:
    void Narrow(const Kinds& kinds) {
        // An empty set is evidence no kind has; applied, it would wipe out `m_left` and make one
        // misspelt column look like a mix of kinds.
        if (kinds.none())
            return;
        m_left &= kinds;
        if (kinds.count() == 1)
            m_named |= kinds;
    }

    QHash<QString, Kinds> m_columnKinds;
    QSet<QString> m_types;
    Kinds m_left;
    Kinds m_named;
};

} // namespace

std::variant<ProtoKind, QString> KindOfImportFile(const ImportTable& table, const QString& label) {
    if (!table.problems.isEmpty())
        return ProtoKind::Items; // the import says what is wrong with the file
    KindFinder finder;
    if (table.format == ExchangeFormat::Csv) {
        QByteArrayView text(table.data);
        // A byte order mark before a quoted first header cell would put the quote inside an
        // unquoted field, which the strict CSV parser refuses.
        if (text.startsWith("\xEF\xBB\xBF"))
            text = text.sliced(3);
        int records = 0;
        ReadCsvRows(text, finder, label, records);
    } else {
        ReadJsonRows(table.data, finder, label);
    }
    const Kinds& left = finder.Left();
    if (left.none())
        return Msg::Text(Msg::ImportMixesKinds).arg(label, KindNames(finder.Named()));
    const std::size_t items = std::size_t(ProtoKind::Items);
    // Tested before the count, so a file that fits items and other kinds is taken as items instead
    // of being called unclear.
    if (left[items])
        return ProtoKind::Items;
    if (left.count() > 1)
        return Msg::Text(Msg::ImportKindUnclear).arg(label, KindNames(left));
    // Exactly one bit is set by now, so the loop returns; the line after it only completes the
    // function.
    for (std::size_t kind = 0; kind < ProtoKinds.size(); ++kind)
        if (left[kind])
            return ProtoKinds[kind].kind;
    return ProtoKind::Items;
}
