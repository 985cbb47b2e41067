/*
 * Lets a watched widget's window have the undo and redo keys, by answering Qt's ShortcutOverride
 * query before the key is delivered as an ordinary press.
 */
#include "windows/UndoKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

bool UndoKeysToWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Y is tested by itself because the standard Redo keys differ between platforms.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            event->ignore(); // not taken by the box: the window's shortcut fires
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
