#include "editor/WindowLists.h"

#include "formats/ListFile.h"
#include "formats/TextLines.h"
#include "game/BuiltInLists.h"
#include "game/GameLists.h"
#include "exchange/GameFolderItems.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "items/ItemFields.h"
#include "session/ProgramState.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

QStringList RowsOf(const QComboBox& box) {
    QStringList rows;
    rows.reserve(box.count());
    for (int row = 0; row < box.count(); ++row)
        rows.append(box.itemText(row));
    return rows;
}

void ShowRows(QComboBox& box, const QStringList& rows) {
    if (rows == RowsOf(box))
        return;
    box.clear();
    box.addItems(rows);
}

} // namespace

void ShowLists(QWidget& window, const ItemLists& lists, const QList<QByteArray>& names) {
    for (const QByteArray& name : names) {
        auto* own = window.findChild<QComboBox*>(QLatin1String(name));
        // Every list of the item view has its box; the other kinds' lists have none here.
        Q_ASSERT_X(own || !FieldOfControl(QLatin1String(name)), "ShowLists", name.constData());
        QList<QComboBox*> boxes;
        if (own)
            boxes.append(own);
        // The boxes of the item view that show another's rows (a misc item's power, the ammunition).
        for (const ItemField* field : ItemViewFields())
            if (field->kind == FieldKind::List && field->list && name == field->list)
                if (auto* box = window.findChild<QComboBox*>(QLatin1String(field->control)); box && !boxes.contains(box))
                    boxes.append(box);
        for (QComboBox* box : boxes)
            ShowRows(*box, lists.ShownRows(name));
    }
}

void FillBuiltInLists(QWidget& window) {
    QList<QByteArray> names;
    for (const BuiltInLists::BuiltInList& list : BuiltInLists::Lists())
        names.append(list.name);
    ShowLists(window, BuiltInItemLists(GameCodePage()), names);
}

QList<QByteArray> LoadSessionGameLists(ItemLists& lists, MessageSink& messages, QStringList* missingPictureLists) {
    // Every file as the game loads it, read in memory through the load order, as the command
    // line reads it: both name the same rows, and nothing is copied into the loose files.
    const GameFolder game = SessionGame();
    const auto file = [&game, &messages, missingPictureLists](const QString& folder,
                                                              const QString& name) -> std::optional<QByteArray> {
        auto bytes = ReadGameFile(game, folder, name, messages);
        if (!bytes && missingPictureLists && folder.startsWith(QStringLiteral("art\\")))
            missingPictureLists->append(QStringLiteral("\\data\\") + folder + name);
        return bytes;
    };
    const auto texts = [&game, &messages](const char* baseName) { return GameMessages(game, baseName, messages); };
    return LoadGameLists(lists, {texts, file});
}
