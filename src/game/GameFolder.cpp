/*
 * Turns the Windows-style names the program uses into native paths, in the game folder or in the
 * mod chosen to write into. The item text paths go through Path, so they follow that choice
 * together. SharedLoadOrder hands out the one LayeredFiles behind these answers.
 */
#include "game/GameFolder.h"

#include "game/LayeredFiles.h"
#include "platform/ConfigLocation.h"
#include "platform/GamePath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <QMutexLocker>

QString GameFolder::Path(const QString& relative) const {
    static const QString Data = QStringLiteral("\\data");
    // After "\data" only a backslash or the end counts: with a mod, "\data\text" becomes its loose
    // path plus "\text", while "\database" stays in the game folder.
    if (mod.isEmpty() || !relative.startsWith(Data, Qt::CaseInsensitive) ||
        (relative.size() > Data.size() && relative[Data.size()] != QLatin1Char('\\')))
        return GamePath(directory, relative);
    return NativePath(Layers()->LoosePath() + relative.mid(Data.size()));
}

QString GameFolder::LockFolder() const { return HasGame() ? NativePath(directory) : Layers()->LoosePath(); }

QString GameFolder::WriteWithin() const {
    return mod.isEmpty() || Layers()->Order().LooseLayer() > 0 ? directory : Layers()->LoosePath();
}

QString GameFolder::TextPath(const QString& name) const {
    return QStringLiteral("\\data\\text\\") + language + QStringLiteral("\\game\\") + name;
}

QString GameFolder::ArchivedTextFolder() const { return QStringLiteral("text\\") + language + QStringLiteral("\\game\\"); }

QString GameFolder::ItemTextMessage() const { return Path(TextPath(QStringLiteral("pro_item.msg"))); }

QString GameFolder::ItemTextCache() const {
    // Made absolute and tidied first, so that spellings with "." or ".." hash to one cache name.
    const QString message = QDir::cleanPath(QFileInfo(ItemTextMessage()).absoluteFilePath());
    const QByteArray key = QCryptographicHash::hash(message.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(UserCacheDirectory()).filePath(QStringLiteral("pro_item-%1.ini").arg(QLatin1String(key)));
}

QString GameFolder::OldItemTextCache() const { return Path(TextPath(QStringLiteral("pro_item.ini"))); }

std::shared_ptr<LayeredFiles> SharedLoadOrder::For(const QString& gameDirectory, const QString& mod) {
    const QMutexLocker lock(&m_mutex);
    // The lock covers the test and the construction, so threads asking at once share one object. A
    // caller still holding the replaced one keeps it alive.
    if (!m_files || m_files->GameDirectory() != gameDirectory || m_files->Mod() != mod)
        m_files = std::make_shared<LayeredFiles>(gameDirectory, mod);
    return m_files;
}
