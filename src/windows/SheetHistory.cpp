/*
 * Turns edits of prototypes into steps on a QUndoStack, each holding the values of the changed
 * items before and after. Record takes those snapshots around an action, and undoing or redoing a
 * step writes one side back into the sheets and emits Restored. Saved marks the done steps whose
 * items have no edits left. From then on Undo and Redo send such a step through TakeSavedStep,
 * which also checks the files and calls the save callback, while unmarked steps change the sheets
 * alone.
 */
#include "windows/SheetHistory.h"

#include "game/ItemOriginals.h"
#include "platform/Errors.h"
#include "platform/FileContent.h"
#include "platform/Messages.h"
#include "windows/HistoryRules.h"

#include <QUndoCommand>

namespace {

// What a step changed of one item.
struct StepChange {
    // Not owned, so the sheet must outlive the steps that point at it.
    ItemSheet* sheet;
    // An index into Items(), so it names the right prototype only while the sheet keeps its order.
    qsizetype item;
    ItemSheet::Values before;
    ItemSheet::Values after;
};

class SheetStep : public QUndoCommand {
public:
    SheetStep(SheetHistory& history, QList<StepChange> changes, const QString& text)
        : QUndoCommand(text), m_history(history), m_changes(std::move(changes)) {}

    void undo() override { Put(&StepChange::before); }
    void redo() override {
        if (m_done) // pushed once the action had run: the sheet holds it already
            Put(&StepChange::after);
        m_done = true;
    }

    const QList<StepChange>& Changes() const { return m_changes; }
    bool IsSaved() const { return m_saved; }
    // Leaves the step unmarked while one of its items still has edits, so a step over two items
    // with one unsaved stays a plain sheet step.
    void Saved() {
        for (const StepChange& change : m_changes)
            if (change.sheet->EditedItems().contains(change.item))
                return;
        m_saved = true;
        setText(Msg::Text(Msg::SavedStep).arg(text()));
    }

private:
    void Put(ItemSheet::Values StepChange::*values) {
        for (const StepChange& change : m_changes) {
            change.sheet->PutValues(change.item, change.*values);
            emit m_history.Restored(change.sheet, change.item);
        }
    }

    SheetHistory& m_history;
    QList<StepChange> m_changes;
    bool m_done = false;
    bool m_saved = false;
};

// Null outside 0 to count - 1, which Undo at index 0 and Redo at the top of the stack rely on. The
// cast needs a stack that holds SheetStep objects only, as Record pushes them.
SheetStep* StepAt(const QUndoStack& stack, int index) {
    return index >= 0 && index < stack.count() ? static_cast<SheetStep*>(const_cast<QUndoCommand*>(stack.command(index)))
                                               : nullptr;
}

// "Weight of Rusty Cleaver": the field one item's change is named by, the first of several.
QString StepText(const QList<StepChange>& changes) {
    // Needs at least one change; Record calls it after dropping the unchanged items.
    const StepChange& change = changes.first();
    const ItemSheet& sheet = *change.sheet;
    const QList<FieldChange> fields =
        ChangedFields(change.before.bytes, change.before.name, change.before.description, change.after.bytes,
                      change.after.name, change.after.description, sheet.Lists(), sheet.Kind());
    // By its name as saved, as the item view names its steps.
    QString item = sheet.Lists().codePage.Decode(sheet.Items()[change.item].name).trimmed();
    if (item.isEmpty())
        item = sheet.Items()[change.item].fileName;
    return Msg::Text(Msg::EditStep)
        .arg(fields.isEmpty() ? Msg::Text(Msg::NameStep) : Msg::Translated(fields.first().caption), item);
}

} // namespace

// With an empty save callback, steps not yet saved can still be undone and redone, but taking a
// saved one does nothing.
SheetHistory::SheetHistory(Save save, Pending pending, QObject* parent)
    : QObject(parent), m_save(std::move(save)), m_pending(std::move(pending)), m_stack(this) {}

void SheetHistory::Record(ItemSheet& sheet, const QList<qsizetype>& items, const QString& text,
                          const std::function<void()>& action) {
    QList<qsizetype> touched = items;
    // An empty list stands for the whole sheet, so each item is snapshotted and compared.
    if (touched.isEmpty())
        for (qsizetype i = 0; i < sheet.Items().size(); ++i)
            touched.append(i);
    Record({{&sheet, touched}}, text, action);
}

// Watches just the items already edited when it is called; a change the action makes to another
// item gets no step and no rollback.
void SheetHistory::Record(const QList<ItemSheet*>& sheets, const QString& text, const std::function<void()>& action) {
    QList<std::pair<ItemSheet*, QList<qsizetype>>> touched;
    for (ItemSheet* sheet : sheets)
        touched.append({sheet, sheet->EditedItems()});
    Record(touched, text, action);
}

