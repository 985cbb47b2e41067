#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUndoStack>
#include <QVariant>

struct DuplicatedItem;
struct HandednessBoxes;

class ItemForm;
class QWidget;
class TForm_Main;

// Watches the item view for the user's edits: a change of the content of the name, the
// description or a number box, however it was made (typing, pasting, deleting, dropping), or a
// row chosen in a value list. The first one puts the window into the pending-edit state, and
// every control changed since the item was loaded is remembered: a save stores those and leaves
// every other byte as it was read. A load is no edit: the loader sets the controls with their
// signals blocked, and a change while no item is on view is ignored. The handedness boxes write
// at once and are not tracked.
//
// Each edit is also a step of the session's history (Edit > Undo / Redo): the edits of one
// control in a row are one step, named by the field's caption and the item's name ("Weight of
// Rusty Cleaver"), and so is each click on a handedness box, saved at once. Undoing a step puts
// the control's value back; a control back at its loaded value is unchanged again, and an item
// whose controls all are leaves the pending-edit state. Saved steps outlive their item on view:
// taking one brings its item on view and writes it through the item's save.
class EditTracking : public QObject {
    Q_OBJECT
public:
    EditTracking(TForm_Main& window, const ItemForm& form);

    // The item on view matches its file, just loaded: nothing changed since. Steps not saved
    // (of the item before) are dropped; the history is forgotten, with a word in the status
    // line, when another program changed the file since Quillon saved it.
    void ItemLoaded();
    // The item on view was just saved: nothing changed since, and the steps taken so far are
    // saved ones ("saved Weight of Rusty Cleaver"), whose undo and redo write the item again.
    void ItemSaved();
    // Edit > "Undo" / "Redo": the step before (after) the history's place. A saved step is
    // written through the item's save at once, and refused with the reason, the history then
    // forgotten, when the item is no longer on view as saved or its file was changed by another
    // program since.
    void Undo();
    void Redo();
    // No item is on view any more: nothing to change; steps not saved are dropped.
    void Forget();
    // The item on view was put back to the game's original: its saved steps no longer hold, and
    // the history is forgotten, with a word, when it has any.
    void Reverted(const QString& fileName);
    // The item table saved prototypes: where it wrote one that steps name, the history is
    // forgotten, with a word.
    void TableSaved();
    // The game was read anew (another layer written into): every step is forgotten.
    void GameSwitched();
    // A click on a handedness box of the item on view was written: a saved step, `caption` the
    // box clicked, `before` and `after` the boxes as shown.
    void HandednessWritten(const QString& caption, const HandednessBoxes& before, const HandednessBoxes& after);
    bool Changed(const QWidget* control) const { return m_changed.contains(control); }
    QUndoStack& History() { return m_history; }

    // Used by the history's steps: shows `value` in the control as a load would (no edit by
    // itself) and tells whether the item still differs from what was loaded.
    void SetValue(QWidget* control, const QVariant& value);

    // What the window wrote into the item on view's prototype, as the saved steps expect to
    // find it.
    void Written();
    // File > "Duplicate" wrote a new item, now on view at `path`: one saved step.
    void Duplicated(const DuplicatedItem& duplicate, const QString& path);
    // The prototype at `path` is gone (a duplicate taken back): no step expects it any more.
    void ForgetWritten(const QString& path);

signals:
    // The steps' texts changed (a save made them saved ones).
    void StepsRenamed();

private:
    void UserChanged(QWidget* control);
    // Takes the saved step `index` through `move` (the stack's undo or redo) and saves the item.
    void TakeSavedStep(int index, void (QUndoStack::*move)(), void (QUndoStack::*back)());
    // Drops the steps not saved: they name controls of an item no longer on view.
    void DropUnsaved();
    void Cleared(const QString& why);
    QString Caption(const QWidget* control) const;
    QString ItemName() const;

    TForm_Main& m_window;
    const ItemForm& m_form;
    QList<QWidget*> m_controls; // every tracked control
    QSet<const QWidget*> m_changed;
    QHash<const QWidget*, QVariant> m_loaded;  // each control's value as loaded or saved
    QHash<const QWidget*, QVariant> m_current; // and as the last edit or step left it
    QHash<QString, QByteArray> m_written; // by item path: its prototype as the window last wrote it
    bool m_bringing = false;              // a saved step's item is being brought on view
    QUndoStack m_history;
};
