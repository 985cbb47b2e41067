/*
 * Merges the copies that several layers hold of one game file and writes the results into the
 * loose layer as a patch. MergedCopy picks a merge by the conflict's unit; each starts from the
 * winner's bytes and replaces just the values where TakesOther finds another layer's choice.
 * PatchOf collects the copies that come out different, and WritePatch checks the load order before
 * it hands them to WriteLayerBatch. The order checks rest on HighestHolder: a lower index is a
 * higher layer, so a holder whose index is below the loose layer's would hide the patch.
 */
#include "game/LayerMerge.h"

#include "formats/TextLines.h"
#include "game/LayerBatch.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "items/ItemFields.h"
#include "items/KindFields.h"
#include "formats/TextLines.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

// Null when the winner's subtype has no column of that name; MergedPrototype then passes the
// change over.
const ItemField* FieldNamed(const QList<const ItemField*>& fields, const QString& name) {
    for (const ItemField* field : fields)
        if (QLatin1String(field->name) == name)
            return field;
    return nullptr;
}

// The change's value when it is another layer's than the winner's, and that layer has one.
bool TakesOther(const FileConflict& conflict, const FieldConflict& change) {
    // `values` leaves out the base, so its last entry is the winner's own value and values[i]
    // belongs to copies[i + 1]. With three layers there are three copies and two values: chosen 0
    // takes the middle layer's, chosen 1 is the winner's and needs no work. The size check makes
    // sure of that pairing before `copies` is indexed by it.
    return change.chosen >= 0 && change.chosen < change.values.size() - 1 &&
           !change.values[change.chosen].second.isNull() && conflict.copies.size() == change.values.size() + 1;
}

QByteArray MergedPrototype(const FileConflict& conflict, const ItemLists& lists) {
    QByteArray merged = conflict.copies.last();
    // The columns are those of the winner's subtype. Each replacement below works on the result of
    // the one before, so the changes add up in one copy.
    const QList<const ItemField*> fields = KindFieldsOf(conflict.kind, SubtypeOf(conflict.kind, merged));
    for (const FieldConflict& change : conflict.changes)
        if (TakesOther(conflict, change))
            if (const ItemField* field = FieldNamed(fields, change.field))
                merged = WithColumnValue(*field, merged, change.values[change.chosen].second, lists);
    return merged;
}

// Takes each text from the chosen layer's own file by message number, not from the change's value,
// and parses a layer's file once however many messages it gives.
QByteArray MergedMessages(const FileConflict& conflict) {
    std::map<int, MessageTexts> copies;
    QList<MessageText> texts;
    for (const FieldConflict& change : conflict.changes) {
        if (!TakesOther(conflict, change))
            continue;
        // The base is copies[0], so chosen 0 means copies[1], the second-lowest layer.
        const int copy = change.chosen + 1;
        auto found = copies.find(copy);
        if (found == copies.end())
            found = copies.emplace(copy, MessageTexts::OfMessageFile(conflict.copies[copy])).first;
        texts.append({change.field.toInt(), found->second.Text(change.field.toInt())});
    }
    // With nothing to take, the winner's bytes go back as they are, and PatchOf then leaves the
    // file out.
    return texts.isEmpty() ? conflict.copies.last() : WithMessageTexts(conflict.copies.last(), texts);
}

// Text and line ending are handled apart: a replaced line takes the other layer's text but keeps
// the ending it has in the winner's copy.
QByteArray MergedList(const FileConflict& conflict) {
    QList<TextLine> lines = SplitTextLines(conflict.copies.last());
    QHash<int, QList<TextLine>> copies;
    bool changed = false;
    for (const FieldConflict& change : conflict.changes) {
        if (!TakesOther(conflict, change))
            continue;
        const int copy = change.chosen + 1;
        if (!copies.contains(copy))
            copies.insert(copy, SplitTextLines(conflict.copies[copy]));
        const QList<TextLine>& from = copies[copy];
        // The field counts lines from 1: "5" is index 4.
        const qsizetype line = change.field.toInt() - 1;
        // A line beyond the winner's end takes the lines before it from the same layer, so
        // that it keeps its number.
        while (lines.size() <= line)
            lines.append(lines.size() < from.size() ? from[lines.size()] : TextLine{});
        lines[line].text = from[line].text;
        changed = true;
    }
    if (!changed)
        return conflict.copies.last();
    // The ending for lines that lack one: the first that occurs in the merged lines, or CRLF where
    // none has any.
    QByteArray ending = QByteArrayLiteral("\r\n");
    for (const TextLine& line : lines)
        if (!line.ending.isEmpty()) {
            ending = line.ending;
            break;
        }
    QByteArray merged;
    // A line without an ending gets one unless it is the last. The winner's "a\r\nb" with "c"
    // appended would otherwise run together as "bc". A last line without an ending stays so.
    for (qsizetype i = 0; i < lines.size(); ++i)
        merged += lines[i].text + (lines[i].ending.isEmpty() && i + 1 < lines.size() ? ending : lines[i].ending);
    return merged;
}

// "mods\abc" becomes "abc"; a name without the prefix comes back unchanged.
QString ModsOrderLine(const QString& layer) {
    const QString prefix = QStringLiteral("mods\\");
    return layer.startsWith(prefix, Qt::CaseInsensitive) ? layer.sliced(prefix.size()) : layer;
}

// The highest layer above the one written into that holds one of the files, or the latter.
int HighestHolder(const GameFolder& game, const QList<FileConflict>& conflicts, QString* file = nullptr) {
    // Begins at the loose layer, so that index comes back when no holder is above it, and `file`
    // is then left untouched.
    int highest = game.Layers()->Order().LooseLayer();
    for (const FileConflict& conflict : conflicts)
        for (const int layer : conflict.layerIndexes)
            if (layer < highest) {
                highest = layer;
                if (file)
                    *file = conflict.file;
            }
    return highest;
}


} // namespace

