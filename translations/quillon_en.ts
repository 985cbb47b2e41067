<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Quillon</name>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was a link to %2, outside the game folder. It is saved as a file of its own in the game folder; %2 is left as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another Quillon (process %2) is writing to the game folder %1. Try again when it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has %2 beside it, a name that differs in letter case alone. Quillon reads and writes %1 and leaves %2 as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quillon: the output could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quillon: the window cannot open, its library is missing or damaged: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING! List file of inventory items pictures not found \data\art\inven\inven.lst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING! List file of ground items pictures not found \data\art\items\items.lst</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds characters the game&apos;s code page cannot store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is out of range: the field takes %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; sets bits outside this field&apos;s %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 of the art list lies beyond the 4096 lines a FID can name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no row of the list &quot;%2&quot; and no number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the items.lst line &quot;%1&quot; is no plain file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:%2: not a CSV file: a quotation mark out of place, or a quoted field that is never closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file is empty: no header row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cells where the header names %2 columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not JSON: %2 at byte %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not an array of objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:%2: not UTF-8 text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:%2: not UTF-8 text: save the file as &quot;CSV UTF-8&quot; (a spreadsheet&apos;s &quot;Save as&quot; offers it) and import it again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the column is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no &quot;file&quot;: every row names its item by its items.lst line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown item: items.lst has no line &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given on row %2 already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given in %2 already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item is not loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the item&apos;s type: it is %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no run of bytes: write the offset and the bytes in hex, as 0x0C:00FF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; reaches byte %2, which a field reads or the prototype does not have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an item of type %1 has no field %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more problem(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed: differs from the game&apos;s original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New: the game has no original of this item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing: no layer of the game holds this line&apos;s prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 -&gt; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 differs from the game&apos;s original in:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is as the game&apos;s original.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back the game&apos;s original of %1: its prototype, its name and its description? Your changes to it are lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: file name or name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 item(s) changed, not saved yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These items could not be written; their changes stay in the table:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the items of this tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was imported: %1 problem(s).
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import changed %1 item(s) in the table; &quot;Save&quot; writes them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table holds unsaved changes of %1 item(s). Close it and drop them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste of %1 cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skills</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Derived</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game&apos;s rules give %1 from the SPECIAL: a critter made from this prototype gets %1, not the %2 stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recompute derived stats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recompute of the derived stats of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flags and light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game keeps this total within %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These prototypes could not be written; their changes stay on the page:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not loaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown item type &apos;%1&apos; (one of: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown prototype kind &apos;%1&apos; (one of: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (csv or json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (text or json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown delimiter &apos;%1&apos; (&apos;,&apos; or &apos;;&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no game folder: give --game DIR, or start Quillon once and choose the folder (--mod DIR alone works on a mod&apos;s folder without the game)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the game folder %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no game: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not imported: Quillon has the item texts of %1 open (a window keeps them in its cache). Close its window first; if none is open, start Quillon and close it once, so that it writes back the texts of the session that did not end properly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was imported: %1 problem(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 item(s) would change; nothing was written (--dry-run).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 item(s) changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is neither in the game folder nor in its archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not execute, because another session of program is running!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not execute: %1, the folder of the lock that keeps a second session from starting, is not a private folder of this user (it is a link or no folder, belongs to another user, or cannot be closed to others)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Fallout2 directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brakuje pliku Fallout2.exe</source>
        <translation>Missing file Fallout2.exe</translation>
    </message>
    <message>
        <source>Brakuje pliku quillon.ini</source>
        <translation>Missing file quillon.ini</translation>
    </message>
    <message>
        <source>Loading Quillon ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FRM file not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not undone or redone: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no longer listed in the catalogue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the item has edits not saved yet; save them or take them back first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>edits are not saved yet; save them or take them back first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program since Quillon saved it, and that change is kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The steps before it are forgotten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo history cleared: %1 was changed by another program since Quillon saved it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo history cleared: %1 was put back to the game&apos;s original.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo history cleared: the item table saved %1 since.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo history cleared: the game is read through another layer now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script not assigned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nie mogę wypakowac pliku &quot;%1&quot; z master.dat</source>
        <translation>Cannot extract the file &quot;%1&quot; from master.dat</translation>
    </message>
    <message>
        <source>Nie mogę wypakowac pliku &quot;%1&quot; z critter.dat</source>
        <translation>Cannot extract the file &quot;%1&quot; from critter.dat</translation>
    </message>
    <message>
        <source>Nie udało się utworzyć pliku</source>
        <translation>The file could not be created</translation>
    </message>
    <message>
        <source>zmieniono nazwe pliku</source>
        <translation>file renamed</translation>
    </message>
    <message>
        <source>Damaged archive %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused to extract &quot;%1&quot;: its file name is empty or leads outside the destination folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>proto.msg - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>proto.msg not exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>proto.msg was not loaded into this window, so it is not saved: press Cancel and open the editor again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: line %1 holds &quot;%2&quot;, which the game&apos;s code page cannot store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a brace out of place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not the three fields {number}{sound}{text}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a field of %1 bytes; the game takes at most 1023</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the number &quot;%1&quot; is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game could not load proto.msg as it stands:

%1

Save anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Readme.txt - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File readme.txt not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Readme.txt not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillon team &lt;quillon@example.org&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mailto:quillon@example.org</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An editor of the item prototypes of Fallout 2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING! No file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>item name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: the %1 holds &quot;{&quot; or &quot;}&quot;, which the game&apos;s message file uses to mark its fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: the %1 takes %2 bytes; the game&apos;s message file takes at most 1023</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: the %1 holds &quot;%2&quot;, which the game&apos;s code page cannot store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: the %1 holds a line break, a tab or another control character, which would break the game&apos;s message file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; makes the total %2, outside what the game allows (%3 to %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not loaded: it holds %2 bytes, and %3 of its type needs at least %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not loaded: it is far too large to be %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an item prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a critter prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a scenery prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a wall prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a tile prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a misc prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillon did not close properly last time. The item names and descriptions saved in that session have now been written into pro_item.msg.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new item created: the prototype list %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new item created: the last line of %1, &quot;%2&quot;, does not begin with an 8-digit item number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new prototype created: the prototype list %1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new prototype created: a prototype&apos;s number ends at 16777215, and its list would give it %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new item created: item numbers end at 65535, and the next free one is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILE NOT FOUND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fallout 2 item editor · %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the lock file cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ammunition of caliber %1, where the weapon&apos;s is %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;JSON files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder to write the prototypes&apos; JSON files into.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of the JSON files that dump wrote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder to dump into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder to build from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no folder of prototypes (one of: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not written: its file %2 is that of %3 already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s) written, %2 unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was written: %1 problem(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>base %1 and bonus %2 make %3, outside the engine&apos;s %4 to %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no row of its list (0 to %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is of art type %2, which the game does not have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names row %2 of art\%3\%3.lst, which has %4 rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a picture of art\%2, where this field takes one of art\%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a script of type %2, where the kind&apos;s scripts are of type %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 leads to tile %2, elevation %3, rotation %4: the engine has tiles 0 to 39999, elevations 0 to 2, rotations 0 to 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names script %2, and scripts.lst has %3 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names %2, which is no ammunition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names %2, ammunition of caliber %3, where the weapon&apos;s is %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sets more than one bit of one choice: the engine takes one of them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no prototype has the PID %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the minimum damage %1 is above the maximum %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weight 0 and cost 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the game has no such message file: no prototype of the kind has a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>type %1 is none the game knows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes, where a %2 has %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes, where a %2 has %3 or %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the PID %1 is not that of list line %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no message %1 in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no prototype names this message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the rules check applies.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos; (one of: text, json, github)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 over %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file mixes prototypes of several kinds (%2): import one kind at a time, or name it with --kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the file&apos;s columns and types fit several kinds (%2): name the kind with --kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer: %1, above %2 written into: the game would not see a save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is an archive, which Quillon does not write into: choose a folder mod, or data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither a folder mod of mods\mods_order.txt nor a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing into: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (an archive: read only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the mod&apos;s folder (laid out like data, or holding data):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write into: %1. Edits are written into data instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no prototype of %2 that a list names (proto\items\items.lst ...): --mod takes a folder laid out like data, or one holding data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no folder, and no game folder is given (--game, or quillon.ini): give a mod&apos;s folder to work on it alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not written: the game would not see it, as %1 holds %2 above %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.

That copy in %3 is the same as the one %4 gives below it: it changes nothing in the game, it only hides this save. Remove %2 from %3 and save again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mods_order.txt line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loose files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game in %1 reads its files from these layers, highest first:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Named but not installed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not read, as it leads outside the game folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no prototypes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>damaged, passed over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 unchanged copy (changes nothing, hides later versions)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 unchanged copies (change nothing, hide later versions)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: left as it is: a link that leads out of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: left as it is, with %2 beside it: names that differ in letter case alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s) left as they are: %2 lies below them and is damaged, so the copy the game would load there cannot be compared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: removed (the same as in %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: would be removed (the same as in %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not removed: it changed since it was compared with %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not removed: it now leads out of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to remove %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 unchanged file(s) removed from %2; %3 other file(s) kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 unchanged file(s) would be removed from %2; %3 other file(s) kept. Nothing was removed (--dry-run).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not tidied: Quillon has the item texts of %1 open (a window keeps them in its cache). Close its window first, or use its Options &gt; &quot;Tidy unchanged copies...&quot;; if none is open, start Quillon and close it once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These %1 file(s) of %2 are the same as the copy the layers below give: they change nothing in the game and hide every later version of the mods below. Remove them?

%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no unchanged copies: nothing to remove.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not checked, for want of the game:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the mod has no %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the prototype a PID names may be the game&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a list line&apos;s prototype may be the game&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the game&apos;s prototypes may name those messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 error(s), %2 warning(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;quillon --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layer to write into: a folder mod of mods\mods_order.txt, or a folder elsewhere (default: data); with no game folder, a mod&apos;s folder worked on alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>csv or json.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One item type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kind of prototype: items (the default), critters, scenery, walls, tiles or misc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file to write.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CSV cell separator: &apos;,&apos; (the default) or &apos;;&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check and list, write nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 0   none  broń robota do walki wręcz</source>
        <translation> 0   none  robot&apos;s melee weapon</translation>
    </message>
    <message>
        <source>33   !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>34   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>35   #   pistolet pulsacyjny</source>
        <translation>35   #   pulse pistol</translation>
    </message>
    <message>
        <source>36   $   nóż bossa końcowego</source>
        <translation>36   $   final boss&apos;s knife</translation>
    </message>
    <message>
        <source>37   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>38   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>39   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>40   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>41   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>42   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>43   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>44   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>45   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>46   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>47   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48   0   Rozpruwacz, szpon</source>
        <translation>48   0   Ripper, claw</translation>
    </message>
    <message>
        <source>49   1   kastet, kolczasty kastet, rękawica, rękawica wspomagana, rękawica bokserska</source>
        <translation>49   1   brass knuckles, spiked knuckles, power fist, mega power fist, boxing gloves</translation>
    </message>
    <message>
        <source>50   2   kamień, kolec rośliny, ruda uranu, samorodek</source>
        <translation>50   2   rock, plant spike, uranium ore, gold nugget</translation>
    </message>
    <message>
        <source>51   3   &quot;Mały Jesus&quot;, nóż, nóż bojowy, shiv, wakizashi, sprężynowiec</source>
        <translation>51   3   &quot;Little Jesus&quot;, knife, combat knife, shiv, wakizashi, switchblade</translation>
    </message>
    <message>
        <source>52   4   flara, nóż do rzucania</source>
        <translation>52   4   flare, throwing knife</translation>
    </message>
    <message>
        <source>53   5   klucz, łom</source>
        <translation>53   5   wrench, crowbar</translation>
    </message>
    <message>
        <source>54   6   kij baseballowy, pałka</source>
        <translation>54   6   baseball bat, club</translation>
    </message>
    <message>
        <source>55   7   młot, młot wspomagany</source>
        <translation>55   7   sledgehammer, super sledge</translation>
    </message>
    <message>
        <source>56   8   włócznia, zaostrzona włócznia, zaostrzony pal</source>
        <translation>56   8   spear, sharpened spear, sharpened pole</translation>
    </message>
    <message>
        <source>57   9   pastuch elektryczny</source>
        <translation>57   9   cattle prod</translation>
    </message>
    <message>
        <source>58   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>59   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>61   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>62   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>63   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64   @   karabin plazmowy bossa końcowego</source>
        <translation>64   @   final boss&apos;s plasma rifle</translation>
    </message>
    <message>
        <source>65   A   pistolet 10 mm</source>
        <translation>65   A   10mm pistol</translation>
    </message>
    <message>
        <source>66   B   Desert Eagle, Mauser 9mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>67   C   fazer, pistolet laserowy, scorcher</source>
        <translation>67   C   phazer, laser pistol, scorcher</translation>
    </message>
    <message>
        <source>68   D   pistolet maszynowy 10 mm, pistolet maszynowy M3A1</source>
        <translation>68   D   10mm SMG, M3A1 SMG</translation>
    </message>
    <message>
        <source>69   E   pistolet 14 mm, pistolet .223, rewolwer .44</source>
        <translation>69   E   14mm pistol, .223 pistol, .44 revolver</translation>
    </message>
    <message>
        <source>70   F   pistolet plazmowy</source>
        <translation>70   F   plasma pistol</translation>
    </message>
    <message>
        <source>71   G   karabin myśliwski .223, sniper rifle, muszkiet</source>
        <translation>71   G   .223 hunting rifle, sniper rifle, musket</translation>
    </message>
    <message>
        <source>72   H   FN FAL, HK G11, HK P90c, assault rifle, Thompson, XL70E3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>73   I   miotacz ognia, ognisty oddech</source>
        <translation>73   I   flamer, fire breath</translation>
    </message>
    <message>
        <source>74   J   karabin laserowy</source>
        <translation>74   J   laser rifle</translation>
    </message>
    <message>
        <source>75   K   karabin plazmowy, działko plazmowe</source>
        <translation>75   K   plasma rifle, plasma cannon</translation>
    </message>
    <message>
        <source>76   L   Bozar, minigany, lekka broń wpsarcia, podwójne działka obrotowe</source>
        <translation>76   L   Bozar, miniguns, light support weapon, twin rotary cannons</translation>
    </message>
    <message>
        <source>77   M   laser Gatlinga</source>
        <translation>77   M   Gatling laser</translation>
    </message>
    <message>
        <source>78   N   bazooka, wyrzutnie dla robotów</source>
        <translation>78   N   bazooka, robots&apos; rocket launchers</translation>
    </message>
    <message>
        <source>79   O   granat odłamkowy, koktajl Mołotowa</source>
        <translation>79   O   frag grenade, Molotov cocktail</translation>
    </message>
    <message>
        <source>80   P   granat plazmowy, GRAAL</source>
        <translation>80   P   plasma grenade, GRAIL</translation>
    </message>
    <message>
        <source>81   Q   granat EMP</source>
        <translation>81   Q   EMP grenade</translation>
    </message>
    <message>
        <source>82   R   H&amp;K CAWS, M60, obrzyn,Panzor, strzelba, strzelba bojowa</source>
        <translation>82   R   H&amp;K CAWS, M60, sawed-off shotgun, Panzor, shotgun, combat shotgun</translation>
    </message>
    <message>
        <source>83   S   blaster Obcych</source>
        <translation>83   S   alien blaster</translation>
    </message>
    <message>
        <source>84   T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>85   U   wiatrówka</source>
        <translation>85   U   BB gun</translation>
    </message>
    <message>
        <source>86   V   samopał</source>
        <translation>86   V   zip gun</translation>
    </message>
    <message>
        <source>87   W   karabin Gaussa</source>
        <translation>87   W   Gauss rifle</translation>
    </message>
    <message>
        <source>88   X   karabin pulsacyjny</source>
        <translation>88   X   pulse rifle</translation>
    </message>
    <message>
        <source>89   Y   pistolet Gaussa</source>
        <translation>89   Y   Gauss pistol</translation>
    </message>
    <message>
        <source>90   Z   pistolet wstrzykujący</source>
        <translation>90   Z   needler pistol</translation>
    </message>
    <message>
        <source>91   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>92   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>93   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>94   don&apos;t use !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>95   _</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changed since it was written: it is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 (%3; the game loads %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  %1: base %2; %3 [%4]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is left out: the game cannot load it (line %3: %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not moved: %1 lies outside the layer written into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not written: the game would not see the patch, as %1 holds %2 above %3. %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the line &quot;%1&quot; after the line &quot;%2&quot; in mods\mods_order.txt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write into data\ or into a mod that loads above it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 loses PID %2 (%3): the line names %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>message %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would write: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 merged file(s) written into %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 merged file(s) would be written into %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s) held by several layers, %2 with a change the game loses or a clash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflicts between layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch is written into %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch takes this value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file is held by more than one layer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

Change mods\mods_order.txt so, and write the patch?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is left out: %3 bytes are no prototype of its kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not packed: these names differ only in letter case, and the game finds one of each: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not packed: the game&apos;s archives hold ASCII names only: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not packed: these links lead out of the folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not packed: beyond the archive format&apos;s 4 GiB: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not packed: %1 holds no file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not packed: %1 exists already; name it with -o to write over it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--level takes 0 to 9, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s), %2 bytes, packed into %3 (%4 bytes).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not unpacked: the entry %1 leads outside the folder unpacked into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pack needs --mod: the folder mod to pack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unpack needs the archive and the folder to unpack into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The compression level, 0 (none) to 9 (smallest); 6 without it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillon writes into data\: choose the folder mod to pack in Options &gt; Write into first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 exists already. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packing: %1 of %2 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mods\mods_order.txt does not name %1. Add the line below %2&apos;s, so that the game reads the archive and the folder stays above it while you work on it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 are both in the order: the higher one&apos;s files hide the other&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s) unpacked into %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 entries the game cannot find: %3 (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the directory is not in the game&apos;s order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the game finds another entry of the same name, whatever its letter case</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm_Main</name>
    <message>
        <source>Quillon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kind of prototype the catalogue lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search: file name or name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inven. frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grnd. frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>item ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Material type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARMOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armor Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DR %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plasma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Electrical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explosion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male Fid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female Fid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONTAINER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DRUG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immediate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mid-time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long-time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect stat 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect stat 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect stat 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mid-time begin time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long-time begin time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addiction begin time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addiction rate %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdrawal effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEAPON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atack mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APoints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dmg type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dmg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firing frame (Proj. PID)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2Hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BigGun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound ID char</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min ST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crit Fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magazine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burst rounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caliber type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Def. ammo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AMMO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ammo in mag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AC mod %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DR mod %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dmg mod A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dmg mod B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MISC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not researched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KEY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtr-Refresh</source>
        <translation>Filter-Refresh</translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change attributes ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code page of the texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the catalogue as a grid of pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New prototype</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ammo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Container</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new prototype of the kind on view made from the one on view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1250 (central European)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1251 (Cyrillic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1252 (western European)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes from the original...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert to the original...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tidy unchanged copies...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item table...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit proto.msg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Readme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent game folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open game folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another game folder in this window: the game on view is closed, the other started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflicts...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pack mod into .dat...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm_Readme</name>
    <message>
        <source>Readme.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm_Splash</name>
    <message>
        <source>Quillon</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm_edit_msg</name>
    <message>
        <source>proto.msg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
