#include "exchange/ItemSheetSave.h"

#include "game/GameFolder.h"
#include "game/MessageCache.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"

QStringList SaveItemSheet(const GameFolder& game, ItemSheet& sheet, MessageSink& messages) {
    const FolderLock lock(NativePath(game.directory));
    QList<ItemChange> written;
    QStringList failures =
        WriteChangedPrototypes(game.directory, sheet.Items(), sheet.Changes(), game.attributePolicy, messages, &written);
    for (const ItemChange& change : written) {
        try {
            if (change.name || change.description)
                SaveItemTexts(game.ItemTextCache(), sheet.Items()[change.item].item.MessageNumber(), change.name,
                              change.description);
            sheet.MarkSaved(change);
        } catch (const QuillonError& error) {
            failures.append(QStringLiteral("%1: %2").arg(sheet.Items()[change.item].fileName, error.Text()));
        }
    }
    return failures;
}
