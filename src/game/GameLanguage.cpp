/*
 * Picks the language folder for a game directory: the trimmed setting if it is a plain name, else
 * english, which also serves when there is no directory or no configuration file.
 */
#include "game/GameLanguage.h"

#include "platform/GamePath.h"
#include "platform/IniProfile.h"

#include <QFileInfo>

namespace {
const QString English = QStringLiteral("english");
}

QString GameLanguageIn(const QString& gameDirectory) {
    if (gameDirectory.isEmpty())
        return English; // a mod's repository without the game
    const QString config = GamePath(gameDirectory, QStringLiteral("\\fallout2.cfg"));
    if (!QFileInfo(config).isFile())
        return English;
    const QString language =
        QString::fromLatin1(IniProfile::ReadString(config, "system", "language", QByteArray())).trimmed();
    return IsPlainFileName(language) ? language : English;
}
