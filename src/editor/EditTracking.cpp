#include "editor/EditTracking.h"

#include "editor/ItemForm.h"
#include "editor/ItemSaver.h"
#include "editor/TForm_Main.h"
#include "platform/Errors.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"
#include "windows/UndoKeys.h"

#include <QComboBox>
#include <QFile>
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
    return {};
}

// One control's edits in a row: undone, its value before them; redone, after. Once saved, the
// step names itself so and holds the item it was saved into.
class ControlEdit : public QUndoCommand {
public:
    ControlEdit(EditTracking& edits, QWidget* control, QVariant before, QVariant after, const QString& text)
        : QUndoCommand(text), m_edits(edits), m_control(control), m_before(std::move(before)), m_after(std::move(after)) {}

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* edit = static_cast<const ControlEdit*>(other);
        if (edit->m_control != m_control || !m_savedInto.isEmpty())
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

    const QString& SavedInto() const { return m_savedInto; }
    void Saved(const QString& path) {
        if (!m_savedInto.isEmpty())
            return;
        m_savedInto = path;
        setText(Msg::Text(Msg::SavedStep).arg(text()));
    }

private:
    EditTracking& m_edits;
    QWidget* m_control;
    QVariant m_before;
    QVariant m_after;
    bool m_done = false;
    QString m_savedInto; // the item's path once saved
};

ControlEdit* StepAt(QUndoStack& history, int index) {
    return index >= 0 && index < history.count() ? static_cast<ControlEdit*>(const_cast<QUndoCommand*>(history.command(index)))
                                                 : nullptr;
}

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
    m_history.clear();
}

void EditTracking::ItemSaved() {
    m_changed.clear();
    for (const QWidget* control : m_controls)
        m_loaded.insert(control, ValueOf(control));
    m_current = m_loaded;
    for (int i = 0; i < m_history.index(); ++i)
        StepAt(m_history, i)->Saved(m_window.View().item.path);
    emit StepsRenamed();
}

void EditTracking::Undo() {
    const ControlEdit* step = StepAt(m_history, m_history.index() - 1);
    if (step && !step->SavedInto().isEmpty())
        TakeSavedStep(m_history.index() - 1, &QUndoStack::undo, &QUndoStack::redo);
    else
        m_history.undo();
}

void EditTracking::Redo() {
    const ControlEdit* step = StepAt(m_history, m_history.index());
    if (step && !step->SavedInto().isEmpty())
        TakeSavedStep(m_history.index(), &QUndoStack::redo, &QUndoStack::undo);
    else
        m_history.redo();
}

void EditTracking::TakeSavedStep(int index, void (QUndoStack::*move)(), void (QUndoStack::*back)()) {
    const ItemOnView& item = m_window.View().item;
    const QString path = StepAt(m_history, index)->SavedInto();
    // Only over the prototype as Quillon saved it: another program's change since is kept.
    const auto onDisk = [&path] {
        QFile file(NativePath(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString reason = item.path != path       ? Msg::Text(Msg::StepItemGone)
                           : !m_changed.isEmpty() ? Msg::Text(Msg::StepEditPending)
                           : onDisk() != item.item.bytes
                               ? Msg::Text(Msg::StepChangedElsewhere).arg(QFileInfo(NativePath(path)).fileName())
                               : QString();
    if (!reason.isEmpty()) {
        QString text = Msg::Text(Msg::StepRefused).arg(reason);
        // An item gone or changed elsewhere can take none of its steps any more.
        if (m_changed.isEmpty()) {
            m_history.clear();
            text += Msg::Text(Msg::HistoryForgotten);
        }
        throw IoError(text);
    }
    (m_history.*move)();
    try {
        SaveItemOnView(m_window);
    } catch (...) {
        (m_history.*back)(); // the control as the file still holds it
        m_changed.clear();
        m_window.SetEditPending(false);
        throw;
    }
}

void EditTracking::Forget() {
    m_changed.clear();
    m_history.clear();
}

void EditTracking::UserChanged(QWidget* control) {
    if (!m_window.View().item.IsOnView())
        return;
    m_changed.insert(control);
    const QVariant before = m_current.value(control);
    const QVariant after = ValueOf(control);
    m_current.insert(control, after);
    if (before != after) {
        // Named by the item's name as loaded, or its file when it has none.
        QString item = m_loaded.value(m_window.Form().Edit_item_name).toString().trimmed();
        if (item.isEmpty())
            item = QFileInfo(NativePath(m_window.View().item.path)).fileName();
        m_history.push(
            new ControlEdit(*this, control, before, after, Msg::Text(Msg::EditStep).arg(Caption(control), item)));
    }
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
