#pragma once

#include <QObject>

// Installed on a window's edit boxes: the window's Undo and Redo take their keys, not a box's
// own undo of its typing, which would be a second history beside the window's.
class UndoKeysToWindow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
