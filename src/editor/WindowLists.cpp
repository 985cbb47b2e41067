#include "editor/WindowLists.h"

#include "formats/ListFile.h"
#include "formats/TextLines.h"
#include "game/BuiltInLists.h"
#include "game/GameLists.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "items/ItemFields.h"
#include "platform/FileAttributes.h"
#include "session/ProgramState.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

// The message file made writable, its cache built anew; the cache's texts, or nothing when the
// message file does not exist (its lists then keep what they show).
std::optional<MessageTexts> FreshCache(const char* baseName) {
    const QString message = SessionGameText(QLatin1String(baseName) + QStringLiteral(".msg"));
    if (!QFileInfo::exists(message))
        return std::nullopt;
    const QString cache = SessionGameText(QLatin1String(baseName) + QStringLiteral(".ini"));
    FileAttributes::SetArchiveAlone(message);
    BuildMessageCache(message, cache);
    return MessageTexts(cache);
}

QStringList RowsOf(const QComboBox& box) {
    QStringList rows;
    rows.reserve(box.count());
    for (int row = 0; row < box.count(); ++row)
        rows.append(box.itemText(row));
    return rows;
}

} // namespace

void ShowLists(QWidget& window, const ItemLists& lists, const QList<QByteArray>& names) {
    for (const QByteArray& name : names) {
        auto* box = window.findChild<QComboBox*>(QLatin1String(name));
        // Every list of the item view has its box; the other kinds' lists have none here.
        Q_ASSERT_X(box || !FieldOfControl(QLatin1String(name)), "ShowLists", name.constData());
        if (!box)
            continue;
        const QStringList rows = lists.Rows(name);
        if (rows == RowsOf(*box))
            continue;
        box->clear();
        box->addItems(rows);
    }
}

void FillBuiltInLists(QWidget& window) {
    QList<QByteArray> names;
    for (const BuiltInLists::BuiltInList& list : BuiltInLists::Lists())
        names.append(list.name);
    ShowLists(window, BuiltInItemLists(GameCodePage()), names);
}

QList<QByteArray> LoadSessionGameLists(ItemLists& lists, MessageSink& messages, QStringList* missingPictureLists) {
    const GameFolder game = SessionGame();
    const auto file = [&game, &messages, missingPictureLists](const QString& folder,
                                                              const QString& name) -> std::optional<QByteArray> {
        const QString relative = QStringLiteral("\\data\\") + folder + name;
        const QString path = game.Path(relative);
        if (QFileInfo(path).isFile())
            return ReadWholeFileOrThrow(path);
        if (folder.startsWith(QStringLiteral("art\\"))) {
            if (missingPictureLists)
                missingPictureLists->append(relative);
            return std::nullopt;
        }
        // The start extracts what the item view needs; the rest (the AI packets of ai.txt) is
        // read from the archives, as the command line reads it, so both name the same rows.
        return ReadGameFile(game, folder, name, messages);
    };
    return LoadGameLists(lists, {&FreshCache, file});
}
