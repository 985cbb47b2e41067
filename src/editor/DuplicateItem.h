#pragma once

#include "game/MessageCache.h"
#include "items/NewItemFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TForm_Main;

// What File > "Duplicate" wrote for an item: the new prototype and its list line, and its two
// texts in the session's item-text cache as they were before and as written.
struct DuplicatedItem {
    CreatedItem created;
    QString sourceFile;        // the item it was made from, as listed
    int messageNumber = 0;     // of the new item's name; its description follows
    QByteArray name;
    QByteArray description;
    QList<CachedMessage> textsBefore;
};

// File > "Duplicate" on the item view: a new item from the item on view, every byte copied but
// its PID and message number (the next free number, as File > New takes it, its line appended to
// items.lst) and its name and description copied to its own message numbers; then the new item
// is listed and shown with its name box focused to rename it. One step of the history: its undo
// takes all of it back. Refused as New is (a list a higher layer hides, a number beyond the PID's).
void DuplicateItemCommand(TForm_Main& window);

// The step's two ways: everything it wrote taken back, the item it was made from on view again;
// and written again, the new item on view. Throw as the writes do, changing nothing when a file
// changed since.
void TakeBackDuplicate(TForm_Main& window, const DuplicatedItem& duplicate);
void WriteDuplicateAgain(TForm_Main& window, const DuplicatedItem& duplicate);
