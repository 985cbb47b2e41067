#pragma once

#include "items/ItemFields.h"

#include <QByteArray>
#include <QList>

#include <functional>

class QWidget;
class TForm_Main;

// The item view's value controls, found once by name: the number boxes and the value lists
// of the common fields and of every page. Shows a prototype's bytes in them, and puts the
// values of the controls the user changed back into bytes.
class ItemForm {
public:
    explicit ItemForm(TForm_Main& window);

    struct Entry {
        const ItemField* field;
        QWidget* widget; // a QLineEdit for a number box, a QComboBox for a list, a QCheckBox for a flag
    };
    const QList<Entry>& Entries() const { return m_entries; }

    // Sets every control of the item's type from the bytes, each with its signals blocked: a
    // load is no edit. A list's row that the list lacks shows no selection. Throws
    // ConversionError for an attack-mode digit A-F, part of the controls being set by then.
    void Show(const QByteArray& bytes, const AmmoRows& ammo) const;

    // `bytes` with the value of each control of the item's type that `changed` names: the whole
    // form is read before anything is returned, so a box that is no number throws
    // ConversionError and nothing at all is stored.
    QByteArray Stored(QByteArray bytes, const std::function<bool(const QWidget*)>& changed,
                      const AmmoRows& ammo) const;

private:
    QList<Entry> m_entries;
};
