/*
 * Prints the game's load order as a table, one row per layer with its type, origin and prototype
 * counts, followed by the layers that were skipped and by mods present both as folder and archive.
 * Layers does the walking: it measures the name column over all rows first, then builds each row
 * from the helpers, which return an empty string when they have nothing to say. It only reports,
 * so what it finds in the layers does not change the exit code.
 */
#include "cli/LayersCommand.h"

#include "cli/CommandSupport.h"
#include "formats/ProtoKinds.h"
#include "game/LayeredFiles.h"
#include "game/UnchangedCopies.h"
#include "platform/Messages.h"

#include <algorithm>

namespace {

// A line under the archive's row: enough names to find the fault by.
constexpr qsizetype UnfoundNamesShown = 3;

// "items 596, critters 549" for the kinds a layer has prototypes of.
QString Holdings(const std::optional<std::array<int, 6>>& counts) {
    // No counts at all means a layer reported as damaged, which differs from counts that are all
    // zero.
    if (!counts)
        return Msg::Text(Msg::LayerDamaged);
    QStringList kinds;
    // The counts share their index with ProtoKinds, so the two must keep the same order and
    // length. Kinds with a count of 0 are left out.
    for (std::size_t kind = 0; kind < ProtoKinds.size(); ++kind)
        if ((*counts)[kind] > 0)
            kinds.append(QStringLiteral("%1 %2").arg(QLatin1String(ProtoKinds[kind].name)).arg((*counts)[kind]));
    return kinds.isEmpty() ? Msg::Text(Msg::LayerNoPrototypes) : kinds.join(QStringLiteral(", "));
}

// Called once for each value of `outside`, so each group gets its own heading. The heading is
// added only if a row matched; otherwise the result is empty and the caller can append it
// unchecked.
QString Skipped(const QList<SkippedLayer>& skipped, bool outside, const char* heading, qsizetype width) {
    QString text;
    for (const SkippedLayer& layer : skipped)
        if (layer.outside == outside)
            text += QStringLiteral("  %1  %2\n").arg(layer.name.leftJustified(width), layer.origin);
    return text.isEmpty() ? text : Msg::Text(heading) + QLatin1Char('\n') + text;
}

// "; 3 unchanged copies (...)" for a folder layer holding files that change nothing; the row says
// a damaged archive below already.
QString UnchangedCopiesOf(const GameFolder& folder, int layer) {
    // Collects the messages of the search and is dropped with them, so they do not reach the
    // command's output.
    ErrorSink passedOver;
    const qsizetype count = FindUnchangedCopies(folder, layer, passedOver).copies.size();
    if (count == 0)
        return {};
    // The separator belongs to this text because it is appended straight to the holdings; with no
    // copies the row ends without a stray "; ".
    return QStringLiteral("; ") +
           (count == 1 ? Msg::Text(Msg::LayerUnchangedCopy) : Msg::Text(Msg::LayerUnchangedCopies).arg(count));
}

} // namespace

CommandResult Layers(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("layers"))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (const auto unexpected = UnexpectedArguments(parser.positionalArguments()))
        return *unexpected;
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);

    // Held in a variable because `order` refers into it.
    const std::shared_ptr<LayeredFiles> files = folder.Layers();
    const LoadOrder& order = files->Order();
    // At least 12, or the longest name: names of 5 and 20 characters give 20. Skipped layers are
    // measured too, so that their rows line up with each other whatever their heading.
    qsizetype width = 12; // the names' column
    for (const GameLayer& layer : order.Layers())
        width = std::max(width, layer.name.size());
    for (const SkippedLayer& layer : order.Skipped())
        width = std::max(width, layer.name.size());
    QString text = Msg::Text(Msg::LayersHeading).arg(folder.directory) + QLatin1Char('\n');
    // The index from 0 is what the calls on `files` take; the printed position starts at 1.
    for (int layer = 0; layer < order.Layers().size(); ++layer) {
        const GameLayer& found = order.Layers()[layer];
        const bool folderLayer = found.type == GameLayer::Type::Folder;
        // The first arg() fills %1, and the call with four values then fills %2 to %5 together, so
        // a "%" in a name is not taken for a placeholder. The widths 7 and 24 are minimums: longer
        // text is not cut but pushes the rest of its row along.
        text += QStringLiteral("%1  %2  %3  %4  %5\n")
                    .arg(layer + 1, 3)
                    .arg(found.name.leftJustified(width),
                         Msg::Text(folderLayer ? Msg::LayerFolder : Msg::LayerArchive).leftJustified(7),
                         found.origin.leftJustified(24),
                         Holdings(files->PrototypeCounts(layer)) +
                             (folderLayer ? UnchangedCopiesOf(folder, layer) : QString()));
        // Under the row, in the names' column: the counts above leave these entries out.
        if (const auto unfound = files->UnfoundEntriesOf(layer, folder.codePage))
            text += QString(5, QLatin1Char(' ')) + UnfoundEntriesText(*unfound, UnfoundNamesShown) + QLatin1Char('\n');
    }
    text += Skipped(order.Skipped(), false, Msg::LayersNotInstalled, width);
    text += Skipped(order.Skipped(), true, Msg::LayersOutside, width);
    // A mod packed for release while its folder is still listed: one hides the other's files.
    for (const GameLayer& archive : order.Layers()) {
        // Only mods that are archives named *.dat can have a folder twin. The suffix is compared
        // without case and its four characters are cut, so "Patch.DAT" becomes "Patch" and matches
        // a folder "patch".
        if (!archive.mod || archive.type != GameLayer::Type::Archive ||
            !archive.name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
            continue;
        const QString stem = archive.name.chopped(4);
        for (const GameLayer& other : order.Layers())
            if (other.mod && other.type == GameLayer::Type::Folder && other.name.compare(stem, Qt::CaseInsensitive) == 0)
                text += Msg::Text(Msg::LayersFolderAndArchive).arg(other.name, archive.name) + QLatin1Char('\n');
    }
    return {ExitDone, text.toUtf8(), {}};
}
