/*
 * Compares the caliber in a weapon's bytes with the one in its ammunition's, and returns both as
 * cell texts only when they clash.
 */
#include "items/AmmoCaliber.h"

#include "items/ItemFields.h"
#include "items/ItemPrototype.h"

std::optional<CaliberClash> DefaultAmmoCaliberClash(const QByteArray& weapon, const QByteArray& ammo,
                                                    const ItemLists& lists) {
    const ItemField& own = *FieldOfType(QStringLiteral("Caliber"), int(ItemType::Weapon));
    const ItemField& fed = *FieldOfType(QStringLiteral("Caliber"), int(ItemType::Ammo));
    // Checked before either read, as a prototype cut short has no caliber bytes to compare.
    if (own.field.End() > weapon.size() || fed.field.End() > ammo.size())
        return std::nullopt;
    const qint32 caliber = FieldValue(weapon, own.field);
    if (caliber == 0 || caliber == FieldValue(ammo, fed.field))
        return std::nullopt;
    return CaliberClash{ColumnValue(own, weapon, lists).text, ColumnValue(fed, ammo, lists).text};
}
