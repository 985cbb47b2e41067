/*
 * Packs a mod's folder into an archive and unpacks an archive into a folder. Each command checks
 * its arguments first and returns a usage error for bad ones, then leaves the work to PackFolder
 * or UnpackArchive and reports the counts they return. A QuillonError from that work becomes a
 * failure result.
 */
#include "cli/PackCommand.h"

#include "cli/CommandSupport.h"
#include "cli/CommandTable.h"
#include "game/LayeredFiles.h"
#include "game/ModArchive.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>


CommandResult Pack(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("pack"))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (const auto unexpected = UnexpectedArguments(parser.positionalArguments()))
        return *unexpected;
    // Stays in force unless the option is given.
    int level = DefaultPackLevel;
    if (parser.isSet(LevelOption)) {
        bool number = false;
        level = parser.value(LevelOption).toInt(&number);
        // toInt() fails on text that is not wholly a number, so "6x" and an empty value are
        // refused like -1 and 10; 0 and 9 are both allowed.
        if (!number || level < 0 || level > 9)
            return Usage(Msg::Text(Msg::PackLevel).arg(parser.value(LevelOption)));
    }
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);
    // Asked after the game is chosen, so a wrong game is reported before a missing mod.
    if (!parser.isSet(ModOption))
        return Usage(Msg::Text(Msg::PackNeedsMod));
    try {
        // A path given by the user is passed on even if a file is there already; only the default
        // path is checked.
        const QString output = parser.isSet(OutputOption) ? parser.value(OutputOption) : DefaultArchiveOf(folder);
        // Never over a file the user did not name.
        if (!parser.isSet(OutputOption) && QFileInfo::exists(output))
            return Failure(Msg::Text(Msg::PackExists).arg(QDir::toNativeSeparators(output)));
        const PackResult packed = PackFolder(folder.Layers()->LoosePath(), output, level);
        return {ExitDone,
                Line(Msg::Text(Msg::PackDone)
                         .arg(packed.files)
                         .arg(packed.unpackedBytes)
                         .arg(QDir::toNativeSeparators(packed.archive))
                         .arg(packed.archiveBytes)),
                {}};
    } catch (const QuillonError& error) {
        return Failure(error.Text());
    }
}

// Needs no game, and so no configuration directory: the archive and the folder are both named by
// the arguments.
CommandResult Unpack(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("unpack"))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    // The first two are the archive and the output folder, and the rest are patterns. With exactly
    // two, UnpackArchive gets an empty list of patterns.
    if (positional.size() < 2)
        return Usage(Msg::Text(Msg::UnpackArguments));
    try {
        const UnpackResult unpacked = UnpackArchive(positional[0], positional[1], positional.mid(2));
        return {ExitDone, Line(Msg::Text(Msg::UnpackDone).arg(unpacked.written.size()).arg(positional[1])), {}};
    } catch (const QuillonError& error) {
        return Failure(error.Text());
    }
}
