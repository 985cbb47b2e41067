#include "exchange/ItemSheetSave.h"

#include "game/MessageCache.h"
#include "game/ProgramState.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"

QStringList SaveItemSheet(ItemSheet& sheet, MessageSink& messages) {
    const FolderLock lock(NativePath(GameDirectory));
    QList<ItemChange> written;
    QStringList failures =
        WriteChangedPrototypes(GameDirectory, sheet.Items(), sheet.Changes(), ReadOnlyAttrSetting, messages, &written);
    for (const ItemChange& change : written) {
        try {
            if (change.name || change.description)
                SaveItemTexts(SessionItemTexts(), sheet.Items()[change.item].item.MessageNumber(), change.name,
                              change.description);
            sheet.MarkSaved(change);
        } catch (const QuillonError& error) {
            failures.append(QStringLiteral("%1: %2").arg(sheet.Items()[change.item].fileName, error.Text()));
        }
    }
    return failures;
}
