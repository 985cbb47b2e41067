#pragma once

#include "items/ItemLists.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class MessageSink;
class QWidget;

// The main window's value lists, shown from the one ItemLists the window keeps (the item
// table and the view's save take their rows from it too).

// Gives each list of `window` named in `names` the rows `lists` holds for it. A list whose rows
// are already those keeps its selection.
void ShowLists(QWidget& window, const ItemLists& lists, const QList<QByteArray>& names);

// Gives every list of `window` its built-in rows; the window calls it once, right after its
// layout is loaded.
void FillBuiltInLists(QWidget& window);

// Reads the rows of the lists the game's files fill from the session's game folder (the message
// caches built anew from their message files, which are made writable) into `lists`; returns
// the names of the lists read. A list that is not loose is read from the archives in memory,
// except the picture lists: `missingPictureLists` receives the relative path of each one the
// game folder lacks. Throws IoError.
QList<QByteArray> LoadSessionGameLists(ItemLists& lists, MessageSink& messages,
                                       QStringList* missingPictureLists = nullptr);
