#include "editor/EditTracking.h"

#include "editor/DuplicateItem.h"

#include "editor/ItemForm.h"
#include "editor/ItemSaver.h"
#include "editor/TForm_Main.h"
#include "items/WeaponFlags.h"
#include "platform/Errors.h"
#include "platform/FileContent.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"
#include "windows/HistoryRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>
#include <QUndoCommand>

namespace {

// What a control shows: a box's text (the description's raw text, which keeps no-break
// spaces), a list's row.
QVariant ValueOf(const QWidget* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (auto* editor = qobject_cast<const QTextEdit*>(control))
        return editor->document()->toRawText();
    if (auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentIndex();
    if (auto* flag = qobject_cast<const QCheckBox*>(control))
        return flag->isChecked();
    return {};
}

// A step of the item view's history, of the item whose prototype is at `path` (as the view
// names it).
class ItemStep : public QUndoCommand {
public:
    ItemStep(const QString& path, const QString& text) : QUndoCommand(text), m_path(path) {}

    const QString& Path() const { return m_path; }
    bool IsSaved() const { return m_saved; }
    void Saved() {
        if (m_saved)
            return;
        m_saved = true;
        setText(Msg::Text(Msg::SavedStep).arg(text()));
    }
    // Writes what undo() or redo() put on view, through the save the step's edit went through.
    virtual void Write(TForm_Main& window) const = 0;
    // Whether it may be taken while other edits of its item are pending.
    virtual bool BesidePendingEdits() const { return false; }
    // Whether taking it needs its item on view as Quillon last wrote it (a prototype a step
    // writes anew needs none).
    virtual bool NeedsItsItem() const { return true; }

private:
    QString m_path;
    bool m_saved = false;
};

// One control's edits in a row: undone, its value before them; redone, after.
class ControlEdit : public ItemStep {
public:
    ControlEdit(EditTracking& edits, const QString& path, QWidget* control, QVariant before, QVariant after,
                const QString& text)
        : ItemStep(path, text), m_edits(edits), m_control(control), m_before(std::move(before)), m_after(std::move(after)) {}

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* edit = static_cast<const ControlEdit*>(other);
        if (edit->m_control != m_control || IsSaved())
            return false;
        m_after = edit->m_after;
        setObsolete(m_after == m_before); // typed back to where it was: no step at all
        return true;
    }
    void undo() override { m_edits.SetValue(m_control, m_before); }
    void redo() override {
        if (m_done) // pushed as the user made it: the control shows it already
            m_edits.SetValue(m_control, m_after);
        m_done = true;
    }
    void Write(TForm_Main& window) const override { SaveItemOnView(window); }

private:
    EditTracking& m_edits;
    QWidget* m_control;
    QVariant m_before;
    QVariant m_after;
    bool m_done = false;
};

// A click on a handedness box, written at once: the boxes before and after it.
class HandednessStep : public ItemStep {
public:
    HandednessStep(TForm_Main& window, const QString& path, const HandednessBoxes& before,
                   const HandednessBoxes& after, const QString& text)
        : ItemStep(path, text), m_window(window), m_before(before), m_after(after) {
        Saved();
    }

    void undo() override { m_window.ShowHandedness(m_before); }
    void redo() override {
        if (m_done)
            m_window.ShowHandedness(m_after);
        m_done = true;
    }
    void Write(TForm_Main& window) const override { window.WriteHandedness(); }
    bool BesidePendingEdits() const override { return true; } // as the click itself

private:
    TForm_Main& m_window;
    HandednessBoxes m_before;
    HandednessBoxes m_after;
    bool m_done = false;
};

// File > "Duplicate": the new item's files and texts, taken back by undo and written again by
// redo, each as one saved step.
class DuplicateStep : public ItemStep {
public:
    DuplicateStep(EditTracking& edits, const DuplicatedItem& duplicate, const QString& path, const QString& text)
        : ItemStep(path, text), m_edits(edits), m_duplicate(duplicate) {
        Saved();
    }
    void undo() override { m_present = false; }
    void redo() override {
        if (m_done)
            m_present = true;
        m_done = true;
    }
    void Write(TForm_Main& window) const override {
        if (m_present) {
            WriteDuplicateAgain(window, m_duplicate);
            m_edits.Written();
        } else {
            TakeBackDuplicate(window, m_duplicate);
            m_edits.ForgetWritten(Path());
        }
    }
    bool NeedsItsItem() const override { return m_present; } // a redo writes it anew

private:
    EditTracking& m_edits;
    DuplicatedItem m_duplicate;
    bool m_present = true;
    bool m_done = false;
};

ItemStep* StepAt(const QUndoStack& history, int index) {
    return index >= 0 && index < history.count() ? static_cast<ItemStep*>(const_cast<QUndoCommand*>(history.command(index)))
                                                 : nullptr;
}

bool SamePath(const QString& a, const QString& b) { return NativePath(a) == NativePath(b); }

} // namespace

