// The real game after an older version's first start: files copied out of master.dat (upper-case
// names, a stored prototype, texts past one read chunk), out of critter.dat and out of the mod's
// rpu.dat into data\, beside a prototype the user really changed.
#include "RealGameFixture.h"
#include "support/OlderCopies.h"
#include "support/TempFolder.h"

#include <QFileInfo>

#include <algorithm>

namespace {

using RealDataTidyTest = RealGameCopyTest;

// Five unchanged copies and one changed prototype go into data/; layers must tell them apart, and
// tidy must remove the five and keep the one.
TEST_F(RealDataTidyTest, TheCopiesOfEveryArchiveGoAndTheChangedPrototypeStays) {
    // The first picture rpu.dat holds, whatever it is named.
    const QList<TDanePliku> modEntries = ListDatEntries(m_game + QStringLiteral("/mods/rpu.dat"));
    ASSERT_FALSE(modEntries.isEmpty());
    const QString modEntry = modEntries.front().Name;
    // The folder keeps its last backslash: "art\items\a.frm" splits into "art\items\" and "a.frm".
    // For an entry without a folder the position is -1, which gives an empty folder and the whole
    // name.
    const qsizetype split = modEntry.lastIndexOf(QLatin1Char('\\'));
    // The third member is the archive's path in the form tidy prints it.
    struct Copy {
        QString folder;
        QString name;
        const char* below;
    };
    QList<Copy> copies = {
        {modEntry.left(split + 1), modEntry.mid(split + 1), "mods\\rpu.dat"},
        {QStringLiteral("art\\critters\\"), QStringLiteral("critters.lst"), "critter.dat"},
        {QStringLiteral("proto\\items\\"), QStringLiteral("00000524.pro"), "master.dat"},
        {QStringLiteral("proto\\items\\"), QStringLiteral("items.lst"), "master.dat"},
        {QStringLiteral("text\\english\\game\\"), QStringLiteral("pro_item.msg"), "master.dat"},
    };
    // Listed by inner path, any letter case.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        // The expected text is put together in the order of this list and compared with tidy's
        // output as a whole, so the order matters.
        return (a.folder + a.name).compare(b.folder + b.name, Qt::CaseInsensitive) < 0;
    });
    QByteArray expected;
    RecordingUiServices ui;
    for (const auto& copy : copies) {
        QDir().mkpath(m_game + QStringLiteral("/data/") +
                      QString(copy.folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
        // Stops the test at a failed copy, since the counts and the expected lines below rely on
        // all five.
        ASSERT_TRUE(
            CopyOutAsOlderVersionsDid(GameFolder{m_game}, m_game + QStringLiteral("/data/"), copy.folder, copy.name, ui));
        expected += (copy.folder + copy.name).toUtf8() + ": removed (the same as in " + copy.below + ")\n";
    }
    QByteArray changed = Original(QStringLiteral("proto\\items\\"), QStringLiteral("00000387.pro"));
    ASSERT_FALSE(changed.isEmpty());
    // Flipping one bit always gives another byte and keeps the size, so only comparing the
    // contents can tell this file from the archived one.
    changed[changed.size() - 1] = char(changed[changed.size() - 1] ^ 0x01);
    const QString changedPath = m_game + QStringLiteral("/data/proto/items/00000387.pro");
    WriteWholeFile(changedPath, changed);

    const CommandResult layers = Run({QStringLiteral("layers"), QStringLiteral("--game"), m_game});
    // The five are the copies made above; the changed prototype must not be counted among them.
    EXPECT_TRUE(layers.out.contains("master_patches            items 2; 5 unchanged copies (change nothing, hide "
                                    "later versions)\n"))
        << layers.out.toStdString();

    const CommandResult tidy = Run({QStringLiteral("tidy"), QStringLiteral("--game"), m_game});
    EXPECT_EQ(tidy.exitCode, ExitDone) << tidy.err.toStdString();
    // The single kept file is the changed prototype.
    EXPECT_EQ(tidy.out, expected + "5 unchanged file(s) removed from data; 1 other file(s) kept.\n");
    EXPECT_EQ(tidy.err, QByteArray());
    for (const auto& copy : copies)
        EXPECT_FALSE(QFileInfo::exists(m_game + QStringLiteral("/data/") +
                                       QString(copy.folder + copy.name).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    // Kept means byte for byte, not merely still there.
    EXPECT_EQ(ReadWholeFile(changedPath), changed);
}

} // namespace
