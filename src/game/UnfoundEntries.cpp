/*
 * Words the message about archive entries the game cannot find, with their count, the reason and a
 * shortened list.
 */
#include "game/UnfoundEntries.h"

#include "platform/Messages.h"

#include <algorithm>

QString UnfoundEntriesText(const UnfoundEntries& unfound, qsizetype shown) {
    // first() must not be asked for more names than there are.
    QStringList named = unfound.names.first(std::min(shown, unfound.names.size()));
    if (named.size() < unfound.names.size())
        named.append(QStringLiteral("..."));
    return Msg::Text(Msg::ArchiveUnfoundEntries)
        .arg(unfound.names.size())
        .arg(unfound.entries)
        .arg(Msg::Text(unfound.inGameOrder ? Msg::ArchiveSameName : Msg::ArchiveOutOfOrder),
             named.join(QStringLiteral(", ")));
}
