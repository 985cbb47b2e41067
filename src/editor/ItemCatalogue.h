#pragma once

#include <QString>
#include <QtGlobal>

class QLineEdit;
class QTreeWidget;
class TForm_Main;

// The catalogue on the left of the main window: every item of items.lst, or the items of one
// prototype size; each listing ends by selecting a row, which loads that item, or shows the
// empty state when there is none.
void RefreshItemList(TForm_Main& window);
// The start's listing: "All", then the ammo prototypes read-only again, as a second rebuild of
// the ammo table would leave them (the listing applies the attribute policy to every item).
void StartItemList(TForm_Main& window);
// "All" again after items were written from elsewhere (the item table), with the row that was
// on view selected and loaded again, so that the view shows what was written.
void RefreshItemListKeepingRow(TForm_Main& window);
// The catalogue row (of those listed now) whose file name is `fileName`, or -1.
int CatalogueRowOf(const QTreeWidget& list, const QString& fileName, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The search above the catalogue: only the rows whose file name or item name holds `text`
// (any letter case) are shown; an empty text shows them all. The row on view stays on view.
void ShowRowsHolding(QTreeWidget* list, const QString& text);
// Escape in the search box empties it.
void ClearOnEscape(QLineEdit* searchBox);
void FilterItemList(TForm_Main& window, qint64 size);

// The item view's "nothing to show" state.
void ShowEmptyState(TForm_Main& window);
