#pragma once

// Every fixed text the user can see, in one place. Saved as UTF-8. Each is the source text of
// its translations (translations/quillon_*.ts) and what the program shows without one.

#include <QCoreApplication>
#include <QString>

namespace Msg {

// One context for every text, so that a text is translated once wherever it is used.
inline constexpr char Context[] = "Quillon";

// The text in the user's language: the source text when no translation is installed.
inline QString Text(const char* utf8) { return QCoreApplication::translate(Context, utf8); }
// A source text held as a string (a list's row), in the user's language.
inline QString Translated(const QString& source) { return Text(source.toUtf8().constData()); }
// The source text itself, for what the program keeps and writes: no file depends on the language.
inline QString Source(const char* utf8) { return QString::fromUtf8(utf8); }

// %1 is replaced by a path or a value with QString::arg.
inline constexpr const char UnableToWrite[] = QT_TRANSLATE_NOOP("Quillon", "Unable to write to %1");
inline constexpr const char UnableToRead[] = QT_TRANSLATE_NOOP("Quillon", "Unable to read %1");
// %2: the operating system's reason ("No space left on device", "Permission denied" ...).
inline constexpr const char UnableToWriteBecause[] = QT_TRANSLATE_NOOP("Quillon", "Unable to write to %1: %2");
inline constexpr const char LinkReplacedByFile[] = QT_TRANSLATE_NOOP(
    "Quillon", "%1 was a link to %2, outside the game folder. It is saved as a file of its own in the game folder; "
               "%2 is left as it was.");
inline constexpr const char FolderInUse[] = QT_TRANSLATE_NOOP(
    "Quillon", "Another Quillon (process %2) is writing to the game folder %1. Try again when it has finished.");
inline constexpr const char CaseTwins[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "%1 has %2 beside it, a name that differs in letter case alone. Quillon reads and writes %1 and leaves %2 "
    "as it is.");
inline constexpr const char OutputNotWritten[] =
    QT_TRANSLATE_NOOP("Quillon", "quillon: the output could not be written: %1");
// %1: why the module could not be loaded, for each place it was looked for.
inline constexpr const char WindowModuleMissing[] =
    QT_TRANSLATE_NOOP("Quillon", "quillon: the window cannot open, its library is missing or damaged: %1");
inline constexpr const char FileNotFound[] = QT_TRANSLATE_NOOP("Quillon", "File not found");
inline constexpr const char FileNotFoundAt[] = QT_TRANSLATE_NOOP("Quillon", "File not found: %1");
inline constexpr const char InventoryListMissing[] = QT_TRANSLATE_NOOP(
    "Quillon", "WARNING! List file of inventory items pictures not found \\data\\art\\inven\\inven.lst");
inline constexpr const char GroundListMissing[] =
    QT_TRANSLATE_NOOP("Quillon", "WARNING! List file of ground items pictures not found \\data\\art\\items\\items.lst");
inline constexpr const char NotInGameCodePage[] =
    QT_TRANSLATE_NOOP("Quillon", "'%1' holds characters the game's code page cannot store");
inline constexpr const char NotAValidInteger[] = QT_TRANSLATE_NOOP("Quillon", "'%1' is not a valid integer value");
inline constexpr const char NotAWholeNumber[] = QT_TRANSLATE_NOOP("Quillon", "'%1' is not a whole number");
inline constexpr const char ValueOutOfRange[] =
    QT_TRANSLATE_NOOP("Quillon", "'%1' is out of range: the field takes %2 to %3");
inline constexpr const char BitsOutsideField[] = QT_TRANSLATE_NOOP("Quillon", "'%1' sets bits outside this field's %2");
inline constexpr const char ArtLineBeyondFid[] =
    QT_TRANSLATE_NOOP("Quillon", "line %1 of the art list lies beyond the 4096 lines a FID can name");
inline constexpr const char NoSuchListRow[] =
    QT_TRANSLATE_NOOP("Quillon", "'%1' is no row of the list \"%2\" and no number");
inline constexpr const char NoValue[] = QT_TRANSLATE_NOOP("Quillon", "no value");
inline constexpr const char ListLineLeadsElsewhere[] =
    QT_TRANSLATE_NOOP("Quillon", "the items.lst line \"%1\" is no plain file name");
// Import: each problem is reported as "<file>:<row>:<column>: <reason>".
inline constexpr const char NotCsv[] = QT_TRANSLATE_NOOP(
    "Quillon", "%1:%2: not a CSV file: a quotation mark out of place, or a quoted field that is never closed");
inline constexpr const char NoHeaderRow[] = QT_TRANSLATE_NOOP("Quillon", "%1: the file is empty: no header row");
inline constexpr const char WrongCellCount[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 cells where the header names %2 columns");
inline constexpr const char NotJson[] = QT_TRANSLATE_NOOP("Quillon", "%1: not JSON: %2 at byte %3");
inline constexpr const char NotAnArrayOfObjects[] = QT_TRANSLATE_NOOP("Quillon", "%1: not an array of objects");
inline constexpr const char NotAnObject[] = QT_TRANSLATE_NOOP("Quillon", "not an object");
inline constexpr const char NotAJsonObject[] = QT_TRANSLATE_NOOP("Quillon", "%1: not a JSON object");
inline constexpr const char NotUtf8Text[] = QT_TRANSLATE_NOOP("Quillon", "%1:%2: not UTF-8 text");
inline constexpr const char NotUtf8[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "%1:%2: not UTF-8 text: save the file as \"CSV UTF-8\" (a spreadsheet's \"Save as\" offers it) and import it "
    "again");
inline constexpr const char UnknownColumn[] = QT_TRANSLATE_NOOP("Quillon", "unknown column");
inline constexpr const char ColumnGivenTwice[] = QT_TRANSLATE_NOOP("Quillon", "the column is given twice");
inline constexpr const char NoFileCell[] =
    QT_TRANSLATE_NOOP("Quillon", "no \"file\": every row names its item by its items.lst line");
inline constexpr const char UnknownItem[] = QT_TRANSLATE_NOOP("Quillon", "unknown item: items.lst has no line \"%1\"");
inline constexpr const char ItemGivenTwice[] = QT_TRANSLATE_NOOP("Quillon", "\"%1\" is given on row %2 already");
inline constexpr const char ItemGivenInFile[] = QT_TRANSLATE_NOOP("Quillon", "\"%1\" is given in %2 already");
inline constexpr const char ItemNotLoaded[] = QT_TRANSLATE_NOOP("Quillon", "the item is not loaded: %1");
inline constexpr const char NotOfType[] = QT_TRANSLATE_NOOP("Quillon", "\"%1\" is not the item's type: it is %2");
// The bytes no field reads, in a prototype's text copy.
inline constexpr const char NotAnUnreadRun[] =
    QT_TRANSLATE_NOOP("Quillon", "'%1' is no run of bytes: write the offset and the bytes in hex, as 0x0C:00FF");
inline constexpr const char NotAnUnreadByte[] =
    QT_TRANSLATE_NOOP("Quillon", "'%1' reaches byte %2, which a field reads or the prototype does not have");
inline constexpr const char NoSuchField[] = QT_TRANSLATE_NOOP("Quillon", "an item of type %1 has no field %2");
// A long cell quoted in a problem: its start.
inline constexpr const char CutCell[] = QT_TRANSLATE_NOOP("Quillon", "%1…");
// After the problems listed, how many more were found.
inline constexpr const char MoreImportProblems[] = QT_TRANSLATE_NOOP("Quillon", "... and %1 more problem(s)");
// What changed from the game's original.
inline constexpr const char MarkChanged[] = QT_TRANSLATE_NOOP("Quillon", "Changed: differs from the game's original");
inline constexpr const char MarkNew[] = QT_TRANSLATE_NOOP("Quillon", "New: the game has no original of this item");
inline constexpr const char MarkMissing[] =
    QT_TRANSLATE_NOOP("Quillon", "Missing: no layer of the game holds this line's prototype");
inline constexpr const char FieldChangeLine[] = QT_TRANSLATE_NOOP("Quillon", "%1: %2 -> %3");
inline constexpr const char ChangesFromOriginal[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 differs from the game's original in:\n%2");
inline constexpr const char NoChangesFromOriginal[] = QT_TRANSLATE_NOOP("Quillon", "%1 is as the game's original.");
inline constexpr const char RevertQuestion[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "Put back the game's original of %1: its prototype, its name and its description? Your changes to it are lost.");

// The item table.
inline constexpr const char ItemTableCaption[] = QT_TRANSLATE_NOOP("Quillon", "Item table");
inline constexpr const char TableFilterHint[] = QT_TRANSLATE_NOOP("Quillon", "Filter: file name or name");
inline constexpr const char TableSave[] = QT_TRANSLATE_NOOP("Quillon", "Save");
inline constexpr const char TableRevert[] = QT_TRANSLATE_NOOP("Quillon", "Revert");
inline constexpr const char TableImport[] = QT_TRANSLATE_NOOP("Quillon", "Import...");
inline constexpr const char TableExport[] = QT_TRANSLATE_NOOP("Quillon", "Export...");
inline constexpr const char TableClose[] = QT_TRANSLATE_NOOP("Quillon", "Close");
inline constexpr const char TableChangedItems[] = QT_TRANSLATE_NOOP("Quillon", "%1 item(s) changed, not saved yet");
inline constexpr const char TableNotSaved[] =
    QT_TRANSLATE_NOOP("Quillon", "These items could not be written; their changes stay in the table:\n%1");
inline constexpr const char TableImportCaption[] = QT_TRANSLATE_NOOP("Quillon", "Import items");
inline constexpr const char TableExportCaption[] = QT_TRANSLATE_NOOP("Quillon", "Export the items of this tab");
inline constexpr const char TableNotImported[] =
    QT_TRANSLATE_NOOP("Quillon", "Nothing was imported: %1 problem(s).\n%2");
inline constexpr const char TableImported[] =
    QT_TRANSLATE_NOOP("Quillon", "The import changed %1 item(s) in the table; \"Save\" writes them.");
inline constexpr const char TableDropChanges[] =
    QT_TRANSLATE_NOOP("Quillon", "The table holds unsaved changes of %1 item(s). Close it and drop them?");
inline constexpr const char MoreProblems[] = QT_TRANSLATE_NOOP("Quillon", "... and %1 more");
inline constexpr const char TableCopy[] = QT_TRANSLATE_NOOP("Quillon", "Copy");
inline constexpr const char TablePaste[] = QT_TRANSLATE_NOOP("Quillon", "Paste");
// The table's own steps; an edit of one cell is named as the item view names it.
inline constexpr const char PasteStep[] = QT_TRANSLATE_NOOP("Quillon", "Paste of %1 cells");
inline constexpr const char ImportStep[] = QT_TRANSLATE_NOOP("Quillon", "Import of %1");
inline constexpr const char RevertStep[] = QT_TRANSLATE_NOOP("Quillon", "Revert");

// The page of a prototype of another kind (critters, scenery ...).
inline constexpr const char KindName[] = QT_TRANSLATE_NOOP("Quillon", "Name");
inline constexpr const char KindDescription[] = QT_TRANSLATE_NOOP("Quillon", "Desc");
inline constexpr const char KindGeneralTab[] = QT_TRANSLATE_NOOP("Quillon", "General");
inline constexpr const char KindStatsTab[] = QT_TRANSLATE_NOOP("Quillon", "Stats");
inline constexpr const char KindDamageTab[] = QT_TRANSLATE_NOOP("Quillon", "Damage");
inline constexpr const char KindSkillsTab[] = QT_TRANSLATE_NOOP("Quillon", "Skills");
inline constexpr const char KindBase[] = QT_TRANSLATE_NOOP("Quillon", "Base");
inline constexpr const char KindBonus[] = QT_TRANSLATE_NOOP("Quillon", "Bonus");
inline constexpr const char KindTotal[] = QT_TRANSLATE_NOOP("Quillon", "Total");
inline constexpr const char KindDerived[] = QT_TRANSLATE_NOOP("Quillon", "Derived");
inline constexpr const char KindDerivedDiffers[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "The game's rules give %1 from the SPECIAL: a critter made from this prototype gets %1, not the %2 stored");
inline constexpr const char KindRecomputeDerived[] = QT_TRANSLATE_NOOP("Quillon", "Recompute derived stats");
inline constexpr const char RecomputeDerivedStep[] =
    QT_TRANSLATE_NOOP("Quillon", "Recompute of the derived stats of %1");
inline constexpr const char KindFlagsTab[] = QT_TRANSLATE_NOOP("Quillon", "Flags");
inline constexpr const char ItemFlagsPage[] = QT_TRANSLATE_NOOP("Quillon", "Flags and light");
inline constexpr const char LightPercent[] = QT_TRANSLATE_NOOP("Quillon", "%1 %");
inline constexpr const char FindCommand[] = QT_TRANSLATE_NOOP("Quillon", "Find");
inline constexpr const char KindSceneryType[] = QT_TRANSLATE_NOOP("Quillon", "Type: %1");
inline constexpr const char CreatedFileChanged[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 changed since it was written: it is left as it is");
// A PID by its kind and its line of that kind's list, and the prototype file the line names.
inline constexpr const char KindPidLine[] = QT_TRANSLATE_NOOP("Quillon", "%1, line %2");
inline constexpr const char KindPidLineFile[] = QT_TRANSLATE_NOOP("Quillon", "%1, line %2: %3");
inline constexpr const char KindTotalOutside[] =
    QT_TRANSLATE_NOOP("Quillon", "The game keeps this total within %1 to %2");
inline constexpr const char KindValueRefused[] = QT_TRANSLATE_NOOP("Quillon", "%1, %2: %3");
inline constexpr const char KindNotSaved[] =
    QT_TRANSLATE_NOOP("Quillon", "These prototypes could not be written; their changes stay on the page:\n%1");
inline constexpr const char KindNotLoaded[] = QT_TRANSLATE_NOOP("Quillon", "%1 is not loaded: %2");

// The command line.
inline constexpr const char NoCommand[] = QT_TRANSLATE_NOOP("Quillon", "no command");
inline constexpr const char UnknownCommand[] = QT_TRANSLATE_NOOP("Quillon", "unknown command '%1'");
inline constexpr const char UnexpectedArgument[] = QT_TRANSLATE_NOOP("Quillon", "unexpected argument '%1'");
inline constexpr const char UnknownItemType[] = QT_TRANSLATE_NOOP("Quillon", "unknown item type '%1' (one of: %2)");
inline constexpr const char UnknownKind[] = QT_TRANSLATE_NOOP("Quillon", "unknown prototype kind '%1' (one of: %2)");
inline constexpr const char UnknownFormat[] = QT_TRANSLATE_NOOP("Quillon", "unknown format '%1' (csv or json)");
inline constexpr const char UnknownChangesFormat[] = QT_TRANSLATE_NOOP("Quillon", "unknown format '%1' (text or json)");
inline constexpr const char UnknownDelimiter[] = QT_TRANSLATE_NOOP("Quillon", "unknown delimiter '%1' (',' or ';')");
inline constexpr const char NoImportFile[] = QT_TRANSLATE_NOOP("Quillon", "no file to import");
inline constexpr const char NoGameFolderGiven[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "no game folder: give --game DIR, or start Quillon once and choose the folder (--mod DIR alone works on a "
    "mod's folder without the game)");
inline constexpr const char NoSuchGameFolder[] = QT_TRANSLATE_NOOP("Quillon", "the game folder %1 does not exist");
// The reason is the window's own (MissingFallout2Exe).
inline constexpr const char NotAGameFolder[] = QT_TRANSLATE_NOOP("Quillon", "%1 holds no game: %2");
inline constexpr const char ItemTextsInUse[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "Not imported: Quillon has the item texts of %1 open (a window keeps them in its cache). Close "
    "its window first; if none is open, start Quillon and close it once, so that it writes back the texts of the "
    "session that did not end properly.");
inline constexpr const char NothingImported[] = QT_TRANSLATE_NOOP("Quillon", "Nothing was imported: %1 problem(s).");
inline constexpr const char ImportWouldChange[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 item(s) would change; nothing was written (--dry-run).");
inline constexpr const char ImportChanged[] = QT_TRANSLATE_NOOP("Quillon", "%1 item(s) changed.");
inline constexpr const char PrototypeNowhere[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 is neither in the game folder nor in its archives");
inline constexpr const char InvalidFilename[] = QT_TRANSLATE_NOOP("Quillon", "Invalid filename");
inline constexpr const char FileAccessDenied[] = QT_TRANSLATE_NOOP("Quillon", "File access denied");
inline constexpr const char ReadBeyondEndOfFile[] = QT_TRANSLATE_NOOP("Quillon", "Read beyond end of file");
inline constexpr const char DiskFull[] = QT_TRANSLATE_NOOP("Quillon", "Disk full");
inline constexpr const char IoErrorNumber[] = QT_TRANSLATE_NOOP("Quillon", "I/O error %1");

inline constexpr const char AnotherSessionRunning[] =
    QT_TRANSLATE_NOOP("Quillon", "Can not execute, because another session of program is running!");
inline constexpr const char LockFolderNotPrivate[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "Can not execute: %1, the folder of the lock that keeps a second session from starting, is not a private "
    "folder of this user (it is a link or no folder, belongs to another user, or cannot be closed to others)");
inline constexpr const char SelectFallout2Directory[] = QT_TRANSLATE_NOOP("Quillon", "Select Fallout2 directory:");
inline constexpr const char ActionCanceled[] = QT_TRANSLATE_NOOP("Quillon", "Action canceled");
inline constexpr const char MissingFallout2Exe[] = QT_TRANSLATE_NOOP("Quillon", "Brakuje pliku Fallout2.exe");
inline constexpr const char MissingQuillonIni[] = QT_TRANSLATE_NOOP("Quillon", "Brakuje pliku quillon.ini");

inline constexpr const char LoadingQuillon[] = QT_TRANSLATE_NOOP("Quillon", "Loading Quillon ...");
inline constexpr const char CheckingFiles[] = QT_TRANSLATE_NOOP("Quillon", "Checking files...");

inline constexpr const char FrmFileNotFound[] = QT_TRANSLATE_NOOP("Quillon", "FRM file not found");

// Edit > "Undo" / "Redo" and the steps they name: "Undo Weight of Rusty Cleaver".
inline constexpr const char UndoEntry[] = QT_TRANSLATE_NOOP("Quillon", "Undo");
inline constexpr const char RedoEntry[] = QT_TRANSLATE_NOOP("Quillon", "Redo");
inline constexpr const char EditStep[] = QT_TRANSLATE_NOOP("Quillon", "%1 of %2");
inline constexpr const char NameStep[] = QT_TRANSLATE_NOOP("Quillon", "Name");
inline constexpr const char DescriptionStep[] = QT_TRANSLATE_NOOP("Quillon", "Description");
inline constexpr const char SavedStep[] = QT_TRANSLATE_NOOP("Quillon", "saved %1");
inline constexpr const char StepRefused[] = QT_TRANSLATE_NOOP("Quillon", "Not undone or redone: %1");
inline constexpr const char StepItemGone[] = QT_TRANSLATE_NOOP("Quillon", "%1 is no longer listed in the catalogue.");
inline constexpr const char StepEditPending[] =
    QT_TRANSLATE_NOOP("Quillon", "the item has edits not saved yet; save them or take them back first.");
inline constexpr const char DuplicateStep[] = QT_TRANSLATE_NOOP("Quillon", "Duplicate of %1");
// A sheet's pending edits may be on any of its rows.
inline constexpr const char StepEditsPending[] =
    QT_TRANSLATE_NOOP("Quillon", "edits are not saved yet; save them or take them back first.");
inline constexpr const char StepChangedElsewhere[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 was changed by another program since Quillon saved it, and that change is kept.");
inline constexpr const char HistoryForgotten[] = QT_TRANSLATE_NOOP("Quillon", " The steps before it are forgotten.");
inline constexpr const char HistoryClearedChangedElsewhere[] =
    QT_TRANSLATE_NOOP("Quillon", "Undo history cleared: %1 was changed by another program since Quillon saved it.");
inline constexpr const char HistoryClearedReverted[] =
    QT_TRANSLATE_NOOP("Quillon", "Undo history cleared: %1 was put back to the game's original.");
inline constexpr const char HistoryClearedTableSaved[] =
    QT_TRANSLATE_NOOP("Quillon", "Undo history cleared: the item table saved %1 since.");
inline constexpr const char HistoryClearedGameSwitched[] =
    QT_TRANSLATE_NOOP("Quillon", "Undo history cleared: the game is read through another layer now.");

// Rows of the item view's lists that mean "nothing chosen"; the start-up loading writes them too.
inline constexpr const char ScriptNotAssigned[] = QT_TRANSLATE_NOOP("Quillon", "Script not assigned");
inline constexpr const char NoneRow[] = QT_TRANSLATE_NOOP("Quillon", "None");

// DAT archive extraction.
inline constexpr const char CannotUnpackFromMaster[] =
    QT_TRANSLATE_NOOP("Quillon", "Nie mogę wypakowac pliku \"%1\" z master.dat");
inline constexpr const char CannotUnpackFromCritter[] =
    QT_TRANSLATE_NOOP("Quillon", "Nie mogę wypakowac pliku \"%1\" z critter.dat");
inline constexpr const char FileNotCreated[] = QT_TRANSLATE_NOOP("Quillon", "Nie udało się utworzyć pliku");
inline constexpr const char FileRenamed[] = QT_TRANSLATE_NOOP("Quillon", "zmieniono nazwe pliku");
inline constexpr const char DamagedArchive[] = QT_TRANSLATE_NOOP("Quillon", "Damaged archive %1");
inline constexpr const char UnsafeEntryName[] = QT_TRANSLATE_NOOP(
    "Quillon", "Refused to extract \"%1\": its file name is empty or leads outside the destination folder");

inline constexpr const char UnknownError[] = QT_TRANSLATE_NOOP("Quillon", "Unknown error");
inline constexpr const char OutOfMemory[] = QT_TRANSLATE_NOOP("Quillon", "Out of memory");

// The auxiliary windows: the proto.msg editor, the read-me and the About window.
inline constexpr const char EditMsgCaption[] = QT_TRANSLATE_NOOP("Quillon", "proto.msg - %1");
inline constexpr const char ProtoMsgNotExists[] = QT_TRANSLATE_NOOP("Quillon", "proto.msg not exists");
inline constexpr const char ProtoMsgNotLoaded[] = QT_TRANSLATE_NOOP(
    "Quillon", "proto.msg was not loaded into this window, so it is not saved: press Cancel and open the editor again");
inline constexpr const char LineNotInGameCodePage[] =
    QT_TRANSLATE_NOOP("Quillon", "Not saved: line %1 holds \"%2\", which the game's code page cannot store");
// The proto.msg editor warns before saving a line the game could not load.
inline constexpr const char MessageLineBrace[] = QT_TRANSLATE_NOOP("Quillon", "a brace out of place");
inline constexpr const char MessageLineFieldCount[] =
    QT_TRANSLATE_NOOP("Quillon", "not the three fields {number}{sound}{text}");
inline constexpr const char MessageLineFieldTooLong[] =
    QT_TRANSLATE_NOOP("Quillon", "a field of %1 bytes; the game takes at most 1023");
inline constexpr const char MessageLineNotANumber[] = QT_TRANSLATE_NOOP("Quillon", "the number \"%1\" is not a number");
inline constexpr const char MessageLineProblem[] = QT_TRANSLATE_NOOP("Quillon", "Line %1: %2");
inline constexpr const char UnloadableLinesQuestion[] =
    QT_TRANSLATE_NOOP("Quillon", "The game could not load proto.msg as it stands:\n\n%1\n\nSave anyway?");
inline constexpr const char MoreUnloadableLines[] = QT_TRANSLATE_NOOP("Quillon", "... and %1 more lines");
inline constexpr const char ReadmeCaption[] = QT_TRANSLATE_NOOP("Quillon", "Readme.txt - %1");
inline constexpr const char ReadmeFileNotFound[] = QT_TRANSLATE_NOOP("Quillon", "File readme.txt not found");
inline constexpr const char ReadmeNotFound[] = QT_TRANSLATE_NOOP("Quillon", "Readme.txt not found");
inline constexpr const char AboutCaption[] = QT_TRANSLATE_NOOP("Quillon", "About..");
inline constexpr const char AboutAuthor[] = QT_TRANSLATE_NOOP("Quillon", "Quillon team <quillon@example.org>");
inline constexpr const char AboutMailLink[] = QT_TRANSLATE_NOOP("Quillon", "mailto:quillon@example.org");
inline constexpr const char AboutComments[] =
    QT_TRANSLATE_NOOP("Quillon", "An editor of the item prototypes of Fallout 2.");

// Saving an item.
inline constexpr const char NoFileWarning[] = QT_TRANSLATE_NOOP("Quillon", "WARNING! No file: %1");
// The item texts are checked before anything is saved; %1 names the box.
inline constexpr const char ItemNameBox[] = QT_TRANSLATE_NOOP("Quillon", "item name");
inline constexpr const char DescriptionBox[] = QT_TRANSLATE_NOOP("Quillon", "description");
inline constexpr const char TextHoldsBrace[] = QT_TRANSLATE_NOOP(
    "Quillon", "Not saved: the %1 holds \"{\" or \"}\", which the game's message file uses to mark its fields");
inline constexpr const char TextTooLong[] =
    QT_TRANSLATE_NOOP("Quillon", "Not saved: the %1 takes %2 bytes; the game's message file takes at most 1023");
inline constexpr const char TextNotInCodePage[] =
    QT_TRANSLATE_NOOP("Quillon", "Not saved: the %1 holds \"%2\", which the game's code page cannot store");
inline constexpr const char TextHoldsControl[] =
    QT_TRANSLATE_NOOP("Quillon", "Not saved: the %1 holds a line break, a tab or another control character, which "
                                 "would break the game's message file");

// Loading an item: a prototype is read whole, and one that cannot hold its fields is not shown.
// A critter's stat whose base and bonus would add up to what the engine cannot hold.
inline constexpr const char TotalOutOfRange[] =
    QT_TRANSLATE_NOOP("Quillon", "'%1' makes the total %2, outside what the game allows (%3 to %4)");

inline constexpr const char PrototypeTooShort[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 is not loaded: it holds %2 bytes, and %3 of its type needs at least %4");
inline constexpr const char PrototypeTooLong[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 is not loaded: it is far too large to be %2");
// What a prototype of each kind is called in those messages.
inline constexpr const char ItemPrototypeNoun[] = QT_TRANSLATE_NOOP("Quillon", "an item prototype");
inline constexpr const char CritterPrototypeNoun[] = QT_TRANSLATE_NOOP("Quillon", "a critter prototype");
inline constexpr const char SceneryPrototypeNoun[] = QT_TRANSLATE_NOOP("Quillon", "a scenery prototype");
inline constexpr const char WallPrototypeNoun[] = QT_TRANSLATE_NOOP("Quillon", "a wall prototype");
inline constexpr const char TilePrototypeNoun[] = QT_TRANSLATE_NOOP("Quillon", "a tile prototype");
inline constexpr const char MiscPrototypeNoun[] = QT_TRANSLATE_NOOP("Quillon", "a misc prototype");

// Item texts saved by a run of the program that ended without closing its window.
inline constexpr const char ItemTextsRecovered[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "Quillon did not close properly last time. The item names and descriptions saved in that session have now "
    "been written into pro_item.msg.");

// File > New.
inline constexpr const char NewItemNoList[] =
    QT_TRANSLATE_NOOP("Quillon", "No new item created: the prototype list %1 is missing");
inline constexpr const char NewItemBadLastLine[] = QT_TRANSLATE_NOOP(
    "Quillon", "No new item created: the last line of %1, \"%2\", does not begin with an 8-digit item number");
inline constexpr const char NewKindNoList[] =
    QT_TRANSLATE_NOOP("Quillon", "No new prototype created: the prototype list %1 is missing");
inline constexpr const char NewKindLineTooHigh[] = QT_TRANSLATE_NOOP(
    "Quillon", "No new prototype created: a prototype's number ends at 16777215, and its list would give it %1");
inline constexpr const char NewItemNumberTooHigh[] =
    QT_TRANSLATE_NOOP("Quillon", "No new item created: item numbers end at 65535, and the next free one is %1");

// The item view when the selected row's prototype is nowhere.
inline constexpr const char ItemFileNotFound[] = QT_TRANSLATE_NOOP("Quillon", "FILE NOT FOUND");
inline constexpr const char ItemNothingFound[] = QT_TRANSLATE_NOOP("Quillon", "Nothing found");
// The splash picture's line under the title; %1 is the version.
inline constexpr const char SplashSubtitle[] = QT_TRANSLATE_NOOP("Quillon", "Fallout 2 item editor · %1");
// The lock file of a game folder could not be made; the reason that goes with UnableToWriteBecause.
inline constexpr const char LockFileNotMade[] = QT_TRANSLATE_NOOP("Quillon", "the lock file cannot be made");

// The item table's headers beside the field captions, and its file dialogs.
inline constexpr const char FileHeader[] = QT_TRANSLATE_NOOP("Quillon", "File");
inline constexpr const char NameHeader[] = QT_TRANSLATE_NOOP("Quillon", "Name");
inline constexpr const char DescriptionHeader[] = QT_TRANSLATE_NOOP("Quillon", "Desc");
inline constexpr const char SavedValue[] = QT_TRANSLATE_NOOP("Quillon", "Saved: %1");
inline constexpr const char TableAmmoCaliber[] =
    QT_TRANSLATE_NOOP("Quillon", "Ammunition of caliber %1, where the weapon's is %2");
inline constexpr const char ExchangeFileFilter[] =
    QT_TRANSLATE_NOOP("Quillon", "CSV files (*.csv);;JSON files (*.json)");

// The commands' help.
inline constexpr const char DumpFolderHelp[] =
    QT_TRANSLATE_NOOP("Quillon", "The folder to write the prototypes' JSON files into.");
inline constexpr const char BuildFolderHelp[] =
    QT_TRANSLATE_NOOP("Quillon", "The folder of the JSON files that dump wrote.");
inline constexpr const char NoDumpFolder[] = QT_TRANSLATE_NOOP("Quillon", "no folder to dump into");
inline constexpr const char NoBuildFolder[] = QT_TRANSLATE_NOOP("Quillon", "no folder to build from");
inline constexpr const char NoSuchBuildFolder[] = QT_TRANSLATE_NOOP("Quillon", "no folder %1");
inline constexpr const char NoSnapshotFolders[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 holds no folder of prototypes (one of: %2)");
inline constexpr const char SnapshotNameTaken[] =
    QT_TRANSLATE_NOOP("Quillon", "%1: not written: its file %2 is that of %3 already");
inline constexpr const char DumpWritten[] = QT_TRANSLATE_NOOP("Quillon", "%1 file(s) written, %2 unchanged.");
inline constexpr const char NothingBuilt[] = QT_TRANSLATE_NOOP("Quillon", "Nothing was written: %1 problem(s).");
// `check`: what each rule found.
inline constexpr const char CheckStatTotal[] =
    QT_TRANSLATE_NOOP("Quillon", "base %1 and bonus %2 make %3, outside the engine's %4 to %5");
inline constexpr const char CheckNoListRow[] = QT_TRANSLATE_NOOP("Quillon", "%1 is no row of its list (0 to %2)");
inline constexpr const char CheckNoArtType[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 is of art type %2, which the game does not have");
inline constexpr const char CheckNoArtRow[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 names row %2 of art\\%3\\%3.lst, which has %4 rows");
inline constexpr const char CheckArtType[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 is a picture of art\\%2, where this field takes one of art\\%3");
inline constexpr const char CheckScriptType[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 is a script of type %2, where the kind's scripts are of type %3");
inline constexpr const char CheckDestination[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 leads to tile %2, elevation %3, rotation %4: the engine has tiles 0 to 39999, "
                                 "elevations 0 to 2, rotations 0 to 5");
inline constexpr const char CheckNoScript[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 names script %2, and scripts.lst has %3 lines");
inline constexpr const char CheckPowerNotAmmo[] = QT_TRANSLATE_NOOP("Quillon", "%1 names %2, which is no ammunition");
inline constexpr const char CheckAmmoCaliber[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 names %2, ammunition of caliber %3, where the weapon's is %4");
inline constexpr const char CheckTwoChoiceBits[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 sets more than one bit of one choice: the engine takes one of them");
inline constexpr const char CheckNoPrototype[] = QT_TRANSLATE_NOOP("Quillon", "no prototype has the PID %1");
inline constexpr const char CheckDamageRange[] =
    QT_TRANSLATE_NOOP("Quillon", "the minimum damage %1 is above the maximum %2");
inline constexpr const char CheckFreeItem[] = QT_TRANSLATE_NOOP("Quillon", "weight 0 and cost 0");
inline constexpr const char CheckNoMessageFile[] =
    QT_TRANSLATE_NOOP("Quillon", "the game has no such message file: no prototype of the kind has a name");
inline constexpr const char CheckNoSubtype[] = QT_TRANSLATE_NOOP("Quillon", "type %1 is none the game knows");
inline constexpr const char CheckSize[] = QT_TRANSLATE_NOOP("Quillon", "%1 bytes, where a %2 has %3");
inline constexpr const char CheckSizeEither[] = QT_TRANSLATE_NOOP("Quillon", "%1 bytes, where a %2 has %3 or %4");
inline constexpr const char CheckPid[] = QT_TRANSLATE_NOOP("Quillon", "the PID %1 is not that of list line %2 (%3)");
inline constexpr const char CheckNoMessage[] = QT_TRANSLATE_NOOP("Quillon", "no message %1 in %2");
inline constexpr const char CheckUnusedMessage[] = QT_TRANSLATE_NOOP("Quillon", "no prototype names this message");
inline constexpr const char RulesOptionHelp[] = QT_TRANSLATE_NOOP("Quillon", "Lists the rules check applies.");
inline constexpr const char UnknownCheckFormat[] =
    QT_TRANSLATE_NOOP("Quillon", "unknown format '%1' (one of: text, json, github)");
// quillon conflicts: a file several layers hold, each field some layer changed, and the count.
inline constexpr const char ConflictFile[] =
    QT_TRANSLATE_NOOP("Quillon", "%1: %2 (%3; the game loads %4)");
inline constexpr const char ConflictField[] = QT_TRANSLATE_NOOP("Quillon", "  %1: base %2; %3 [%4]");
inline constexpr const char ConflictUnreadableCopy[] =
    QT_TRANSLATE_NOOP("Quillon", "%1: %2 is left out: the game cannot load it (line %3: %4)");
// A batch's list of moves naming a place outside the layer it was written into.
inline constexpr const char BatchOutsideLayer[] =
    QT_TRANSLATE_NOOP("Quillon", "Not moved: %1 lies outside the layer written into");
// A compatibility patch.
inline constexpr const char PatchBelow[] = QT_TRANSLATE_NOOP(
    "Quillon", "Not written: the game would not see the patch, as %1 holds %2 above %3. %4");
inline constexpr const char PatchOrderAdvice[] =
    QT_TRANSLATE_NOOP("Quillon", "Put the line \"%1\" after the line \"%2\" in mods\\mods_order.txt.");
inline constexpr const char PatchLayerAdvice[] =
    QT_TRANSLATE_NOOP("Quillon", "Write into data\\ or into a mod that loads above it.");
inline constexpr const char ClashLoss[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 loses PID %2 (%3): the line names %4");
inline constexpr const char ClashLossNone[] = QT_TRANSLATE_NOOP("Quillon", "no file");
inline constexpr const char ConflictMessage[] = QT_TRANSLATE_NOOP("Quillon", "message %1");
inline constexpr const char ConflictLine[] = QT_TRANSLATE_NOOP("Quillon", "line %1");
inline constexpr const char ConflictNoValue[] = QT_TRANSLATE_NOOP("Quillon", "(none)");
inline constexpr const char MergeWrote[] = QT_TRANSLATE_NOOP("Quillon", "Written: %1");
inline constexpr const char MergeWouldWrite[] = QT_TRANSLATE_NOOP("Quillon", "Would write: %1");
inline constexpr const char MergeWroteCount[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 merged file(s) written into %2.");
inline constexpr const char MergeWouldWriteCount[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 merged file(s) would be written into %2.");
// The conflicts window.
inline constexpr const char ConflictsCaption[] = QT_TRANSLATE_NOOP("Quillon", "Conflicts between layers");
inline constexpr const char WritePatchButton[] = QT_TRANSLATE_NOOP("Quillon", "Write patch");
inline constexpr const char PatchLayerLabel[] = QT_TRANSLATE_NOOP("Quillon", "The patch is written into %1.");
inline constexpr const char PatchTakesThis[] = QT_TRANSLATE_NOOP("Quillon", "The patch takes this value");
inline constexpr const char NoConflicts[] =
    QT_TRANSLATE_NOOP("Quillon", "No file is held by more than one layer.");
inline constexpr const char PatchWritten[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 merged file(s) written into %2.");
inline constexpr const char PatchPutAbove[] = QT_TRANSLATE_NOOP(
    "Quillon", "%1\n\nChange mods\\mods_order.txt so, and write the patch?");
inline constexpr const char ConflictWrongSize[] =
    QT_TRANSLATE_NOOP("Quillon", "%1: %2 is left out: %3 bytes are no prototype of its kind");
inline constexpr const char ConflictTooLarge[] = QT_TRANSLATE_NOOP("Quillon", "more");
// quillon pack and unpack, File > "Pack mod into .dat...".
inline constexpr const char PackCaseTwins[] = QT_TRANSLATE_NOOP(
    "Quillon", "Not packed: these names differ only in letter case, and the game finds one of each: %1");
inline constexpr const char PackNotAscii[] =
    QT_TRANSLATE_NOOP("Quillon", "Not packed: the game's archives hold ASCII names only: %1");
inline constexpr const char PackLinkOutside[] =
    QT_TRANSLATE_NOOP("Quillon", "Not packed: these links lead out of the folder: %1");
inline constexpr const char PackTooLarge[] =
    QT_TRANSLATE_NOOP("Quillon", "Not packed: beyond the archive format's 4 GiB: %1");
inline constexpr const char PackNothing[] = QT_TRANSLATE_NOOP("Quillon", "Not packed: %1 holds no file");
inline constexpr const char PackMoreFiles[] = QT_TRANSLATE_NOOP("Quillon", "and %1 more");
inline constexpr const char PackExists[] = QT_TRANSLATE_NOOP(
    "Quillon", "Not packed: %1 exists already; name it with -o to write over it");
inline constexpr const char PackLevel[] = QT_TRANSLATE_NOOP("Quillon", "--level takes 0 to 9, not '%1'");
inline constexpr const char PackDone[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 file(s), %2 bytes, packed into %3 (%4 bytes).");
inline constexpr const char UnpackOutside[] =
    QT_TRANSLATE_NOOP("Quillon", "Not unpacked: the entry %1 leads outside the folder unpacked into");
inline constexpr const char PackNeedsMod[] =
    QT_TRANSLATE_NOOP("Quillon", "pack needs --mod: the folder mod to pack");
inline constexpr const char UnpackArguments[] =
    QT_TRANSLATE_NOOP("Quillon", "unpack needs the archive and the folder to unpack into");
inline constexpr const char LevelOptionHelp[] =
    QT_TRANSLATE_NOOP("Quillon", "The compression level, 0 (none) to 9 (smallest); 6 without it.");
inline constexpr const char PackChooseMod[] = QT_TRANSLATE_NOOP(
    "Quillon", "Quillon writes into data\\: choose the folder mod to pack in Options > Write into first.");
inline constexpr const char PackReplace[] = QT_TRANSLATE_NOOP("Quillon", "%1 exists already. Replace it?");
inline constexpr const char PackProgress[] = QT_TRANSLATE_NOOP("Quillon", "Packing: %1 of %2 files");
inline constexpr const char PackAddLine[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "mods\\mods_order.txt does not name %1. Add the line below %2's, so that the game reads the archive and "
    "the folder stays above it while you work on it?");
inline constexpr const char LayersFolderAndArchive[] = QT_TRANSLATE_NOOP(
    "Quillon", "%1 and %2 are both in the order: the higher one's files hide the other's.");
inline constexpr const char UnpackDone[] = QT_TRANSLATE_NOOP("Quillon", "%1 file(s) unpacked into %2.");
inline constexpr const char ConflictSummary[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 file(s) held by several layers, %2 with a change the game loses or a clash.");
// quillon changes: the layer of the copy the game loads, and of the original it is compared with.
inline constexpr const char ChangesLayers[] = QT_TRANSLATE_NOOP("Quillon", "%1 over %2");
// An import without --kind whose file's kind cannot be told.
inline constexpr const char ImportMixesKinds[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "%1: the file mixes prototypes of several kinds (%2): import one kind at a time, or name it with --kind");
inline constexpr const char ImportKindUnclear[] =
    QT_TRANSLATE_NOOP("Quillon", "%1: the file's columns and types fit several kinds (%2): name the kind with --kind");
// The status line of the main window: the layer of the load order the prototype on view comes from.
inline constexpr const char LayerOnView[] = QT_TRANSLATE_NOOP("Quillon", "Layer: %1");
inline constexpr const char LayerOnViewAbove[] =
    QT_TRANSLATE_NOOP("Quillon", "Layer: %1, above %2 written into: the game would not see a save");
// The item table's column of the layer each prototype comes from.
inline constexpr const char LayerHeader[] = QT_TRANSLATE_NOOP("Quillon", "Layer");
// The mod chosen to write into (--mod, "Write into").
inline constexpr const char ModIsArchive[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 is an archive, which Quillon does not write into: choose a folder mod, or data");
inline constexpr const char NoSuchMod[] =
    QT_TRANSLATE_NOOP("Quillon", "'%1' is neither a folder mod of mods\\mods_order.txt nor a folder");
// Options > "Write into", and the status line's word of it.
inline constexpr const char WritingInto[] = QT_TRANSLATE_NOOP("Quillon", "Writing into: %1");
inline constexpr const char WriteIntoArchive[] = QT_TRANSLATE_NOOP("Quillon", "%1 (an archive: read only)");
inline constexpr const char WriteIntoOtherFolder[] = QT_TRANSLATE_NOOP("Quillon", "Another folder...");
inline constexpr const char WriteIntoPickFolder[] =
    QT_TRANSLATE_NOOP("Quillon", "Select the mod's folder (laid out like data, or holding data):");
inline constexpr const char WriteIntoDataInstead[] =
    QT_TRANSLATE_NOOP("Quillon", "Write into: %1. Edits are written into data instead.");
// A mod's folder in which a command finds nothing to work on (a folder given wrong).
inline constexpr const char NoModPrototypes[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "%1 holds no prototype of %2 that a list names (proto\\items\\items.lst ...): --mod takes a folder laid out "
    "like data, or one holding data");
inline constexpr const char NoGameNorModFolder[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "%1 is no folder, and no game folder is given (--game, or quillon.ini): give a mod's folder to work on it alone");
inline constexpr const char HiddenWrite[] =
    QT_TRANSLATE_NOOP("Quillon", "Not written: the game would not see it, as %1 holds %2 above %3");
inline constexpr const char HiddenCopyQuestion[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "%1.\n\nThat copy in %3 is the same as the one %4 gives below it: it changes nothing in the game, it only "
    "hides this save. Remove %2 from %3 and save again?");
// Where a layer of the load order comes from, beside the names of the configuration's keys.
inline constexpr const char ModsOrderLine[] = QT_TRANSLATE_NOOP("Quillon", "mods_order.txt line %1");
inline constexpr const char LooseFilesLayer[] = QT_TRANSLATE_NOOP("Quillon", "loose files");
// quillon layers.
inline constexpr const char LayersHeading[] =
    QT_TRANSLATE_NOOP("Quillon", "The game in %1 reads its files from these layers, highest first:");
inline constexpr const char LayersNotInstalled[] = QT_TRANSLATE_NOOP("Quillon", "Named but not installed:");
inline constexpr const char LayersOutside[] =
    QT_TRANSLATE_NOOP("Quillon", "Not read, as it leads outside the game folder:");
inline constexpr const char LayerFolder[] = QT_TRANSLATE_NOOP("Quillon", "folder");
inline constexpr const char LayerArchive[] = QT_TRANSLATE_NOOP("Quillon", "archive");
inline constexpr const char LayerNoPrototypes[] = QT_TRANSLATE_NOOP("Quillon", "no prototypes");
inline constexpr const char LayerDamaged[] = QT_TRANSLATE_NOOP("Quillon", "damaged, passed over");
// An archive whose entries the game's search does not all find (quillon layers, quillon check).
// %3: why, %4: the names of the first few.
inline constexpr const char ArchiveUnfoundEntries[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 of %2 entries the game cannot find: %3 (%4)");
inline constexpr const char ArchiveOutOfOrder[] =
    QT_TRANSLATE_NOOP("Quillon", "the directory is not in the game's order");
inline constexpr const char ArchiveSameName[] =
    QT_TRANSLATE_NOOP("Quillon", "the game finds another entry of the same name, whatever its letter case");
// Unchanged copies: files of a folder layer whose bytes equal the copy the layers below give
// (quillon layers, quillon tidy, Options > "Tidy unchanged copies...").
inline constexpr const char LayerUnchangedCopy[] =
    QT_TRANSLATE_NOOP("Quillon", "1 unchanged copy (changes nothing, hides later versions)");
inline constexpr const char LayerUnchangedCopies[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 unchanged copies (change nothing, hide later versions)");
inline constexpr const char CopyLinkOut[] =
    QT_TRANSLATE_NOOP("Quillon", "%1: left as it is: a link that leads out of %2");
inline constexpr const char CopyCaseTwins[] =
    QT_TRANSLATE_NOOP("Quillon", "%1: left as it is, with %2 beside it: names that differ in letter case alone");
inline constexpr const char CopiesBehindDamaged[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "%1 file(s) left as they are: %2 lies below them and is damaged, so the copy the game would load there cannot "
    "be compared");
// %1: the inner path; %2: the layer whose copy it equals.
inline constexpr const char TidyRemovedCopy[] = QT_TRANSLATE_NOOP("Quillon", "%1: removed (the same as in %2)");
inline constexpr const char TidyWouldRemoveCopy[] =
    QT_TRANSLATE_NOOP("Quillon", "%1: would be removed (the same as in %2)");
// Why a copy stays, after its inner path and ": ".
inline constexpr const char TidyChangedSince[] =
    QT_TRANSLATE_NOOP("Quillon", "not removed: it changed since it was compared with %1");
inline constexpr const char TidyLeadsOut[] = QT_TRANSLATE_NOOP("Quillon", "not removed: it now leads out of %1");
inline constexpr const char UnableToRemove[] = QT_TRANSLATE_NOOP("Quillon", "Unable to remove %1: %2");
inline constexpr const char TidyRemoved[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 unchanged file(s) removed from %2; %3 other file(s) kept.");
inline constexpr const char TidyWouldRemove[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "%1 unchanged file(s) would be removed from %2; %3 other file(s) kept. Nothing was removed (--dry-run).");
inline constexpr const char TidyTextsInUse[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "Not tidied: Quillon has the item texts of %1 open (a window keeps them in its cache). Close its window "
    "first, or use its Options > \"Tidy unchanged copies...\"; if none is open, start Quillon and close it once.");
inline constexpr const char TidyQuestion[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "These %1 file(s) of %2 are the same as the copy the layers below give: they change nothing in the game and "
    "hide every later version of the mods below. Remove them?\n\n%3");
inline constexpr const char TidyMoreFiles[] = QT_TRANSLATE_NOOP("Quillon", "... and %1 more");
inline constexpr const char TidyNothing[] =
    QT_TRANSLATE_NOOP("Quillon", "%1 holds no unchanged copies: nothing to remove.");
// check without the game: the rules it leaves out, and why.
inline constexpr const char CheckSkippedHeading[] = QT_TRANSLATE_NOOP("Quillon", "Not checked, for want of the game:");
inline constexpr const char CheckSkippedList[] = QT_TRANSLATE_NOOP("Quillon", "the mod has no %1");
inline constexpr const char CheckSkippedPid[] =
    QT_TRANSLATE_NOOP("Quillon", "the prototype a PID names may be the game's");
inline constexpr const char CheckSkippedPrototype[] =
    QT_TRANSLATE_NOOP("Quillon", "a list line's prototype may be the game's");
inline constexpr const char CheckSkippedUnused[] =
    QT_TRANSLATE_NOOP("Quillon", "the game's prototypes may name those messages");
inline constexpr const char CheckSummary[] = QT_TRANSLATE_NOOP("Quillon", "%1 error(s), %2 warning(s).");
inline constexpr const char TryHelp[] = QT_TRANSLATE_NOOP("Quillon", "Try 'quillon --help'.");
inline constexpr const char GameOptionHelp[] = QT_TRANSLATE_NOOP("Quillon", "The game folder.");
inline constexpr const char ModOptionHelp[] = QT_TRANSLATE_NOOP(
    "Quillon",
    "The layer to write into: a folder mod of mods\\mods_order.txt, or a folder elsewhere (default: data); with no "
    "game folder, a mod's folder worked on alone.");
inline constexpr const char FormatOptionHelp[] = QT_TRANSLATE_NOOP("Quillon", "csv or json.");
inline constexpr const char TypeOptionHelp[] = QT_TRANSLATE_NOOP("Quillon", "One item type.");
inline constexpr const char KindOptionHelp[] = QT_TRANSLATE_NOOP(
    "Quillon", "The kind of prototype: items (the default), critters, scenery, walls, tiles or misc.");
inline constexpr const char OutputOptionHelp[] = QT_TRANSLATE_NOOP("Quillon", "The file to write.");
inline constexpr const char DelimiterOptionHelp[] =
    QT_TRANSLATE_NOOP("Quillon", "The CSV cell separator: ',' (the default) or ';'.");
inline constexpr const char DryRunOptionHelp[] = QT_TRANSLATE_NOOP("Quillon", "Check and list, write nothing.");
inline constexpr const char ImportFileHelp[] = QT_TRANSLATE_NOOP("Quillon", "The file to import.");

} // namespace Msg
