// check's ammo-caliber rule on the sample game: weapon 4 (caliber 4, D Energy Cell) given a
// caliber and a default ammunition; ammo 5 is of caliber 5 (.223), ammo 12 of caliber 12 (9mm).
#include "CommandLineFixture.h"
#include "formats/ProtoLayout.h"
#include "game/GameFolder.h"
#include "game/unpack.h"
#include "items/ItemPrototype.h"
#include "support/RecordingUiServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace ProtoLayout;

// Runs check for each case on loose copies of the two prototypes and compares the ammo-caliber
// lines alone, so that whatever else check says of the sample game has no part in the result.
class AmmoCaliberCheckTest : public CommandLineTest {
protected:
    // The prototype as the game holds it, `field` set to `value`, written loose.
    void SetLoose(const char* file, const Field& field, qint32 value) {
        const QString loose = m_game + QStringLiteral("/data/proto/items/") + QLatin1String(file);
        // The first call for a file starts from the game's own bytes, later ones from the loose
        // copy: the caliber set on weapon 4 is still there when its DefaultAmmoPid is set next.
        QByteArray bytes = QFile::exists(loose) ? ReadWholeFile(loose)
                                                : ReadFromLowerLayers(GameFolder{m_game}, QStringLiteral("proto\\items\\"),
                                                                      QLatin1String(file), 1 << 20, m_ui);
        SetFieldValue(bytes, field, value);
        WriteWholeFile(loose, bytes);
    }
    QStringList Found() {
        const CommandResult result = Run({QStringLiteral("check"), QStringLiteral("--game"), m_game});
        QStringList found;
        // The rule's tag ends the line, so other findings and the closing count drop out; the
        // order of the output is kept.
        for (const QString& line : QString::fromUtf8(result.out).split(QLatin1Char('\n')))
            if (line.endsWith(QLatin1String("[warning ammo-caliber]")))
                found.append(line);
        return found;
    }

    RecordingUiServices m_ui;
};

TEST_F(AmmoCaliberCheckTest, AWeaponsDefaultAmmunitionOfAnotherCaliberIsReported) {
    // The PID is printed in hexadecimal and the file name in decimal: PID 12 gives 0x0000000C and
    // 00000012.pro. A caliber is printed by its name, or as the number where it has none, as 40
    // is.
    const QString line = QStringLiteral("data/proto/items/00000004.pro: DefaultAmmoPid: %1 names %2, ammunition of "
                                        "caliber %3, where the weapon's is %4 [warning ammo-caliber]");
    const struct {
        const char* what;
        qint32 caliber;     // the weapon's
        qint32 defaultAmmo; // its PID
        qint32 ammoCaliber; // ammo 12's, where it is the default
        QStringList found;
    } cases[] = {
        {"another caliber", 4, 5, 12, {line.arg(QStringLiteral("0x00000005"), QStringLiteral("00000005.pro"),
                                                QStringLiteral(".223"), QStringLiteral("D Energy Cell"))}},
        {"its own caliber", 5, 5, 12, {}},
        {"no caliber of its own", 0, 5, 12, {}},
        {"no default ammunition", 4, -1, 12, {}},
        {"a misc item as its ammunition", 4, 6, 12, {}},
        {"ammunition without a caliber", 12, 12, 0, {line.arg(QStringLiteral("0x0000000C"), QStringLiteral("00000012.pro"),
                                                               QStringLiteral("None"), QStringLiteral("9mm"))}},
        {"a caliber no row names", 12, 12, 40, {line.arg(QStringLiteral("0x0000000C"), QStringLiteral("00000012.pro"),
                                                          QStringLiteral("40"), QStringLiteral("9mm"))}},
    };
    // The loose files outlast a case, so each case sets all three fields; otherwise ammo 12 would
    // keep the caliber 0 of the row before the last.
    for (const auto& c : cases) {
        SetLoose("00000004.pro", Weapon::Caliber, c.caliber);
        SetLoose("00000004.pro", Weapon::DefaultAmmoPid, c.defaultAmmo);
        SetLoose("00000012.pro", Ammo::Caliber, c.ammoCaliber);
        EXPECT_EQ(Found(), c.found) << c.what;
    }
}

} // namespace
