#pragma once

#include <QtGlobal>

class TForm_Main;

// The catalogue on the left of the main window: every item of items.lst, or the items of one
// prototype size; each listing ends by selecting a row, which loads that item, or shows the
// empty state when there is none.
void RefreshItemList(TForm_Main& window);
// "All" again after items were written from elsewhere (the item table), with the row that was
// on view selected and loaded again, so that the view shows what was written.
void RefreshItemListKeepingRow(TForm_Main& window);
void FilterItemList(TForm_Main& window, qint64 size);

// The item view's "nothing to show" state.
void ShowEmptyState(TForm_Main& window);
