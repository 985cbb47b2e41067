#pragma once

#include <QObject>
#include <QSet>

class ItemForm;
class QWidget;
class TForm_Main;

// Watches the item view for the user's edits: a change of the content of the name, the
// description or a number box, however it was made (typing, pasting, deleting, dropping,
// undoing), or a row chosen in a value list. The first one puts the window into the
// pending-edit state, and every control changed since the item was loaded is remembered: a
// save stores those and leaves every other byte as it was read. A load is no edit: the loader
// sets the controls with their signals blocked, and a change while no item is on view is
// ignored. The handedness boxes write at once and are not tracked.
class EditTracking : public QObject {
    Q_OBJECT
public:
    EditTracking(TForm_Main& window, const ItemForm& form);

    // The item on view matches its file (just loaded, or just saved): nothing changed since.
    void ItemLoaded() { m_changed.clear(); }
    bool Changed(const QWidget* control) const { return m_changed.contains(control); }

private:
    void UserChanged(const QWidget* control);

    TForm_Main& m_window;
    QSet<const QWidget*> m_changed;
};
