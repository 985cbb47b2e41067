#pragma once

#include <functional>

class AppContext;
class MessageSink;

// What closing the main window writes back and cleans up: the item texts first, then the
// ammunition table is trimmed and `keepSettings` writes the window's own settings into the
// configuration (a failure of those two is shown once and closing goes on). Throws when the
// item texts cannot be written back; the window then stays open and a second close tries again.
void RunShutdown(AppContext& context, const std::function<void()>& keepSettings = {});

// The item texts the session changed, from its cache into the pro_item.msg of the layer written
// into (copied on write from the one the game loads; not written when no text changed), then
// the cache goes; nothing when there is no cache. A cache an older version left beside
// pro_item.msg is written back the same way. On failure the cache is kept and the message file
// is left as it was. Returns how many messages were written.
int WriteBackItemTexts(MessageSink& messages);