// Keeps the items whose values differ after the action. With none left nothing is pushed, so the
// steps waiting for redo survive, which a push would delete.
void SheetHistory::Record(const QList<std::pair<ItemSheet*, QList<qsizetype>>>& touched, const QString& text,
                          const std::function<void()>& action) {
    QList<StepChange> changes;
    for (const auto& [sheet, items] : touched)
        for (const qsizetype item : items)
            changes.append({sheet, item, sheet->ValuesOf(item), {}});
    try {
        action();
    } catch (...) {
        // Cut short halfway (a paste whose third value is refused): what it did so far would be
        // an edit no step can take back.
        for (const StepChange& change : changes)
            if (change.sheet->ValuesOf(change.item) != change.before) {
                change.sheet->PutValues(change.item, change.before);
                emit Restored(change.sheet, change.item);
            }
        throw;
    }
    for (StepChange& change : changes)
        change.after = change.sheet->ValuesOf(change.item);
    changes.removeIf([](const StepChange& change) { return change.after == change.before; });
    if (!changes.isEmpty())
        m_stack.push(new SheetStep(*this, changes, text.isEmpty() ? StepText(changes) : text));
}

void SheetHistory::Saved() {
    // With index() at 3 the loop covers steps 0 to 2, those in effect. Skipping marked steps keeps
    // their text from being wrapped twice.
    for (int i = 0; i < m_stack.index(); ++i)
        if (SheetStep* step = StepAt(m_stack, i); !step->IsSaved())
            step->Saved();
    emit StepsRenamed();
}

void SheetHistory::Undo() {
    const SheetStep* step = StepAt(m_stack, m_stack.index() - 1);
    if (step && step->IsSaved())
        TakeSavedStep(m_stack.index() - 1, true);
    else
        m_stack.undo();
}

void SheetHistory::Redo() {
    const SheetStep* step = StepAt(m_stack, m_stack.index());
    if (step && step->IsSaved())
        TakeSavedStep(m_stack.index(), false);
    else
        m_stack.redo();
}

void SheetHistory::DropUnsaved() {
    // TakeSavedStep holds a reference to a step while m_bring runs; dropping steps then could
    // delete it.
    if (m_taking)
        return;
    // With index 5, steps 3 and 4 unsaved and step 2 saved, this ends at 3, and setIndex(3) undoes
    // both, putting their earlier values back in the sheets before the steps are dropped.
    int saved = m_stack.index();
    while (saved > 0 && !StepAt(m_stack, saved - 1)->IsSaved())
        --saved;
    m_stack.setIndex(saved);
    DropUnsavedSteps(m_stack, [](const QUndoCommand& step) { return static_cast<const SheetStep&>(step).IsSaved(); });
    emit StepsRenamed();
}

void SheetHistory::TakeSavedStep(int index, bool undo) {
    const SheetStep& step = *StepAt(m_stack, index);
    if (!m_save)
        return; // no view to write through
    // Pending edits refuse the step but keep the history, as the step can be taken once they are
    // settled.
    const bool pending = m_pending && m_pending();
    QString reason = pending ? Msg::Text(Msg::StepEditsPending) : QString();
    if (reason.isEmpty() && m_bring) {
        const StepChange& first = step.Changes().first();
        m_taking = true;
        bool shown = false;
        try {
            shown = m_bring(*first.sheet, first.item);
        } catch (...) {
        }
        m_taking = false;
        if (!shown) {
            m_stack.clear();
            throw IoError(Msg::Text(Msg::StepRefused).arg(Msg::Text(Msg::StepItemGone).arg(
                              first.sheet->Items().value(first.item).fileName)) +
                          Msg::Text(Msg::HistoryForgotten));
        }
    }
    // Only over the prototypes as Quillon saved them: another program's change since is kept.
    for (const StepChange& change : step.Changes()) {
        if (!reason.isEmpty())
            break;
        if (change.item >= change.sheet->Items().size()) { // read anew without it
            reason = Msg::Text(Msg::StepItemGone).arg(QStringLiteral("#%1").arg(change.item + 1));
            break;
        }
        const GameItem& item = change.sheet->Items()[change.item];
        // Undo expects to find the values the step left, redo those it started from; the sheet's
        // saved values and the file must both agree.
        const ItemSheet::Values& expected = undo ? change.after : change.before;
        if (change.sheet->SavedValuesOf(change.item) != expected || !SameContent(item.path, expected.bytes))
            reason = Msg::Text(Msg::StepChangedElsewhere).arg(item.fileName);
    }
    if (!reason.isEmpty()) {
        QString text = Msg::Text(Msg::StepRefused).arg(reason);
        if (!pending) { // changed elsewhere: none of the steps can be taken any more
            m_stack.clear();
            text += Msg::Text(Msg::HistoryForgotten);
        }
        throw IoError(text);
    }
    // The stack moves first, since that puts the wanted values in the sheets for m_save to write.
    undo ? m_stack.undo() : m_stack.redo();
    QStringList failures;
    QList<ItemSheet*> sheets;
    for (const StepChange& change : step.Changes())
        if (!sheets.contains(change.sheet))
            sheets.append(change.sheet);
    for (ItemSheet* sheet : sheets)
        failures += m_save(*sheet);
    if (!failures.isEmpty()) {
        // Half taken: the sheets show what the files hold, and the history cannot go on from here.
        for (ItemSheet* sheet : sheets)
            for (const qsizetype item : sheet->EditedItems()) {
                // The stack has already moved, so items left unsaved go back to their saved values
                // here, not through a step.
                sheet->PutValues(item, sheet->SavedValuesOf(item));
                emit Restored(sheet, item);
            }
        m_stack.clear();
        throw IoError(Msg::Text(Msg::StepRefused).arg(failures.join(QLatin1Char('\n'))) + Msg::Text(Msg::HistoryForgotten));
    }
}
