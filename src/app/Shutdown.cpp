#include "app/Shutdown.h"

#include "app/AppContext.h"
#include "gamedata/AmmoTable.h"
#include "gamedata/MessageCache.h"
#include "gamedata/ProgramState.h"
#include "platform/GamePath.h"

#include <QFile>

namespace {

const QString GameTextFolder = QStringLiteral("\\data\\text\\english\\game\\");

QString GameText(const char* name) { return GamePath(GameDirectory, GameTextFolder + QLatin1String(name)); }

// The caches that are never written back.
void DeleteOtherCaches() {
    for (const char* name : {"proto.ini", "perk.ini", "pro_misc.ini"}) {
        const QString path = GameText(name);
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

} // namespace

void WriteBackItemTexts() {
    const QString cache = GameText("pro_item.ini");
    if (!QFile::exists(cache))
        return;
    FlushMessageCache(cache, GameText("pro_item.msg"));
    QFile::remove(cache);
}

void RunShutdown(AppContext& context) {
    AmmoTable::Trim(context.ConfigPath());
    WriteBackItemTexts();
    // The save joins description lines in memory, so there is no scratch file to delete, and a
    // user's own editor.txt in the current folder is none of our business.
    DeleteOtherCaches();
}
