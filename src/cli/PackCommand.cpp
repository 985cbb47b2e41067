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

namespace {

constexpr int DefaultLevel = 6; // under half the time of 9 for about 1% more bytes

// Beside the folder: mods\<name>.dat for a mod of mods_order.txt, <folder>.dat for one elsewhere.
QString DefaultArchive(const GameFolder& game) {
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    const GameLayer& layer = layers->Order().Layers()[layers->Order().LooseLayer()];
    const QString folder = layer.mod ? layer.path : QDir::cleanPath(QFileInfo(game.mod).absoluteFilePath());
    return QFileInfo(folder).absolutePath() + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".dat");
}

} // namespace

CommandResult Pack(const QStringList& arguments, const QString& configDirectory) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("pack"))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (const auto unexpected = UnexpectedArguments(parser.positionalArguments()))
        return *unexpected;
    int level = DefaultLevel;
    if (parser.isSet(LevelOption)) {
        bool number = false;
        level = parser.value(LevelOption).toInt(&number);
        if (!number || level < 0 || level > 9)
            return Usage(Msg::Text(Msg::PackLevel).arg(parser.value(LevelOption)));
    }
    GameFolder folder;
    if (const auto problem = ChooseGame(parser, configDirectory, folder))
        return Usage(*problem);
    if (!parser.isSet(ModOption))
        return Usage(Msg::Text(Msg::PackNeedsMod));
    try {
        const QString output = parser.isSet(OutputOption) ? parser.value(OutputOption) : DefaultArchive(folder);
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

CommandResult Unpack(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(OptionsOf(CommandNamed(QStringLiteral("unpack"))));
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < 2)
        return Usage(Msg::Text(Msg::UnpackArguments));
    try {
        const UnpackResult unpacked = UnpackArchive(positional[0], positional[1], positional.mid(2));
        return {ExitDone, Line(Msg::Text(Msg::UnpackDone).arg(unpacked.written.size()).arg(positional[1])), {}};
    } catch (const QuillonError& error) {
        return Failure(error.Text());
    }
}