EditTracking::EditTracking(TForm_Main& window, const ItemForm& form)
    : QObject(&window), m_window(window), m_form(form), m_history(this) {
    Ui::TForm_Main& ui = window.Form();
    m_controls = {ui.Edit_item_name, ui.Editor};
    for (const ItemForm::Entry& entry : form.Entries())
        m_controls.append(entry.widget);
    auto* undoKeys = new UndoKeysToWindow(this);
    for (QWidget* widget : m_controls) {
        // Content changes, not key presses: a paste or a drop with the mouse is an edit, an
        // arrow key is none.
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            connect(box, &QLineEdit::textChanged, this, [this, widget] { UserChanged(widget); });
        else if (auto* editor = qobject_cast<QTextEdit*>(widget))
            connect(editor, &QTextEdit::textChanged, this, [this, widget] { UserChanged(widget); });
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            // activated, not currentIndexChanged: a user's choice (mouse, keys, wheel), never a load's.
            connect(list, &QComboBox::activated, this, [this, widget] { UserChanged(widget); });
        else if (auto* flag = qobject_cast<QCheckBox*>(widget))
            connect(flag, &QCheckBox::clicked, this, [this, widget] { UserChanged(widget); });
        widget->installEventFilter(undoKeys);
    }
    // The boxes' own undo of their typing would be a history beside the window's.
    ui.Editor->setUndoRedoEnabled(false);
}

void EditTracking::ItemLoaded() {
    m_changed.clear();
    m_loaded.clear();
    for (const QWidget* control : m_controls)
        m_loaded.insert(control, ValueOf(control));
    m_current = m_loaded;
    if (m_bringing)
        return;
    DropUnsaved();
    const ItemOnView& item = m_window.View().item;
    const auto written = m_written.constFind(NativePath(item.path));
    if (written != m_written.constEnd() && *written != item.item.bytes)
        Cleared(Msg::Text(Msg::HistoryClearedChangedElsewhere).arg(QFileInfo(NativePath(item.path)).fileName()));
}

void EditTracking::ItemSaved() {
    m_changed.clear();
    for (const QWidget* control : m_controls)
        m_loaded.insert(control, ValueOf(control));
    m_current = m_loaded;
    for (int i = 0; i < m_history.index(); ++i)
        if (SamePath(StepAt(m_history, i)->Path(), m_window.View().item.path))
            StepAt(m_history, i)->Saved();
    Written();
    emit StepsRenamed();
}

void EditTracking::Written() {
    const ItemOnView& item = m_window.View().item;
    if (item.IsOnView())
        m_written.insert(NativePath(item.path), item.item.bytes);
}

void EditTracking::Undo() {
    const ItemStep* step = StepAt(m_history, m_history.index() - 1);
    if (step && step->IsSaved())
        TakeSavedStep(m_history.index() - 1, &QUndoStack::undo, &QUndoStack::redo);
    else if (step && SamePath(step->Path(), m_window.View().item.path))
        m_history.undo();
}

void EditTracking::Redo() {
    const ItemStep* step = StepAt(m_history, m_history.index());
    if (step && step->IsSaved())
        TakeSavedStep(m_history.index(), &QUndoStack::redo, &QUndoStack::undo);
    else if (step && SamePath(step->Path(), m_window.View().item.path))
        m_history.redo();
}

void EditTracking::TakeSavedStep(int index, void (QUndoStack::*move)(), void (QUndoStack::*back)()) {
    const ItemStep& step = *StepAt(m_history, index);
    const QString path = step.Path();
    const QString fileName = QFileInfo(NativePath(path)).fileName();
    const auto refuse = [this](const QString& reason, bool forget) {
        QString text = Msg::Text(Msg::StepRefused).arg(reason);
        if (forget) { // an item gone or changed elsewhere can take none of its steps any more
            m_history.clear();
            text += Msg::Text(Msg::HistoryForgotten);
        }
        throw IoError(text);
    };
    if (!m_changed.isEmpty() && !step.BesidePendingEdits())
        refuse(Msg::Text(Msg::StepEditPending), false);
    // A step of another item brings it on view first, as choosing its row would.
    if (step.NeedsItsItem() && !SamePath(m_window.View().item.path, path)) {
        m_bringing = true;
        const bool shown = [&] {
            try {
                return m_window.ShowItemOfStep(fileName) && SamePath(m_window.View().item.path, path);
            } catch (...) {
                return false;
            }
        }();
        m_bringing = false;
        if (!shown)
            refuse(Msg::Text(Msg::StepItemGone).arg(fileName), true);
    }
    // Only over the prototype as Quillon saved it: another program's change since is kept.
    if (step.NeedsItsItem() && !SameContent(NativePath(path), m_written.value(NativePath(path))))
        refuse(Msg::Text(Msg::StepChangedElsewhere).arg(fileName), true);
    (m_history.*move)();
    try {
        step.Write(m_window);
    } catch (...) {
        (m_history.*back)(); // the controls as the file still holds it
        m_changed.clear();
        m_window.SetEditPending(false);
        throw;
    }
}

