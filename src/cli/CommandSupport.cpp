#include "cli/CommandSupport.h"

#include "game/GameExecutable.h"
#include "game/GameLanguage.h"
#include "game/LayerBatch.h"
#include "game/LayeredFiles.h"
#include "game/MainSettings.h"
#include "items/KindFields.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/ScratchFolder.h"

#include <QDir>
#include <QFileInfo>

#include <future>
#include <memory>
#include <system_error>
#include <vector>

QByteArray Line(const QString& text) { return text.toUtf8() + '\n'; }

CommandResult Usage(const QString& problem) {
    return {ExitUsage, {}, Line(QStringLiteral("quillon: ") + problem) + Line(Msg::Text(Msg::TryHelp))};
}

CommandResult Failure(const QString& problem) { return {ExitInputProblem, {}, Line(problem)}; }

// `count` may be larger than the list: with 3 problems held of 10, and a limit of 3 or more, three
// lines are followed by a note of 7 more.
QByteArray ListedProblems(const QStringList& problems, qsizetype count) {
    QByteArray lines;
    const qsizetype listed = qMin<qsizetype>(problems.size(), ListedImportProblems);
    for (const QString& problem : problems.mid(0, listed))
        lines += Line(problem);
    if (count > listed)
        lines += Line(Msg::Text(Msg::MoreImportProblems).arg(count - listed));
    return lines;
}

QString GithubData(QString text) {
    return text.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('\r'), QLatin1String("%0D"))
        .replace(QLatin1Char('\n'), QLatin1String("%0A"));
}
QString GithubProperty(const QString& text) {
    return GithubData(text).replace(QLatin1Char(':'), QLatin1String("%3A")).replace(QLatin1Char(','), QLatin1String("%2C"));
}

namespace {
std::future<void>& LeftoverSweep() {
    static std::future<void> sweep;
    return sweep;
}
} // namespace

void StartLeftoverSweep(const GameFolder& game) {
    FinishLeftoverSweep();
    const QStringList folders = KilledRunFolders(game);
    try {
        LeftoverSweep() = std::async(std::launch::async, RemoveLeftovers, folders);
    } catch (const std::system_error&) {
        RemoveLeftovers(folders); // no thread to be had
    }
}

void FinishLeftoverSweep() {
    if (LeftoverSweep().valid())
        LeftoverSweep().get();
}

// The game a command reads, kept to the end of the process: freeing ten thousand items one
// by one would cost a tenth of an export, just before the process ends and frees it all at
// once. Held from a static pointer, so it stays reachable and leak checkers see no leak.
const GameFolderItems& ReadForCommand(const GameFolder& folder, MessageSink& messages, ProtoKind kind) {
    // Held by pointer, so references handed out earlier stay valid when a later call makes the
    // vector grow. Each call reads anew and adds to what is kept.
    static auto* const kept = new std::vector<std::unique_ptr<const GameFolderItems>>();
    kept->push_back(std::make_unique<const GameFolderItems>(ReadGameFolderItems(folder, messages, kind)));
    return *kept->back();
}

std::optional<ProtoKind> ChosenKind(const QCommandLineParser& parser) {
    return parser.isSet(KindOption) ? ProtoKindNamed(parser.value(KindOption)) : ProtoKind::Items;
}

QList<ProtoKind> ChosenKinds(const QCommandLineParser& parser, std::optional<ProtoKind> fallback) {
    if (!parser.isSet(KindOption) && fallback)
        return {*fallback};
    if (!parser.isSet(KindOption) || parser.value(KindOption).compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        QList<ProtoKind> kinds;
        for (const ProtoKindInfo& info : ProtoKinds)
            kinds.append(info.kind);
        return kinds;
    }
    if (const auto kind = ProtoKindNamed(parser.value(KindOption)))
        return {*kind};
    return {};
}

CommandResult UnknownKind(const QCommandLineParser& parser) {
    return Usage(Msg::Text(Msg::UnknownKind).arg(parser.value(KindOption), ProtoKindNames().join(QStringLiteral(", "))));
}

namespace {
// What killed runs left, cleared before a command reads the game: a patch a stopped run had
// begun to move into place is completed first, so that no command sees half of it.
std::optional<QString> StartCommandOn(const GameFolder& game) {
    try {
        CompleteLayerBatch(game);
    } catch (const QuillonError& error) {
        return error.Text();
    }
    StartLeftoverSweep(game);
    return std::nullopt;
}

// The attribute policy and the code page of quillon.ini, the defaults without it.
void ReadSettings(const QString& config, GameFolder& game) {
    const bool configured = QFileInfo::exists(config);
    game.attributePolicy = configured ? MainSetting(config, ReadOnlyAttrKey, "1") : QStringLiteral("1");
    game.codePage = GameCodePage(configured ? MainSetting(config, CodePageKey, "1250").toInt() : DefaultGameCodePage);
}
} // namespace

std::optional<QString> ChooseGame(const QCommandLineParser& parser, const QString& configDirectory, GameFolder& game) {
    const QString config = QDir(configDirectory).filePath(QStringLiteral("quillon.ini"));
    QString folder = parser.value(GameOption);
    if (!parser.isSet(GameOption) && QFileInfo::exists(config))
        folder = MainSetting(config, GameDirectoryKey, "");
    // No game: a mod's repository worked on alone, its folder the one layer.
    if (folder.isEmpty() && parser.isSet(ModOption)) {
        game.mod = parser.value(ModOption);
        if (!QFileInfo(game.mod).isDir())
            return Msg::Text(Msg::NoGameNorModFolder).arg(game.mod);
        ReadSettings(config, game);
        return StartCommandOn(game);
    }
    if (folder.isEmpty())
        return Msg::Text(Msg::NoGameFolderGiven);
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    if (!QFileInfo(folder).isDir())
        return Msg::Text(Msg::NoSuchGameFolder).arg(folder);
    if (!HoldsGameExecutable(folder))
        return Msg::Text(Msg::NotAGameFolder).arg(folder, Msg::Text(Msg::MissingFallout2Exe));
    game.directory = folder;
    game.language = GameLanguageIn(folder);
    ReadSettings(config, game);
    if (parser.isSet(ModOption)) {
        game.mod = parser.value(ModOption);
        if (const QString problem = game.Layers()->Order().ModProblem(); !problem.isEmpty())
            return problem;
    }
    return StartCommandOn(game);
}

QString NoModPrototypes(const GameFolder& folder, const QList<ProtoKind>& kinds) {
    QStringList names;
    for (const ProtoKind kind : kinds)
        names << QLatin1String(InfoOf(kind).name);
    return Msg::Text(Msg::NoModPrototypes).arg(folder.Layers()->LooseLayerName(), names.join(QStringLiteral(", ")));
}

std::optional<CommandResult> UnexpectedArguments(const QStringList& arguments) {
    if (arguments.isEmpty())
        return std::nullopt;
    return Usage(Msg::Text(Msg::UnexpectedArgument).arg(arguments.front()));
}
