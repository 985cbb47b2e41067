#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QComboBox;
class TForm_Main;

// The list whose row chooses preview `which` (1 inventory, 2 ground, 3 male worn, 4 female
// worn); nullptr for any other value.
QComboBox* PictureList(TForm_Main& window, int which);

// The bytes of the game's picture `folder` + `fileName` ("art\\critters\\"), as the game loads
// it, read in memory through the load order: nothing is copied into the loose files. Nothing
// for a name that is no plain file name ("..\\..\\x" would lead outside the picture folder) or
// one without letters. Throws FatalError when no layer holds it (named after critter.dat for
// `critterArchive`), IoError on a file or archive that cannot be read.
std::optional<QByteArray> GamePicture(TForm_Main& window, const QString& folder, const QString& fileName,
                                      bool critterArchive);

// Draws preview `which` (1 inventory, 2 ground, 3 male worn, 4 female worn) from the row its
// picture list shows. A picture no layer holds is reported and drawn as the not-found preview;
// the program goes on. Any other value draws nothing.
void DrawItemPicture(TForm_Main& window, int which);
