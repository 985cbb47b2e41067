#include "app/Shutdown.h"

#include "app/AppContext.h"
#include "gamedata/ProgramState.h"
#include "platform/GamePath.h"

#include <QFile>

namespace {

const QString GameTextFolder = QStringLiteral("\\data\\text\\english\\game\\");

// The ammunition table of quillon.ini back to its default rows.
void TrimAmmoTable(AppContext&) {}

// pro_item.ini back into pro_item.msg, then the cache goes. Until the message files can be
// written back, the cache stays where it is: it holds the user's item texts.
void WriteBackItemTexts() {}

// The caches that are never written back.
void DeleteOtherCaches() {
    for (const char* name : {"proto.ini", "perk.ini", "pro_misc.ini"}) {
        const QString path = GamePath(GameDirectory, GameTextFolder + QLatin1String(name));
        if (QFile::exists(path))
            QFile::remove(path);
    }
}

} // namespace

void RunShutdown(AppContext& context) {
    TrimAmmoTable(context);
    WriteBackItemTexts();
    // The save joins description lines in memory, so there is no scratch file to delete, and a
    // user's own editor.txt in the current folder is none of our business.
    DeleteOtherCaches();
}
