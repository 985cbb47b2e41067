/*
 * Parses the arguments, chooses the game folder, finds the unchanged copies in the loose layer and
 * either lists them or has them removed. Problems with the arguments or the choice of game return
 * before the layers are searched. Listings and totals go to the output, notes and kept files to
 * the error text, and a QuillonError from the search or the removal becomes a failing result.
 */
#include "cli/TidyCommand.h"

#include "cli/CommandSupport.h"
#include "game/LayeredFiles.h"
#include "game/UnchangedCopies.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

CommandResult Tidy(const QStringList& arguments, const QString& configDirectory,
                   const std::function<void()>& beforeRemoval) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("tidy"))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (const auto unexpected = UnexpectedArguments(parser.positionalArguments()))
        return *unexpected;
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);
    const bool dryRun = parser.isSet(DryRunOption);
    // A window writes its session's item texts into the layer as it closes: tidy waits for it, as
    // import does (the window's own Options > "Tidy unchanged copies..." writes them back first).
    if (!dryRun && ItemTextsInUse(folder))
        return Failure(Msg::Text(Msg::TidyTextsInUse).arg(folder.LockFolder()));

    // Declared outside the try so that the handler can still return the notes gathered before the
    // throw.
    ErrorSink messages;
    try {
        const std::shared_ptr<LayeredFiles> files = folder.Layers();
        const QList<GameLayer>& layers = files->Order().Layers();
        const QString layerName = files->LooseLayerName();
        const UnchangedCopies found = FindUnchangedCopies(folder, files->Order().LooseLayer(), messages);
        for (const QString& note : found.notes)
            messages.err += Line(note);
        CommandResult result;
        // Serves both listings: `below.layer` is an index into `layers`, which gives the name of
        // the layer whose copy remains.
        const auto list = [&](const QList<UnchangedCopy>& copies, const char* line) {
            for (const UnchangedCopy& copy : copies)
                result.out += Line(Msg::Text(line).arg(copy.innerPath, layers[copy.below.layer].name));
        };
        // A dry run ends here, so neither `beforeRemoval` nor the removal takes place.
        if (dryRun) {
            list(found.copies, Msg::TidyWouldRemoveCopy);
            result.out +=
                Line(Msg::Text(Msg::TidyWouldRemove).arg(found.copies.size()).arg(layerName).arg(found.others));
            result.err = messages.err;
            return result;
        }
        const TidyOutcome outcome = RemoveUnchangedCopies(folder, found, beforeRemoval);
        list(outcome.removed, Msg::TidyRemovedCopy);
        for (const QString& kept : outcome.kept)
            messages.err += Line(kept);
        // The last number adds the copies kept at removal to the others found: 3 others and 2 kept
        // give 5.
        result.out += Line(Msg::Text(Msg::TidyRemoved)
                               .arg(outcome.removed.size())
                               .arg(layerName)
                               .arg(found.others + outcome.kept.size()));
        result.err = messages.err;
        // Even after a failure the output still lists what was removed.
        result.exitCode = outcome.failed ? ExitInputProblem : ExitDone;
        return result;
    } catch (const QuillonError& error) {
        return {ExitInputProblem, {}, messages.err + Line(error.Text())};
    }
}
