/*
 * Walks the built-in table and refills the combo box named by each entry; a missing box asserts in
 * debug builds and is skipped otherwise.
 */
#include "editor/FixedLists.h"

#include "game/BuiltInLists.h"

#include <QComboBox>

void FillBuiltInLists(QWidget& window) {
    for (const BuiltInLists::BuiltInList& list : BuiltInLists::Lists()) {
        auto* box = window.findChild<QComboBox*>(QLatin1String(list.name));
        Q_ASSERT_X(box, "FillBuiltInLists", list.name);
        if (!box)
            continue;
        box->clear();
        box->addItems(list.rows);
    }
}
