/*
 * Gives windows with a QUndoStack a common treatment of undo: keys pressed in an edit box are
 * handed to the window, unsaved steps are dropped, and the two actions are named after the next
 * step. No state is kept here; what is done depends on the stack passed in.
 */
#include "windows/HistoryRules.h"

#include "platform/Messages.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QUndoStack>

bool IsUndoOrRedoKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

bool UndoKeysToWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore(); // not taken by the box: the window's shortcut fires
        // True keeps the event from the box, which could otherwise claim the key for its own undo.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DropUnsavedSteps(QUndoStack& history, const std::function<bool(const QUndoCommand&)>& saved) {
    bool unsavedDone = false, unsavedUndone = false;
    // Steps below index() are done, the others undone: with 5 steps and index 3, steps 0 to 2 are
    // done.
    for (int i = 0; i < history.count(); ++i)
        (i < history.index() ? unsavedDone : unsavedUndone) |= !saved(*history.command(i));
    if (unsavedDone) {
        history.clear();
    } else if (unsavedUndone) {
        // A push drops every step after the history's place; one that is obsolete stays out itself.
        auto* nothing = new QUndoCommand;
        nothing->setObsolete(true);
        // The stack takes ownership and frees the obsolete command, so the pointer is dead after
        // this.
        history.push(nothing);
    }
}

void NameUndoEntries(const QUndoStack& history, QAction& undo, QAction& redo) {
    const auto entry = [](const char* what, const QString& step) {
        return step.isEmpty() ? Msg::Text(what) : Msg::Text(what) + QLatin1Char(' ') + step;
    };
    undo.setText(entry(Msg::UndoEntry, history.undoText()));
    undo.setEnabled(history.canUndo());
    redo.setText(entry(Msg::RedoEntry, history.redoText()));
    redo.setEnabled(history.canRedo());
}
