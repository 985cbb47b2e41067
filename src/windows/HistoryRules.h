#pragma once

#include <QObject>

#include <functional>

class QAction;
class QKeyEvent;
class QUndoCommand;
class QUndoStack;

// What every history of the program's windows does alike.

// Whether `key` is one of the undo and redo keys (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y).
bool IsUndoOrRedoKey(const QKeyEvent& key);

// Installed on a window's edit boxes: the window's Undo and Redo take their keys, not a box's
// own undo of its typing, which would be a second history beside the window's.
class UndoKeysToWindow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Drops the steps `saved` does not count as saved: the whole history when one is done, else
// every step after the history's place.
void DropUnsavedSteps(QUndoStack& history, const std::function<bool(const QUndoCommand&)>& saved);

// "Undo Weight of Rusty Cleaver" / "Redo ...": the entries named by the step they would take,
// plain "Undo" / "Redo" and disabled when there is none.
void NameUndoEntries(const QUndoStack& history, QAction& undo, QAction& redo);
