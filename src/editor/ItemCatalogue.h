#pragma once

#include <QtGlobal>

class TForm_Main;

// The catalogue on the left of the main window: every item of items.lst, or the items of one
// prototype size; each listing ends by selecting a row, which loads that item, or shows the
// empty state when there is none.
void RefreshItemList(TForm_Main& window);
void FilterItemList(TForm_Main& window, qint64 size);

// The item view's "nothing to show" state.
void ShowEmptyState(TForm_Main& window);
