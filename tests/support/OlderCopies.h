#pragma once

#include <QString>

class MessageSink;
struct GameFolder;

// What versions of Quillon before the load order was read in memory (and other tools) left in a
// game: the copy the layers below the loose files give of `folder` + `name` ("proto\\items\\"),
// copied unchanged into `base` + `folder` (its folders made). False when no layer holds it.
bool CopyOutAsOlderVersionsDid(const GameFolder& game, const QString& base, const QString& folder,
                               const QString& name, MessageSink& messages);
