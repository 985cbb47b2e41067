#pragma once

class AppContext;

// What closing the main window writes back and cleans up. Throws when the item texts cannot
// be written back; the window then stays open and a second close tries again.
void RunShutdown(AppContext& context);
