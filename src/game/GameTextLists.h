#pragma once

#include "game/MessageCache.h"

#include <QByteArray>
#include <QList>

// The rows of the item view's lists that come from the game's message files. A missing
// message gives an empty row in its place; no row is ever skipped (a row's position is the
// value it stands for), except in the calibers, which end at the first empty text.
namespace GameTextLists {

// perk.msg: messages 101-219, then "None" (120 rows).
QList<QByteArray> Perks(const MessageTexts& perk);
// pro_misc.msg: "None", then messages 100, 200, ... 5000 (51 rows).
QList<QByteArray> FiringFrames(const MessageTexts& misc);
// proto.msg: messages 250-256 (7 rows).
QList<QByteArray> DamageTypes(const MessageTexts& proto);
// proto.msg: messages 100-107 (8 rows).
QList<QByteArray> Materials(const MessageTexts& proto);
// proto.msg: a critter's body types, messages 400-402 (3 rows), and kill types, messages
// 1450-1468 (19 rows).
QList<QByteArray> BodyTypes(const MessageTexts& proto);
QList<QByteArray> KillTypes(const MessageTexts& proto);
// proto.msg: messages 300, 301, ... up to the last one before the first empty or missing text.
QList<QByteArray> Calibers(const MessageTexts& proto);

// data\ai.txt: the AI packets by their numbers, row r naming packet r by its section's name
// ("[Arroyo Warrior]" ... "packet_num=1"), up to the highest number a section gives; a number
// no section gives is an empty row, and of two sections with one number the first names it.
// Numbers below 0 or above MaxAiPacket are passed over.
inline constexpr int MaxAiPacket = 65535;
QList<QByteArray> AiPackets(const QByteArray& aiTxt);

// data\maps.txt: the maps by their numbers, row r naming map r by its section's "map_name"
// ("[Map 005]" ... "map_name=arcaves"), up to the highest number a section gives; gaps, and the
// first of two sections with one number, as AiPackets has them.
inline constexpr int MaxMap = 65535;
QList<QByteArray> MapNames(const QByteArray& mapsTxt);

} // namespace GameTextLists
