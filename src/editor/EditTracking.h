#pragma once

#include <QObject>

class TForm_Main;

// Watches the controls of the item view for the user's edits and puts the window into the
// pending-edit state at the first one:
// - a character typed into the name, the description or one of the number boxes, or any
//   other change the user makes to a box's text (Delete, cutting, pasting);
// - any key at all going down in the name and the description;
// - a row chosen by the user in one of the value lists.
// Only the user's events count: the loader sets the controls with their signals blocked, and
// neither key events nor QLineEdit::textEdited nor QComboBox::activated come from a program's
// change. The picture lists mark the edit themselves (their handler also redraws), and the
// handedness boxes write at once and never mark.
class EditTracking : public QObject {
    Q_OBJECT
public:
    explicit EditTracking(TForm_Main& window);

    // A new item is on view: no list has been chosen since.
    void ItemLoaded() { m_defaultAmmoChosen = false; }
    // The user chose a row of "Def. ammo" since the item was loaded. A weapon whose stored
    // ammunition the table lacks shows the previous weapon's row; saving that row unchosen
    // would replace the stored number.
    bool DefaultAmmoChosen() const { return m_defaultAmmoChosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm_Main& m_window;
    QObject* m_name = nullptr;
    QObject* m_description = nullptr;
    bool m_defaultAmmoChosen = false;
};
