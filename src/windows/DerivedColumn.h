#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class QWidget;
struct ItemField;

// The column of a critter's stats beside each stat the game derives from the SPECIAL: the value
// its rules give, marked where the stored base differs, and the button that stores them all
// (disabled while nothing differs). The page owns the widgets; this keeps what they show.
class DerivedColumn {
public:
    // Whether the rules derive the stat whose base field is `base`.
    static bool IsDerived(const ItemField& base);
    // The label of that stat's row, named after its base box ("LabelDerivedCritterCarryWeight").
    QLabel* AddLabel(const ItemField& base, QWidget* parent);
    QPushButton* AddButton(QWidget* parent);
    bool IsEmpty() const { return m_labels.isEmpty(); }
    void Clear();

    // Shows the rules' values of critter `bytes` with `text` the page's usual colour; null when
    // no prototype is loaded.
    void Show(const QByteArray* bytes, const QColor& text);

private:
    struct Row {
        const ItemField* base;
        QLabel* label;
    };
    QList<Row> m_labels;
    QPointer<QPushButton> m_button;
};
