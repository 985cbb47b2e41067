#include "editor/ItemTableData.h"

#include "editor/TForm_Main.h"
#include "formats/ListFile.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "platform/Errors.h"
#include "platform/FolderListing.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "session/ProgramState.h"

#include <QDir>
#include <QFileInfo>

ItemSheet ReadItemSheet(TForm_Main& window) {
    const QString folder = NativePath(ProtoItemsDirectory);
    const QString list = QDir(folder).filePath(QStringLiteral("items.lst"));
    const QList<QByteArray> lines = QFileInfo::exists(list) ? ReadListLines(list, ListedNameLength) : QList<QByteArray>();
    const MessageTexts texts(SessionItemTexts());
    MessageSink& messages = window.Messages();
    const GameFolder game = SessionGame();
    const auto archived = [&messages, &game](const QString& fileName) {
        return ReadFromGameArchives(game, QStringLiteral("proto\\items\\"), fileName, PrototypeSizeLimit + 1, messages);
    };
    return ItemSheet(ReadGameItems(folder, lines, ListFilesEndingIn(folder, QStringLiteral(".pro")), texts, archived),
                     window.Lists());
}
