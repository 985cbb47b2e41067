#include "session/Shutdown.h"

#include "game/AmmoTable.h"
#include "game/LayerWrite.h"
#include "game/MessageCache.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/UiServices.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"

#include <QFile>

namespace {

// The caches versions before this one kept beside the message files, left by a run that ended
// without closing its window: they are ours, and are never written back.
void DeleteOldCaches() {
    for (const char* name : {"proto.ini", "perk.ini", "pro_misc.ini"}) {
        const QString path = SessionGameText(QLatin1String(name));
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

} // namespace

int WriteBackItemTexts(MessageSink& messages) {
    const GameFolder game = SessionGame();
    int written = 0;
    for (const QString& cache : {game.OldItemTextCache(), game.ItemTextCache()}) {
        if (!QFile::exists(cache))
            continue;
        // Nothing changed, nothing written: a game this user may not write closes as it opened.
        const QList<MessageText> texts = ChangedMessageTexts(cache);
        if (!texts.isEmpty()) {
            const FolderLock lock(NativePath(GameDirectory)); // an import may be writing pro_item.msg
            WriteGameMessageTexts(game, QStringLiteral("pro_item.msg"), texts, messages);
        }
        QFile::remove(cache);
        written += int(texts.size());
    }
    return written;
}

void RunShutdown(AppContext& context, const std::function<void()>& keepSettings) {
    // The item texts first: they are the user's work. A failure leaves the window open, so
    // that closing again tries again.
    WriteBackItemTexts(context.Ui());
    // The ammunition table is only a cache of the game's items, the settings a comfort: a
    // configuration that cannot be written is reported once, but it does not keep the window open.
    try {
        AmmoTable::Trim(context.ConfigPath());
        if (keepSettings)
            keepSettings();
    } catch (const QuillonError& e) {
        context.Ui().ShowMessage(e.Text());
    }
    // The save joins description lines in memory, so there is no scratch file to delete, and a
    // user's own editor.txt in the current folder is none of our business. The other message
    // files are read in memory: only the caches of older versions are left to delete.
    DeleteOldCaches();
}
