#include "game/GameFolder.h"

#include "platform/GamePath.h"

QString GameFolder::Path(const QString& relative) const { return GamePath(directory, relative); }

QString GameFolder::TextPath(const QString& name) const {
    return QStringLiteral("\\data\\text\\") + language + QStringLiteral("\\game\\") + name;
}

QString GameFolder::ArchivedTextFolder() const { return QStringLiteral("text\\") + language + QStringLiteral("\\game\\"); }

QString GameFolder::ItemTextMessage() const { return Path(TextPath(QStringLiteral("pro_item.msg"))); }

QString GameFolder::ItemTextCache() const { return Path(TextPath(QStringLiteral("pro_item.ini"))); }

bool PassedOverWhenDamaged(const char* archive) { return QLatin1String(archive) == QLatin1String(GameArchives[0]); }