QByteArray MergedCopy(const FileConflict& conflict, const ItemLists& lists, const GameCodePage&) {
    switch (conflict.unit) {
    case ConflictUnit::Field:
        return MergedPrototype(conflict, lists);
    case ConflictUnit::Message:
        return MergedMessages(conflict);
    case ConflictUnit::Line:
        return MergedList(conflict);
    }
    return conflict.copies.last();
}

QStringList ClashLosses(const FileConflict& conflict) {
    QStringList losses;
    const int pidType = InfoOf(conflict.kind).pidType;
    for (const FieldConflict& change : conflict.changes) {
        if (change.verdict != ConflictVerdict::Clash)
            continue;
        // An index that points at no value means the base's line is kept.
        const QString& kept = change.chosen >= 0 && change.chosen < change.values.size()
                                  ? change.values[change.chosen].second
                                  : change.base;
        const int pid = (pidType << 24) | change.field.toInt();
        // A layer loses nothing where it lacks the line, left it as the base has it, or named the
        // file that is kept.
        for (const auto& [layer, value] : change.values)
            if (!value.isNull() && value != change.base && value != kept)
                losses.append(Msg::Text(Msg::ClashLoss)
                                  .arg(layer, QStringLiteral("0x%1").arg(pid, 8, 16, QLatin1Char('0')), value,
                                       kept.isNull() ? Msg::Text(Msg::ClashLossNone) : kept));
    }
    losses.removeDuplicates();
    return losses;
}

std::optional<QString> PatchLayerProblem(const GameFolder& game, const QList<FileConflict>& conflicts) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const int loose = layers->Order().LooseLayer();
    const QList<GameLayer>& order = layers->Order().Layers();
    QString file;
    const int highest = HighestHolder(game, conflicts, &file);
    if (highest == loose)
        return std::nullopt;
    // The advice can name two lines to reorder only when both layers are mods; otherwise the
    // general advice is given.
    const QString advice = order[highest].mod && order[loose].mod
                               ? Msg::Text(Msg::PatchOrderAdvice)
                                     .arg(ModsOrderLine(order[loose].name), ModsOrderLine(order[highest].name))
                               : Msg::Text(Msg::PatchLayerAdvice);
    return Msg::Text(Msg::PatchBelow).arg(order[highest].name, file, order[loose].name, advice);
}

// The lines of mods_order.txt of the mod written into and of the highest mod above it that holds
// one of the files, where moving the one after the other puts the patch above; else nothing.
std::optional<std::pair<int, int>> PatchLines(const GameFolder& game, const QList<FileConflict>& conflicts) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const QList<GameLayer>& order = layers->Order().Layers();
    const int loose = layers->Order().LooseLayer();
    const int highest = HighestHolder(game, conflicts);
    // A line number of 0 stands for a layer without a line in mods_order.txt, which no move can
    // place.
    const int patchLine = order[loose].modsOrderLine;
    const int aboveLine = highest == loose ? 0 : order[highest].modsOrderLine;
    // Every layer above the patch that holds a file must come from a later line, or no move helps.
    for (const FileConflict& conflict : conflicts)
        for (const int layer : conflict.layerIndexes)
            if (layer < loose && order[layer].modsOrderLine == 0)
                return std::nullopt;
    // A later line loads higher, so a patch line already past the other one would gain nothing
    // from the move.
    if (patchLine == 0 || aboveLine == 0 || aboveLine < patchLine)
        return std::nullopt;
    return std::pair{patchLine, aboveLine};
}

bool CanPutPatchAbove(const GameFolder& game, const QList<FileConflict>& conflicts) {
    return PatchLines(game, conflicts).has_value();
}

bool PutPatchAbove(const GameFolder& game, const QList<FileConflict>& conflicts) {
    const auto found = PatchLines(game, conflicts);
    if (!found)
        return false;
    const auto [patchLine, aboveLine] = *found;
    PutModsOrderLine(game.directory, {}, aboveLine + 1, patchLine); // just after the line above
    return true;
}

// Each PatchFile points into `conflicts`, so that list must outlive the patch and stay unmodified
// while it is used.
QList<PatchFile> PatchOf(const QList<FileConflict>& conflicts,
                         const std::function<const ItemLists&(ProtoKind)>& listsOf, const GameCodePage& codePage) {
    QList<PatchFile> patch;
    for (const FileConflict& conflict : conflicts) {
        QByteArray merged = MergedCopy(conflict, listsOf(conflict.kind), codePage);
        if (merged == conflict.copies.last())
            continue;
        // The folder keeps its trailing backslash: "proto\items\00000008.pro" splits into
        // "proto\items\" and "00000008.pro".
        const qsizetype slash = conflict.file.lastIndexOf(QLatin1Char('\\'));
        patch.append({{conflict.file.first(slash + 1), conflict.file.sliced(slash + 1), std::move(merged)}, &conflict});
    }
    return patch;
}

QStringList WritePatch(const GameFolder& game, const QList<PatchFile>& patch, MessageSink& messages) {
    QList<FileConflict> merged;
    QList<BatchFile> files;
    for (const PatchFile& file : patch) {
        merged.append(*file.conflict);
        files.append(file.file);
    }
    // Checked for the files in this patch alone, and before the batch starts, so a refusal leaves
    // nothing half written.
    if (const auto problem = PatchLayerProblem(game, merged))
        throw IoError(*problem);
    return WriteLayerBatch(game, files, messages);
}
