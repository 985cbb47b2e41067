/*
 * Writes a sheet's changed prototypes first and their names and descriptions second, both while
 * one lock on the game folder is held. The first step reports which changes it wrote; of these, a
 * change without a text is marked saved at once, while one with a text waits until the text step
 * has gone through as well. Failures of both steps end up in the one returned list.
 */
#include "exchange/ItemSheetSave.h"

#include "game/GameFolder.h"
#include "game/LayeredFiles.h"
#include "game/MessageCache.h"
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "platform/GamePath.h"
#include "platform/IniProfile.h"

QStringList SaveItemSheet(const GameFolder& game, ItemSheet& sheet, MessageSink& messages) {
    const FolderLock lock(game.LockFolder());
    const QString looseLayer = game.Layers()->LooseLayerName();
    QList<ItemChange> written;
    QStringList failures =
        WriteChangedPrototypes(game, sheet.Items(), sheet.Changes(), messages, &written);
    // These point into `written`, so that list must not change until the function returns.
    QList<const ItemChange*> withTexts;
    for (const ItemChange& change : written) {
        if (change.name || change.description)
            withTexts.append(&change);
        else
            sheet.MarkSaved(change, looseLayer);
    }
    if (withTexts.isEmpty())
        return failures;
    const QString cache = game.ItemTextCache();
    try {
        // The window keeps the item texts in its cache; the other kinds' go to their message file.
        if (sheet.Kind() != ProtoKind::Items) {
            WriteKindMessageTexts(game, sheet.Kind(), sheet.Items(), withTexts, messages);
            for (const ItemChange* change : withTexts)
                sheet.MarkSaved(*change, looseLayer);
            return failures;
        }
        // Every text in one rewrite of the cache, however many items were renamed.
        IniProfile::WriteBatch batch(cache);
        for (const ItemChange* change : withTexts)
            SaveItemTexts(cache, sheet.Items()[change->item].item.MessageNumber(), change->name, change->description);
        batch.Commit();
    } catch (const QuillonError& error) {
        // The prototypes are already written at this point, but their changes stay unmarked, so
        // the sheet still holds them as edits and a later save tries both steps again.
        for (const ItemChange* change : withTexts)
            failures.append(QStringLiteral("%1: %2").arg(sheet.Items()[change->item].fileName, error.Text()));
        return failures;
    }
    for (const ItemChange* change : withTexts)
        sheet.MarkSaved(*change, looseLayer);
    return failures;
}
