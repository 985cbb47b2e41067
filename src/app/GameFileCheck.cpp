/*
 * Makes sure the loose game files the program needs exist under GameDirectory. It first creates
 * the data folders, then goes through a fixed table of files and extracts each one that is missing
 * from the game's archives, showing its status on the splash window. A file that no permitted
 * archive holds ends the start with a message. GameDirectory must be set before this runs, since
 * every path is built on it.
 */
#include "app/GameFileCheck.h"

#include "app/AppContext.h"
#include "app/TForm_Splash.h"
#include "gamedata/ProgramState.h"
#include "gamedata/unpack.h"
#include "platform/GamePath.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

// Covers every destination folder that GameFiles names, so each is made before anything is
// extracted into it. A file added there with a new folder needs that folder here as well.
constexpr std::array<const char*, 6> DataFolders = {
    "\\data\\art\\inven\\",         "\\data\\art\\items\\", "\\data\\proto\\items\\",
    "\\data\\text\\english\\game\\", "\\data\\scripts\\",    "\\data\\art\\critters\\"};

struct GameFile {
    const char* looseFile;   // under GameDirectory
    const char* status;      // the splash status while it is extracted
    bool critterArchive;     // from critter.dat alone, else patch000.dat then master.dat
    const char* entry;       // inner path in the archives
    const char* folder;      // destination under GameDirectory
    // Differs from the plain file name where two files share it: the status reads "Unpacking
    // items.lst" for both lists, while the message tells art\items.lst from proto\items.lst.
    const char* messageName; // the name the failure message gives
};

// In this order: critters.lst first, so a missing critter.dat stops before any message file.
constexpr std::array<GameFile, 9> GameFiles = {{
    {"\\data\\art\\critters\\critters.lst", "Unpacking critters.lst", true, "art\\critters\\critters.lst",
     "\\data\\art\\critters\\", "critters.lst"},
    {"\\data\\text\\english\\game\\perk.msg", "Unpacking perk.msg", false, "text\\english\\game\\perk.msg",
     "\\data\\text\\english\\game\\", "perk.msg"},
    {"\\data\\text\\english\\game\\pro_item.msg", "Unpacking pro_item.msg", false,
     "text\\english\\game\\pro_item.msg", "\\data\\text\\english\\game\\", "pro_item.msg"},
    {"\\data\\text\\english\\game\\pro_misc.msg", "Unpacking pro_misc.msg", false,
     "text\\english\\game\\pro_misc.msg", "\\data\\text\\english\\game\\", "pro_misc.msg"},
    {"\\data\\text\\english\\game\\proto.msg", "Unpacking proto.msg", false, "text\\english\\game\\proto.msg",
     "\\data\\text\\english\\game\\", "proto.msg"},
    {"\\data\\scripts\\scripts.lst", "Unpacking scripts.lst", false, "scripts\\scripts.lst", "\\data\\scripts\\",
     "scripts.lst"},
    {"\\data\\art\\inven\\inven.lst", "Unpacking inven.lst", false, "art\\inven\\inven.lst", "\\data\\art\\inven\\",
     "inven.lst"},
    {"\\data\\art\\items\\items.lst", "Unpacking items.lst", false, "art\\items\\items.lst", "\\data\\art\\items\\",
     "art\\items.lst"},
    {"\\data\\proto\\items\\items.lst", "Unpacking items.lst", false, "proto\\items\\items.lst",
     "\\data\\proto\\items\\", "proto\\items.lst"},
}};

// Extracts the entry when `archive` holds it; false when it does not (or does not exist).
bool ExtractFrom(const char* archive, const GameFile& file, MessageSink& messages) {
    const QString archivePath = GameDirectory + QLatin1String(archive);
    const QString entry = QLatin1String(file.entry);
    // The lookup leaves the record it found in the global FoundEntry, which is therefore only read
    // after a hit. The result of this function says whether the archive holds the entry, which
    // lets the caller go on to the next archive.
    if (!FindDatEntry(archivePath, entry))
        return false;
    // A copy, so the sizes, offset and type passed on stay those of this lookup whatever later
    // happens to the global.
    const TDanePliku found = FoundEntry;
    ExtractDatEntry(archivePath, entry, QString::number(found.UnpackedSize), QString::number(found.PackedSize),
                    QString::number(found.Offset), found.EntryType, GameDirectory + QLatin1String(file.folder),
                    messages);
    return true;
}

} // namespace

void ExtractMissingGameFiles(AppContext& context) {
    UiServices& ui = context.Ui();
    for (const char* folder : DataFolders) {
        const QString path = GamePath(GameDirectory, QLatin1String(folder));
        if (!QFileInfo(path).isDir())
            QDir().mkpath(path); // a failure shows up when something is written there
    }
    for (const GameFile& file : GameFiles) {
        // A loose file already there is left as it is, edited or not; with all nine present no
        // archive is searched.
        if (QFileInfo::exists(GamePath(GameDirectory, QLatin1String(file.looseFile))))
            continue;
        SetSplashStatus(QLatin1String(file.status));
        // The order of the two calls in the else branch matters: a pro_item.msg held by both
        // archives comes from patch000.dat, and master.dat is not searched, because the && stops
        // at the first success.
        if (file.critterArchive) {
            if (!ExtractFrom("\\critter.dat", file, ui))
                ShowAndEndProcess(ui, Msg::Text(Msg::CannotUnpackFromCritter).arg(QLatin1String(file.messageName)));
        } else if (!ExtractFrom("\\patch000.dat", file, ui) && !ExtractFrom("\\master.dat", file, ui)) {
            // Reached only when both archives lack the entry, though the message is the one for
            // master.dat, the last one tried.
            ShowAndEndProcess(ui, Msg::Text(Msg::CannotUnpackFromMaster).arg(QLatin1String(file.messageName)));
        }
    }
}
