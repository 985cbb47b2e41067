#pragma once

namespace Ui {
class TForm_Main;
}

// The item view's controls beyond the form's own, made from the field table: the misc and key
// pages' fields, a container's open flags on its page, and a page "Flags and light" beside every
// type's page with the item's light, size, sound and flag words. Each control is named by its
// field's `control`, so the form shows and stores it as it does the others.
void BuildItemFieldPages(Ui::TForm_Main& ui);

// The light intensity beside its box as the share of full light (65536) it is: after a load,
// which sets the box quietly, and as it is typed.
void ShowLightPercent(Ui::TForm_Main& ui);

// The index of the "Flags and light" page in the item view's page control: shown beside the
// type's page.
inline constexpr int ItemFlagsPageIndex = 7;
