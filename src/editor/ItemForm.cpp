/*
 * Carries values between a prototype's bytes and the item view's controls. The constructor pairs
 * each field with its widget once; Show and Stored then walk those pairs, skip fields that are not
 * of the item's type, and choose the conversion by the field's kind.
 */
#include "editor/ItemForm.h"

#include "editor/TForm_Main.h"
#include "items/ItemPrototype.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

ItemForm::ItemForm(TForm_Main& window) {
    for (const ItemField* field : ItemViewFields()) {
        QWidget* widget = window.findChild<QWidget*>(QLatin1String(field->control));
        Q_ASSERT(widget);
        // Show and Stored cast the widgets without a check, relying on the kind matching the class
        // here.
        Q_ASSERT(field->kind == FieldKind::List   ? qobject_cast<QComboBox*>(widget) != nullptr
                 : field->kind == FieldKind::Flag ? qobject_cast<QCheckBox*>(widget) != nullptr
                                                  : qobject_cast<QLineEdit*>(widget) != nullptr);
        m_entries.append({field, widget});
    }
}

void ItemForm::Show(const QByteArray& bytes, const AmmoRows& ammo) const {
    const int type = ItemPrototype{bytes}.TypeCode();
    for (const Entry& entry : m_entries) {
        if (!IsFieldOfType(*entry.field, type))
            continue;
        const QSignalBlocker quiet(entry.widget);
        if (entry.field->kind == FieldKind::Number) {
            static_cast<QLineEdit*>(entry.widget)->setText(BoxText(*entry.field, bytes));
        } else if (entry.field->kind == FieldKind::Flag) {
            static_cast<QCheckBox*>(entry.widget)->setChecked(BoxText(*entry.field, bytes) == QLatin1String("1"));
        } else {
            auto* list = static_cast<QComboBox*>(entry.widget);
            const int row = ListRow(*entry.field, bytes, ammo);
            // Row 5 of a list with five entries becomes -1, as does a negative row.
            list->setCurrentIndex(row >= 0 && row < list->count() ? row : -1);
        }
    }
}

// The array is taken by value, so a throw halfway leaves the caller's bytes as they were.
QByteArray ItemForm::Stored(QByteArray bytes, const std::function<bool(const QWidget*)>& changed,
                            const AmmoRows& ammo) const {
    const int type = ItemPrototype{bytes}.TypeCode();
    for (const Entry& entry : m_entries) {
        // An unchanged control is never read back, so a list showing no selection keeps the value
        // the bytes hold.
        if (!IsFieldOfType(*entry.field, type) || !changed(entry.widget))
            continue;
        if (entry.field->kind == FieldKind::Number)
            StoreBoxText(*entry.field, bytes, static_cast<const QLineEdit*>(entry.widget)->text());
        else if (entry.field->kind == FieldKind::Flag)
            StoreBoxText(*entry.field, bytes,
                         static_cast<const QCheckBox*>(entry.widget)->isChecked() ? QStringLiteral("1")
                                                                                  : QStringLiteral("0"));
        else
            StoreListRow(*entry.field, bytes, static_cast<const QComboBox*>(entry.widget)->currentIndex(), ammo);
    }
    return bytes;
}
