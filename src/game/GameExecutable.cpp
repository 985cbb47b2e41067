#include "game/GameExecutable.h"

#include "platform/GamePath.h"

#include <QFileInfo>

// Answers from one existence test; the file itself is not opened.
bool HoldsGameExecutable(const QString& gameDirectory) {
    return QFileInfo::exists(GamePath(gameDirectory, QStringLiteral("\\fallout2.exe")));
}