void EditTracking::Duplicated(const DuplicatedItem& duplicate, const QString& path) {
    m_written.insert(NativePath(path), duplicate.created.bytes);
    const QString source = m_window.Lists().codePage.Decode(duplicate.name).trimmed();
    m_history.push(new DuplicateStep(*this, duplicate, path,
                                     Msg::Text(Msg::DuplicateStep).arg(source.isEmpty() ? duplicate.sourceFile : source)));
    emit StepsRenamed();
}

void EditTracking::ForgetWritten(const QString& path) { m_written.remove(NativePath(path)); }

void EditTracking::Forget() {
    m_changed.clear();
    DropUnsaved();
}

void EditTracking::DropUnsaved() {
    DropUnsavedSteps(m_history, [](const QUndoCommand& step) { return static_cast<const ItemStep&>(step).IsSaved(); });
    emit StepsRenamed();
}

void EditTracking::GameSwitched() {
    m_changed.clear();
    m_written.clear();
    m_history.clear();
}

void EditTracking::Reverted(const QString& fileName) {
    const QString path = m_window.View().item.path;
    m_written.remove(NativePath(path));
    for (int i = 0; i < m_history.count(); ++i)
        if (SamePath(StepAt(m_history, i)->Path(), path)) {
            Cleared(Msg::Text(Msg::HistoryClearedReverted).arg(fileName));
            return;
        }
}

void EditTracking::TableSaved() {
    QSet<QString> named; // each file once, however many steps name it
    for (int i = 0; i < m_history.count(); ++i)
        named.insert(NativePath(StepAt(m_history, i)->Path()));
    for (const QString& path : named)
        if (m_written.contains(path) && QFileInfo::exists(path) && !SameContent(path, m_written.value(path))) {
            Cleared(Msg::Text(Msg::HistoryClearedTableSaved).arg(QFileInfo(path).fileName()));
            return;
        }
}

void EditTracking::Cleared(const QString& why) {
    m_history.clear();
    m_written.clear();
    m_window.SayInStatusLine(why);
}

void EditTracking::HandednessWritten(const QString& caption, const HandednessBoxes& before,
                                     const HandednessBoxes& after) {
    Written();
    if (before == after)
        return;
    m_history.push(new HandednessStep(m_window, m_window.View().item.path, before, after,
                                      Msg::Text(Msg::EditStep).arg(caption, ItemName())));
}

QString EditTracking::ItemName() const {
    // Named by the item's name as loaded, or its file when it has none.
    QString item = m_loaded.value(m_window.Form().Edit_item_name).toString().trimmed();
    if (item.isEmpty())
        item = QFileInfo(NativePath(m_window.View().item.path)).fileName();
    return item;
}

void EditTracking::UserChanged(QWidget* control) {
    if (!m_window.View().item.IsOnView())
        return;
    m_changed.insert(control);
    const QVariant before = m_current.value(control);
    const QVariant after = ValueOf(control);
    m_current.insert(control, after);
    if (before != after)
        m_history.push(new ControlEdit(*this, m_window.View().item.path, control, before, after,
                                       Msg::Text(Msg::EditStep).arg(Caption(control), ItemName())));
    m_window.MarkItemEdited();
}

void EditTracking::SetValue(QWidget* control, const QVariant& value) {
    {
        const QSignalBlocker quiet(control);
        if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setText(value.toString());
        else if (auto* editor = qobject_cast<QTextEdit*>(control))
            editor->setPlainText(value.toString().replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n')));
        else if (auto* list = qobject_cast<QComboBox*>(control))
            list->setCurrentIndex(value.toInt());
        else if (auto* flag = qobject_cast<QCheckBox*>(control))
            flag->setChecked(value.toBool());
    }
    m_current.insert(control, value);
    if (value == m_loaded.value(control))
        m_changed.remove(control);
    else
        m_changed.insert(control);
    m_window.ControlRestored(control);
    m_window.SetEditPending(!m_changed.isEmpty());
}

QString EditTracking::Caption(const QWidget* control) const {
    Ui::TForm_Main& ui = m_window.Form();
    if (control == ui.Edit_item_name)
        return Msg::Text(Msg::NameStep);
    if (control == ui.Editor)
        return Msg::Text(Msg::DescriptionStep);
    for (const ItemForm::Entry& entry : m_form.Entries())
        if (entry.widget == control)
            return QLatin1String(entry.field->caption);
    return {};
}
