#include "session/GameFileCheck.h"

#include "exchange/GameFolderItems.h"
#include "game/GameLanguage.h"
#include "game/LayerBatch.h"
#include "game/LoadOrder.h"
#include "game/MainSettings.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "session/AppContext.h"
#include "session/Config.h"
#include "session/ProgramState.h"



namespace {

// "\data\" + folder + "\", and the same folder as the archives name it.
struct Folder {
    QString loose;
    QString archived;
};
// For "scripts" this gives "\data\scripts\" as the loose folder and "scripts\" as the archived
// one.
Folder DataFolder(const QString& folder) {
    return {QStringLiteral("\\data\\") + folder + QLatin1Char('\\'), folder + QLatin1Char('\\')};
}

// The game's texts follow its language.
QString TextFolder() { return QStringLiteral("text\\") + GameLanguage + QStringLiteral("\\game"); }

struct GameFile {
    QString name;        // the file's name in its folder
    Folder folder;       // where it lies, loose and in the archives
    bool critterArchive; // kept in critter.dat: a failure names that archive
    // Differs from the plain name for the two items.lst files, which would otherwise give the same
    // message.
    QString messageName; // the name the failure message gives
};

// In this order: critters.lst first, so a missing critter.dat stops before any message file.
QList<GameFile> GameFiles() {
    const Folder text = DataFolder(TextFolder());
    return {
        {QStringLiteral("critters.lst"), DataFolder(QStringLiteral("art\\critters")), true, QStringLiteral("critters.lst")},
        {QStringLiteral("perk.msg"), text, false, QStringLiteral("perk.msg")},
        {QStringLiteral("pro_item.msg"), text, false, QStringLiteral("pro_item.msg")},
        {QStringLiteral("pro_misc.msg"), text, false, QStringLiteral("pro_misc.msg")},
        {QStringLiteral("proto.msg"), text, false, QStringLiteral("proto.msg")},
        {QStringLiteral("scripts.lst"), DataFolder(QStringLiteral("scripts")), false, QStringLiteral("scripts.lst")},
        {QStringLiteral("inven.lst"), DataFolder(QStringLiteral("art\\inven")), false, QStringLiteral("inven.lst")},
        {QStringLiteral("items.lst"), DataFolder(QStringLiteral("art\\items")), false, QStringLiteral("art\\items.lst")},
        {QStringLiteral("items.lst"), DataFolder(QStringLiteral("proto\\items")), false,
         QStringLiteral("proto\\items.lst")},
    };
}

} // namespace

void FindStartupFiles(AppContext& context) {
    UiServices& ui = context.Ui();
    const GameFolder game = SessionGame();
    for (const GameFile& file : GameFiles()) {
        // Read through the load order wherever it lies: nothing is copied into the loose files,
        // where a copy would hide every later version of the mods below.
        if (!LocateGameFile(game, file.folder.archived, file.name, ui))
            ShowAndEndProcess(ui, Msg::Text(file.critterArchive ? Msg::CannotUnpackFromCritter
                                                                : Msg::CannotUnpackFromMaster)
                                      .arg(file.messageName));
    }
}

void PrepareLooseFiles(AppContext& context) {
    GameLanguage = GameLanguageIn(GameDirectory);
    RemoveLeftoversOfKilledRuns(SessionGame());
    try {
        CompleteLayerBatch(SessionGame()); // a patch a stopped run had begun to move into place
    } catch (const QuillonError& error) {
        context.Ui().ShowMessage(error.Text());
    }
    FindStartupFiles(context);
}

void CheckGameFiles(AppContext& context) {
    CheckGameFolder(context);
    // Needs the GameDirectory that CheckGameFolder has just set, as the layer is remembered for
    // that folder.
    WriteIntoMod = RememberedWriteInto(context.ConfigPath(), GameDirectory);
    if (!WriteIntoMod.isEmpty()) {
        const QString problem = LoadOrder::Read(GameDirectory, WriteIntoMod).ModProblem();
        if (!problem.isEmpty()) {
            context.Ui().ShowMessage(Msg::Text(Msg::WriteIntoDataInstead).arg(problem));
            // An empty name stands for data\, so the start goes on there. This must happen before
            // PrepareLooseFiles, whose SessionGame values carry WriteIntoMod.
            WriteIntoMod.clear();
        }
    }
    PrepareLooseFiles(context);
}
