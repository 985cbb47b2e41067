#include "game/GameFolder.h"

#include "game/LayeredFiles.h"
#include "platform/GamePath.h"

#include <QMutexLocker>

QString GameFolder::Path(const QString& relative) const { return GamePath(directory, relative); }

QString GameFolder::TextPath(const QString& name) const {
    return QStringLiteral("\\data\\text\\") + language + QStringLiteral("\\game\\") + name;
}

QString GameFolder::ArchivedTextFolder() const { return QStringLiteral("text\\") + language + QStringLiteral("\\game\\"); }

QString GameFolder::ItemTextMessage() const { return Path(TextPath(QStringLiteral("pro_item.msg"))); }

QString GameFolder::ItemTextCache() const { return Path(TextPath(QStringLiteral("pro_item.ini"))); }

std::shared_ptr<LayeredFiles> SharedLoadOrder::For(const QString& gameDirectory) {
    const QMutexLocker lock(&m_mutex);
    if (!m_files || m_files->GameDirectory() != gameDirectory)
        m_files = std::make_shared<LayeredFiles>(gameDirectory);
    return m_files;
}
