/*
 * Pairs the page's labels with the derived stats by the address of the base field: AddLabel stores
 * that pointer and Show looks for it among the stats computed from the critter's bytes. A copy of
 * an ItemField would therefore match nothing. Labels and button are added first, then Show can run
 * for each critter.
 */
#include "windows/DerivedColumn.h"

#include "items/DerivedStats.h"
#include "items/ItemFields.h"
#include "platform/Messages.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Apart from the red of a total outside the game's range: this value is not wrong, only unused.
const QColor DifferentColour(176, 88, 0);

} // namespace

bool DerivedColumn::IsDerived(const ItemField& base) {
    return DerivedStatFields().contains(&base);
}

QLabel* DerivedColumn::AddLabel(const ItemField& base, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Swaps the first four characters of the control's name for the new prefix:
    // "EditCritterCarryWeight" becomes "LabelDerivedCritterCarryWeight".
    label->setObjectName(QLatin1String("LabelDerived") + QLatin1String(base.control).mid(4));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels.append({&base, label});
    return label;
}

QPushButton* DerivedColumn::AddButton(QWidget* parent) {
    m_button = new QPushButton(Msg::Text(Msg::KindRecomputeDerived), parent);
    m_button->setObjectName(QStringLiteral("BitBtnRecomputeDerived"));
    m_button->setEnabled(false);
    return m_button;
}

// Forgets the widgets without deleting them. The rows hold plain pointers, so this must come
// before any Show that follows the labels' deletion.
void DerivedColumn::Clear() {
    m_labels.clear();
    m_button = nullptr;
}

void DerivedColumn::Show(const QByteArray* bytes, const QColor& text) {
    // Without bytes the list is empty, so the loop blanks each label and the button ends up
    // disabled.
    const QList<DerivedStat> stats = bytes ? DerivedStatsOf(*bytes) : QList<DerivedStat>();
    bool differs = false;
    for (const Row& row : m_labels) {
        const auto stat =
            std::find_if(stats.begin(), stats.end(), [&](const DerivedStat& s) { return s.base == row.base; });
        const bool different = stat != stats.end() && stat->Differs();
        differs = differs || different;
        row.label->setText(stat != stats.end() ? QString::number(stat->derived) : QString());
        QPalette palette = row.label->palette();
        // Set in both cases, so that a mark left by the critter shown before goes away.
        palette.setColor(QPalette::WindowText, different ? DifferentColour : text);
        row.label->setPalette(palette);
        row.label->setToolTip(different ? Msg::Text(Msg::KindDerivedDiffers).arg(stat->derived).arg(stat->stored)
                                        : QString());
    }
    if (m_button)
        m_button->setEnabled(differs);
}
