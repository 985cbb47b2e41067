#include "items/ItemPrototype.h"
#include "items/ItemPrototypeSave.h"
#include "platform/FileAttributes.h"
#include "support/ProtoBuilder.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

QByteArray Weapon(const std::function<void(ProtoBuilder&)>& change = {}) {
    ProtoBuilder weapon(ItemType::Weapon);
    weapon.Item(7).Set(Common::Weight, 10).Set(Common::Cost, 100).Set(Common::ItemFlags, 0x00000021);
    weapon.Set(Weapon::MinDamage, 3).Set(Weapon::MaxDamage, 0x01020304);
    if (change)
        change(weapon);
    return weapon.Bytes();
}

// What the user changed lands on the prototype as another program left it on disk, and what
// that program changed stays.
TEST(ItemPrototypeSaveTest, TheUsersChangesLandOnWhatIsOnDisk) {
    const QByteArray loaded = Weapon();
    const struct {
        const char* what;
        std::function<void(ProtoBuilder&)> other, user, expected;
    } cases[] = {
        {"other fields: both kept", [](ProtoBuilder& b) { b.Set(Common::Weight, 99); },
         [](ProtoBuilder& b) { b.Set(Common::Cost, 5); },
         [](ProtoBuilder& b) { b.Set(Common::Weight, 99).Set(Common::Cost, 5); }},
        // A number is one value: the user's whole, never its bytes mixed with the other's.
        {"one number: the user's whole", [](ProtoBuilder& b) { b.Set(Weapon::MaxDamage, 0x0A0B0C0D); },
         [](ProtoBuilder& b) { b.Set(Weapon::MaxDamage, 0x01020305); },
         [](ProtoBuilder& b) { b.Set(Weapon::MaxDamage, 0x01020305); }},
        // The flags are bits: an attack mode the user chose and a flag the other set both stay.
        {"one flag word: bit by bit", [](ProtoBuilder& b) { b.Set(Common::ItemFlags, 0x08000021); },
         [](ProtoBuilder& b) { b.Set(Common::ItemFlags, 0x00000221); },
         [](ProtoBuilder& b) { b.Set(Common::ItemFlags, 0x08000221); }},
        {"nothing changed by the user", [](ProtoBuilder& b) { b.Set(Common::Weight, 99); },
         [](ProtoBuilder&) {}, [](ProtoBuilder& b) { b.Set(Common::Weight, 99); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const QString path = dir.Write(QStringLiteral("00000007.pro"), Weapon(c.other));
        RecordingUiServices ui;
        const QByteArray saved = SaveItemPrototype(dir.Path(), path, loaded, Weapon(c.user), QStringLiteral("0"), ui);
        EXPECT_EQ(saved.toHex(), Weapon(c.expected).toHex());
        EXPECT_EQ(ReadWholeFile(path).toHex(), saved.toHex());
    }
}

// A prototype that is gone or is no longer the item loaded is no base for the user's changes:
// the edited item is written whole.
TEST(ItemPrototypeSaveTest, WithoutTheSameItemOnDiskTheEditedOneIsWrittenWhole) {
    const QByteArray loaded = Weapon();
    const QByteArray edited = Weapon([](ProtoBuilder& b) { b.Set(Common::Cost, 5); });
    const struct {
        const char* what;
        QByteArray onDisk; // empty: no file
    } cases[] = {
        {"no file", {}},
        {"another type", ProtoBuilder(ItemType::Ammo).Item(7).Bytes()},
        {"another size", ProtoBuilder(ItemType::Weapon).Item(7).Resize(140).Bytes()},
        {"too short for its type", loaded.left(60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const QString path = dir.File(QStringLiteral("proto/items/00000007.pro"));
        if (!c.onDisk.isEmpty())
            dir.Write(QStringLiteral("proto/items/00000007.pro"), c.onDisk);
        RecordingUiServices ui;
        EXPECT_EQ(SaveItemPrototype(dir.Path(), path, loaded, edited, QStringLiteral("0"), ui), edited);
        EXPECT_EQ(ReadWholeFile(path), edited);
    }
}

} // namespace
