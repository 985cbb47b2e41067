#pragma once

#include <QObject>

#include <functional>

class QAction;
class QUndoCommand;
class QUndoStack;

// What every history of the program's windows does alike.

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
