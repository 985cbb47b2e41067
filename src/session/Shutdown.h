#pragma once

class AppContext;

// What closing the main window writes back and cleans up: the item texts first, then the
// ammunition table is trimmed (a failure there is shown and closing goes on), then the other
// caches go. Throws when the item texts cannot be written back; the window then stays open
// and a second close tries again.
void RunShutdown(AppContext& context);

// The item texts the session changed, from pro_item.ini into pro_item.msg, then the cache
// goes; nothing when there is no cache. On failure the cache is kept and the message file is
// left as it was. Returns how many messages were written.
int WriteBackItemTexts();
