#pragma once

#include <QString>

class QComboBox;
class TForm_Main;

// The list whose row chooses preview `which` (1 inventory, 2 ground, 3 male worn, 4 female
// worn); nullptr for any other value.
QComboBox* PictureList(TForm_Main& window, int which);

// The native path of the game's picture `folder` + `fileName` under data\ ("art\\critters\\"),
// taken out of the game's load order first when it is not loose (a failure named after
// critter.dat for `critterArchive`). Empty for a name that is no plain file name ("..\\..\\x"
// would lead outside the picture folder): nothing is extracted, read or changed for it. Throws
// FatalError when no layer holds it.
QString GamePicturePath(TForm_Main& window, const QString& folder, const QString& fileName, bool critterArchive);

// Draws preview `which` (1 inventory, 2 ground, 3 male worn, 4 female worn) from the row its
// picture list shows, taking a missing picture out of the archives first. A picture no archive
// holds is reported and drawn as the not-found preview; the program goes on. Any other value
// draws nothing.
void DrawItemPicture(TForm_Main& window, int which);
