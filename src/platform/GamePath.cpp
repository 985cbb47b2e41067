/*
 * Turns Windows-style game paths into native ones and checks single file names. Where _WIN32 is
 * defined only the separators change. Elsewhere the path is tried as given, and only if that fails
 * is it rebuilt part by part, searching a folder's entries for each part that does not exist under
 * its exact name.
 */
#include "platform/GamePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#ifdef _WIN32

QString NativePath(const QString& windowsPath) { return QDir::toNativeSeparators(windowsPath); }

#else

namespace {

// The entry of `folder` whose name equals `name` but for letter case, or empty; of several,
// the first in name order, as FilesByName chooses.
QString MatchInFolder(const QString& folder, const QString& name) {
    // An empty folder is the start of a relative path, so the current folder is searched.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString first;
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (first.isEmpty() || entry < first))
            first = entry;
    return first;
}

} // namespace

QString NativePath(const QString& windowsPath) {
    QString path = windowsPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool folderForm = path.endsWith(QLatin1Char('/'));
    // Empty parts are dropped, so a doubled separator where folder and relative path meet becomes
    // one.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString joined = absolute ? QStringLiteral("/") : QString();
    joined += parts.join(QLatin1Char('/'));
    if (folderForm && !parts.isEmpty())
        joined += QLatin1Char('/');
    if (parts.isEmpty() || QFileInfo::exists(joined))
        return joined;

    // With only /game/DATA on disk, "/game\data\proto\" becomes "/game/DATA/proto/": "data" takes
    // the name found, "proto" has no match and stays as given.
    QString resolved = absolute ? QStringLiteral("/") : QString();
    bool resolving = true;
    for (int i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        if (resolving && part != QLatin1String(".") && part != QLatin1String("..")) {
            if (!QFileInfo::exists(resolved + part)) {
                const QString match = MatchInFolder(resolved, part);
                if (match.isEmpty())
                    resolving = false; // from here on the path does not exist yet
                else
                    part = match;
            }
        }
        resolved += part;
        if (i + 1 < parts.size() || folderForm)
            resolved += QLatin1Char('/');
    }
    return resolved;
}

#endif

// The two are joined as they stand, so one of them must bring the separator: "/game" and "data"
// would give "/gamedata".
QString GamePath(const QString& gameDirectory, const QString& relative) { return NativePath(gameDirectory + relative); }

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c.isNull())
            return false;
    return true;
}
