#pragma once

class AppContext;

// What closing the main window writes back and cleans up. Throws when the item texts cannot
// be written back; the window then stays open and a second close tries again.
void RunShutdown(AppContext& context);

// pro_item.ini back into pro_item.msg, then the cache goes; nothing when there is no cache.
// On failure the cache is kept and the message file is left as it was.
void WriteBackItemTexts();
