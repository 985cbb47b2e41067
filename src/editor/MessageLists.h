#pragma once

#include <QByteArray>
#include <QList>

class QComboBox;
namespace Ui {
class TForm_Main;
}

// Replaces the rows of a list by `rows`, decoded from the game's code page, in order.
void FillGameList(QComboBox* list, const QList<QByteArray>& rows);

// Builds the perk, misc and proto caches from their message files and fills the lists that
// show their texts: the three perk lists, the firing frames, the damage types, the materials
// and the two caliber lists; a message file that does not exist leaves its lists as they are.
// Start-up runs it, and so does saving proto.msg in its editor.
void BuildMessageLists(Ui::TForm_Main& form);
