#include "items/DerivedStats.h"

#include "items/ItemPrototype.h"
#include "items/KindFields.h"

#include <algorithm>

namespace {

const ItemField& CritterField(const char* name) {
    const ItemField* field = KindFieldOfType(ProtoKind::Critters, QLatin1String(name), 0);
    Q_ASSERT(field);
    return *field;
}

qint64 Stored(const QByteArray& bytes, const char* name) {
    return FieldValue(bytes, CritterField(name).field);
}

// A SPECIAL as the game reads it for a critter made from the prototype: base plus bonus, kept
// within 1 to 10. Traits and perks count for the player alone, and blindness is a state of a
// critter in play, so a prototype has none of them.
qint64 Special(const QByteArray& bytes, const char* name) {
    const ItemField& base = CritterField(name);
    return std::clamp<qint64>(qint64(FieldValue(bytes, base.field)) + FieldValue(bytes, base.totalWith), 1, 10);
}

} // namespace

const QList<const ItemField*>& DerivedStatFields() {
    static const QList<const ItemField*> fields = [] {
        QList<const ItemField*> all;
        for (const DerivedStat& stat : DerivedStatsOf(QByteArray(CritterField("BonusGender").field.End(), '\0')))
            all.append(stat.base);
        return all;
    }();
    return fields;
}

QList<DerivedStat> DerivedStatsOf(const QByteArray& bytes) {
    if (bytes.size() < CritterField("BonusGender").field.End())
        return {};
    const qint64 strength = Special(bytes, "Strength");
    const qint64 perception = Special(bytes, "Perception");
    const qint64 endurance = Special(bytes, "Endurance");
    const qint64 agility = Special(bytes, "Agility");
    const qint64 luck = Special(bytes, "Luck");
    // Max hit points alone take the base Strength and Endurance, without bonus or clamp, as the
    // engine does.
    const qint64 hitPoints = Stored(bytes, "Strength") + 2 * Stored(bytes, "Endurance") + 15;
    const std::pair<const char*, qint64> rules[] = {
        {"MaxHitPoints", hitPoints},
        {"ActionPoints", agility / 2 + 5},
        {"ArmorClass", agility},
        {"MeleeDamage", std::max<qint64>(strength - 5, 1)},
        {"CarryWeight", 25 * strength + 25},
        {"Sequence", 2 * perception},
        {"HealingRate", std::max<qint64>(endurance / 3, 1)},
        {"CriticalChance", luck},
        {"BetterCriticals", 0},
        {"RadiationResistance", 2 * endurance},
        {"PoisonResistance", 5 * endurance},
    };
    QList<DerivedStat> stats;
    for (const auto& [name, derived] : rules)
        stats.append({&CritterField(name), Stored(bytes, name), derived});
    return stats;
}
