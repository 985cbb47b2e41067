/*
 * Packs the folder the session writes into as one archive, then offers to enter that archive in
 * the load order. Questions that can stop the work come before anything is written, and the
 * session's item texts are written back before packing starts. A QuillonError from packing or from
 * the steps after it clears the status line and is shown as a message.
 */
#include "editor/PackMod.h"

#include "editor/TForm_Main.h"
#include "game/LayeredFiles.h"
#include "game/ModArchive.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "session/ProgramState.h"
#include "session/Shutdown.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void PackWriteIntoMod(TForm_Main& window) {
    const GameFolder game = SessionGame();
    const std::shared_ptr<LayeredFiles> layers = game.Layers();
    if (layers->Order().LooseLayer() == 0) {
        window.Messages().ShowMessage(Msg::Text(Msg::PackChooseMod));
        return;
    }
    const QString archive = DefaultArchiveOf(game);
    if (QFileInfo::exists(archive) &&
        !window.Questions().Confirm(Msg::Text(Msg::PackReplace).arg(QDir::toNativeSeparators(archive))))
        return;
    WriteBackItemTexts(window.Messages()); // the texts saved this session belong in the release
    try {
        PackResult packed;
        {
            const FolderLock lock(game.LockFolder()); // no save of ours lands half way
            packed = PackFolder(layers->LoosePath(), archive, DefaultPackLevel, [&window](qint64 done, qint64 total) {
                window.SayInStatusLine(Msg::Text(Msg::PackProgress).arg(done).arg(total));
                // Packing runs inside this call, so the progress is painted only if events are
                // processed here; user input is held back so that no other command starts midway.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        }
        window.SayInStatusLine(QString());
        window.Messages().ShowMessage(Msg::Text(Msg::PackDone)
                                          .arg(packed.files)
                                          .arg(packed.unpackedBytes)
                                          .arg(QDir::toNativeSeparators(packed.archive))
                                          .arg(packed.archiveBytes));
        const QString line = MissingArchiveLine(game);
        if (!line.isEmpty() &&
            window.Questions().Confirm(Msg::Text(Msg::PackAddLine).arg(line, layers->LooseLayerName()))) {
            AddArchiveLine(game);
            // Replaced before the reload, which would otherwise read the game through the order
            // without the new line. The reload also clears the undo histories.
            SessionLoadOrder = std::make_shared<SharedLoadOrder>(); // the archive is a layer now
            window.ReloadGame(WriteIntoMod);
        }
    } catch (const QuillonError& error) {
        window.SayInStatusLine(QString());
        window.Messages().ShowMessage(error.Text());
    }
}
