/*
 * Puts a loose copy of a game file on disk from the bytes ReadLowerCopy finds, and writes nothing
 * when it finds none.
 */
#include "support/OlderCopies.h"

#include "game/GameFolder.h"
#include "game/unpack.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>

bool CopyOutAsOlderVersionsDid(const GameFolder& game, const QString& base, const QString& folder,
                               const QString& name, MessageSink& messages) {
    const auto copy = ReadLowerCopy(game, folder, name, WholeGameFile, messages);
    if (!copy)
        return false;
    // The folder must end in a backslash, as the name is joined on without a separator.
    const QString path = QDir(base).filePath(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')) + name);
    QDir().mkpath(QFileInfo(path).path());
    WriteWholeFile(path, copy->bytes);
    return true;
}
