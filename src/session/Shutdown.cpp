#include "session/Shutdown.h"

#include "game/AmmoTable.h"
#include "game/MessageCache.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/UiServices.h"
#include "session/AppContext.h"
#include "session/ProgramState.h"

#include <QFile>

namespace {

QString GameText(const char* name) { return SessionGameText(QLatin1String(name)); }

// The caches that are never written back.
void DeleteOtherCaches() {
    for (const char* name : {"proto.ini", "perk.ini", "pro_misc.ini"}) {
        const QString path = GameText(name);
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

} // namespace

int WriteBackItemTexts() {
    const QString cache = GameText("pro_item.ini");
    if (!QFile::exists(cache))
        return 0;
    const FolderLock lock(NativePath(GameDirectory)); // an import may be writing pro_item.msg
    const int written = FlushMessageCache(cache, GameText("pro_item.msg"));
    QFile::remove(cache);
    return written;
}

void RunShutdown(AppContext& context) {
    // The item texts first: they are the user's work. A failure leaves the window open, so
    // that closing again tries again.
    WriteBackItemTexts();
    // The ammunition table is only a cache of the game's items: a configuration that cannot be
    // written is reported, but it does not keep the window open.
    try {
        AmmoTable::Trim(context.ConfigPath());
    } catch (const QuillonError& e) {
        context.Ui().ShowMessage(e.Text());
    }
    // The save joins description lines in memory, so there is no scratch file to delete, and a
    // user's own editor.txt in the current folder is none of our business.
    DeleteOtherCaches();
}
