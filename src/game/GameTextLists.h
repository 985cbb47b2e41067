#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The rows of the item view's lists that come from the game's message caches. A missing
// message gives an empty row in its place; no row is ever skipped (a row's position is the
// value it stands for), except in the calibers, which end at the first empty text.
namespace GameTextLists {

// perk.ini: messages 101-219, then "None" (120 rows).
QList<QByteArray> Perks(const QString& perkCache);
// pro_misc.ini: "None", then messages 100, 200, ... 5000 (51 rows).
QList<QByteArray> FiringFrames(const QString& miscCache);
// proto.ini: messages 250-256 (7 rows).
QList<QByteArray> DamageTypes(const QString& protoCache);
// proto.ini: messages 100-107 (8 rows).
QList<QByteArray> Materials(const QString& protoCache);
// proto.ini: messages 300, 301, ... up to the last one before the first empty or missing text.
QList<QByteArray> Calibers(const QString& protoCache);

} // namespace GameTextLists
