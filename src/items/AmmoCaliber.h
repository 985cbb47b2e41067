#pragma once

#include "items/ItemLists.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A weapon whose default ammunition is of another caliber than its own: the engine reloads a
// weapon with ammunition of its caliber alone, so the rounds it starts with never fit again.
struct CaliberClash {
    QString weapon; // each caliber as its cell shows it: the list's row, or the number
    QString ammo;
};

// `weapon`: a weapon's bytes; `ammo`: those of the ammunition its default ammunition PID names.
// Nothing when the calibers agree, when the weapon has none (0), or when either prototype ends
// before its caliber.
std::optional<CaliberClash> DefaultAmmoCaliberClash(const QByteArray& weapon, const QByteArray& ammo,
                                                    const ItemLists& lists);
