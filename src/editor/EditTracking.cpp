#include "editor/EditTracking.h"

#include "editor/ItemForm.h"
#include "editor/TForm_Main.h"
#include "session/ProgramState.h"
#include "ui_Form_Main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

EditTracking::EditTracking(TForm_Main& window, const ItemForm& form) : QObject(&window), m_window(window) {
    Ui::TForm_Main& ui = window.Form();
    // Content changes, not key presses: a paste or a drop with the mouse is an edit, an arrow
    // key is none.
    connect(ui.Edit_item_name, &QLineEdit::textChanged, this, [this, box = ui.Edit_item_name] { UserChanged(box); });
    connect(ui.Editor, &QTextEdit::textChanged, this, [this, box = ui.Editor] { UserChanged(box); });
    for (const ItemForm::Entry& entry : form.Entries()) {
        QWidget* widget = entry.widget;
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            connect(box, &QLineEdit::textChanged, this, [this, widget] { UserChanged(widget); });
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            // activated, not currentIndexChanged: a user's choice (mouse, keys, wheel), never a load's.
            connect(list, &QComboBox::activated, this, [this, widget] { UserChanged(widget); });
    }
}

void EditTracking::UserChanged(const QWidget* control) {
    if (!m_window.View().item.IsOnView())
        return;
    m_changed.insert(control);
    m_window.MarkItemEdited();
}
