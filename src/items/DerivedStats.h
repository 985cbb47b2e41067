#pragma once

#include <QByteArray>
#include <QList>

struct ItemField;

// The stats the game works out from a critter's SPECIAL instead of reading them: whenever it
// makes a critter from its prototype it overwrites these base values with its rules' (the
// engine's critterUpdateDerivedStats), so a stored value that differs is one the game never uses.
struct DerivedStat {
    const ItemField* base; // the critter's base field of the stat ("CarryWeight")
    qint64 stored;         // what that base holds
    qint64 derived;        // what the game's rules give from the SPECIAL
    bool Differs() const { return stored != derived; }
};

// The base fields of the derived stats, in the order below.
const QList<const ItemField*>& DerivedStatFields();

// Each derived stat of critter prototype `bytes`, in the order of the stats: max hit points,
// action points, armor class, melee damage, carry weight, sequence, healing rate, critical
// chance, better criticals, radiation and poison resistance. Empty when the bytes end before
// the bonus stats.
QList<DerivedStat> DerivedStatsOf(const QByteArray& bytes);
