/*
 * Opens the conflicts window, or brings the visible one forward, and gives it functions that list
 * the conflicts, name their rows and write the patch. Writing checks first whether the patch would
 * take effect where it is written, offers a move in the load order if that helps, and then reads
 * the conflicts again. The choices made in the window survive that by layer name, since positions
 * may shift. Afterwards the session's load order is replaced and the game reloaded.
 */
#include "editor/ConflictsView.h"

#include "editor/TForm_Main.h"
#include "exchange/GameFolderItems.h"
#include "game/LayerMerge.h"
#include "game/LayeredFiles.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "session/Shutdown.h"
#include "windows/TForm_Conflicts.h"

#include <QHash>

#include <map>
#include <memory>

namespace {

using ListsOf = std::function<const ItemLists&(ProtoKind)>;

// Each kind's lists, read the first time a file of the kind is shown or merged.
ListsOf KindLists(MessageSink& messages) {
    // Copies of the returned function share this map through the pointer, so a kind read for the
    // window is not read again for the patch. A std::map keeps its elements in place when others
    // are added, so the references handed out stay valid. `messages` is held by reference and must
    // outlive the copies.
    auto read = std::make_shared<std::map<int, ItemLists>>();
    return [read, &messages](ProtoKind kind) -> const ItemLists& {
        auto found = read->find(int(kind));
        if (found == read->end())
            found = read->emplace(int(kind), ReadGameListsOf(SessionGame(), messages, kind)).first;
        return found->second;
    };
}

QList<ProtoKind> EveryKind() {
    QList<ProtoKind> kinds;
    for (const ProtoKindInfo& info : ProtoKinds)
        kinds.append(info.kind);
    return kinds;
}

// The choices made in `chosen` carried over to `conflicts`, by file, row and layer name: the
// load order may have changed between them.
void CarryChoices(const QList<FileConflict>& chosen, QList<FileConflict>& conflicts) {
    // Row names can recur in different files, so the key joins both with a line break. An index
    // outside the row's values counts as no choice and is not recorded.
    QHash<QString, QString> layerOf; // file + row -> the layer chosen
    for (const FileConflict& conflict : chosen)
        for (const FieldConflict& change : conflict.changes)
            if (change.chosen >= 0 && change.chosen < change.values.size())
                layerOf.insert(conflict.file + QLatin1Char('\n') + change.field, change.values[change.chosen].first);
    for (FileConflict& conflict : conflicts)
        for (FieldConflict& change : conflict.changes) {
            // The name is looked up among the new values: if "A" was chosen at 0 in A, B and the
            // order is now B, A, the index becomes 1. A row whose recorded layer is no longer
            // among its values keeps the index it came with.
            const QString layer = layerOf.value(conflict.file + QLatin1Char('\n') + change.field);
            for (qsizetype c = 0; c < change.values.size(); ++c)
                if (change.values[c].first == layer)
                    change.chosen = int(c);
        }
}

// Returns true once the patch is written and the game reloaded; a declined question, a problem
// that moving cannot solve or a QuillonError gives false.
bool WritePatchFor(TForm_Main& window, const QList<FileConflict>& chosen, const ListsOf& listsOf) {
    // The texts saved this session go into pro_item.msg first, so that the patch starts from them.
    WriteBackItemTexts(window.Messages());
    try {
        GameFolder game = SessionGame();
        // Held to the end of the try block, so the check of the layers, a move in the load order
        // and the write all happen under one lock.
        const FolderLock lock(game.LockFolder());
        // A copy of its own, because `chosen` is needed unchanged for carrying the choices over if
        // the conflicts are read again.
        QList<FileConflict> conflicts = chosen;
        QList<PatchFile> patch = PatchOf(conflicts, listsOf, game.codePage);
        QList<FileConflict> merged;
        for (const PatchFile& file : patch)
            merged.append(*file.conflict);
        if (const auto problem = PatchLayerProblem(game, merged)) {
            if (!CanPutPatchAbove(game, merged)) {
                window.Messages().ShowMessage(*problem);
                return false;
            }
            if (!window.Questions().Confirm(Msg::Text(Msg::PatchPutAbove).arg(*problem)))
                return false;
            PutPatchAbove(game, merged);
            // Read again in the new order, the choices kept.
            SessionLoadOrder = std::make_shared<SharedLoadOrder>();
            // `game` was taken under the old order, so it is fetched again before the conflicts
            // are listed; the patch is then rebuilt from the new list.
            game = SessionGame();
            conflicts = GameConflicts(game, EveryKind(), listsOf, window.Messages());
            CarryChoices(chosen, conflicts);
            patch = PatchOf(conflicts, listsOf, game.codePage);
        }
        const QStringList written = WritePatch(game, patch, window.Messages());
        SessionLoadOrder = std::make_shared<SharedLoadOrder>(); // the layer holds new files
        window.ReloadGame(WriteIntoMod);
        window.Messages().ShowMessage(
            Msg::Text(Msg::PatchWritten).arg(written.size()).arg(game.Layers()->LooseLayerName()));
        return true;
    } catch (const QuillonError& error) {
        window.Messages().ShowMessage(error.Text());
        return false;
    }
}

} // namespace

void ShowConflicts(TForm_Main& window) {
    if (ConflictsReference && ConflictsReference->isVisible()) {
        ConflictsReference->ShowOverMainWindow();
        return;
    }
    const ListsOf listsOf = KindLists(window.Messages());
    // The lambdas ask for SessionGame() when they run, so a later listing follows the load order
    // then in force. They hold `window` by reference, which must therefore outlive them.
    TForm_Conflicts::Sources sources{
        [&window, listsOf] { return GameConflicts(SessionGame(), EveryKind(), listsOf, window.Messages()); },
        [](const FileConflict& conflict, const FieldConflict& change) {
            return ConflictRowName(conflict, change, true);
        },
        [&window, listsOf](const QList<FileConflict>& conflicts) { return WritePatchFor(window, conflicts, listsOf); },
        SessionGame().Layers()->LooseLayerName()};
    ConflictsReference = new TForm_Conflicts(window, std::move(sources));
    ConflictsReference->ShowOverMainWindow();
}
