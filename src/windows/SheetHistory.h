#pragma once

#include "exchange/ItemSheet.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

// The history of the edits made on sheets (a kind's page, the item table): each action one step
// that keeps, for every item it changed, its values before and after. Before a save a step puts
// those values back as edits; once saved it writes them at once through the view's save, and
// is refused with the reason while other edits are pending or when another program changed the
// prototype since (its change is kept, and the history forgotten).
class SheetHistory : public QObject {
    Q_OBJECT
public:
    // The view's one save path: writes the sheet's edits, giving "<file>: <reason>" for each
    // item it could not write.
    using Save = std::function<QStringList(ItemSheet&)>;
    // Whether the view holds edits not saved yet (typing not taken included).
    using Pending = std::function<bool()>;
    SheetHistory(Save save = {}, Pending pending = {}, QObject* parent = nullptr);
    // The view that takes the steps now (a window opened again).
    void SetSave(Save save) { m_save = std::move(save); }
    void SetPending(Pending pending) { m_pending = std::move(pending); }
    // Brings `item` of `sheet` on view before a saved step of it is taken (another kind chosen,
    // its row selected); false when it cannot be.
    using Bring = std::function<bool(ItemSheet& sheet, qsizetype item)>;
    void SetBring(Bring bring) { m_bring = std::move(bring); }

    QUndoStack& Stack() { return m_stack; }
    // Runs `action`, which changes `items` of `sheet` (all of them when `items` is empty), as
    // one step named `text`, or by the field it changed when `text` is empty ("Bonus Strength
    // of Radscorpion"). An action that changed nothing is no step; one that throws is none either,
    // and leaves `items` as they were before it.
    void Record(ItemSheet& sheet, const QList<qsizetype>& items, const QString& text,
                const std::function<void()>& action);
    // The same over several sheets at once (a revert of every kind).
    void Record(const QList<ItemSheet*>& sheets, const QString& text, const std::function<void()>& action);
    // The sheets were saved: each step done so far whose items hold no edits any more is a
    // saved one ("saved Weight of Rusty Cleaver").
    void Saved();
    void Undo();
    void Redo();
    void Clear() { m_stack.clear(); }
    // Drops the steps not saved, as their edits are dropped (the sheet they named is read
    // anew), unless a saved step is being taken: those on top are undone first, so that the
    // saved ones below stay.
    void DropUnsaved();

signals:
    // A step put values back into `sheet`'s `item`: the views show them.
    void Restored(ItemSheet* sheet, qsizetype item);
    // The steps' texts changed.
    void StepsRenamed();

private:
    // Runs `action` as one step over each sheet's items named beside it.
    void Record(const QList<std::pair<ItemSheet*, QList<qsizetype>>>& touched, const QString& text,
                const std::function<void()>& action);
    void TakeSavedStep(int index, bool undo);

    Save m_save;
    Pending m_pending;
    Bring m_bring;
    bool m_taking = false;
    QUndoStack m_stack;
};
