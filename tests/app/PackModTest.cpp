// File > "Pack mod into .dat...": the folder mod written into packed beside its folder, its
// line offered below the folder's, an existing archive replaced only when the user says so.
#include "ItemWindowFixture.h"

#include "formats/DatDirectory.h"
#include "game/GameFolder.h"

#include <QDir>

namespace {

// Checks packing a folder mod into an archive beside it, driven through the window's own menu
// action. The constructor lays out a two-file mod and an order file naming it; a test then may
// call WriteInto, and only afterwards Start and Choose. Results are read from the fake UI's
// messages and questions, which add up over a test, and from the files on disk.
class PackModTest : public ItemWindowTest {
protected:
    PackModTest() {
        QDir(f.GameFolder() + QStringLiteral("/data")).removeRecursively(); // a fresh installation's
        WriteWholeFile(Mod() + QStringLiteral("/proto/items/00000004.pro"), "not a real prototype, but a file");
        WriteWholeFile(Mod() + QStringLiteral("/text/english/game/pro_item.msg"), "{100}{}{Mine}\r\n");
        WriteWholeFile(f.GameFolder() + QStringLiteral("/mods/mods_order.txt"), "MyMod\r\n");
    }
    QString Mod() const { return f.GameFolder() + QStringLiteral("/mods/MyMod"); }
    QString Archive() const { return f.GameFolder() + QStringLiteral("/mods/MyMod.dat"); }
    // Appends the section to the existing config, keeping its other settings; called before Start
    // so the setting is in place when the window opens.
    void WriteInto(const QByteArray& mod) const {
        WriteWholeFile(f.ConfigPath(), ReadWholeFile(f.ConfigPath()) + "[Write_Into]\r\n" + f.GameFolder().toUtf8() +
                                           "=" + mod + "\r\n");
    }
};

TEST_F(PackModTest, TheModIsPackedAndItsLineAddedBelowTheFolder) {
    WriteInto("MyMod");
    Start();
    f.ui.confirmAnswers = {true};
    Choose("PackMod1");
    ASSERT_EQ(f.ui.messages.size(), 1) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(f.ui.messages[0].startsWith(QStringLiteral("2 file(s), ")));
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("packed into ") + Archive())) << f.ui.messages[0].toStdString();
    ASSERT_EQ(f.ui.questions.size(), 1);
    EXPECT_TRUE(f.ui.questions[0].startsWith(QStringLiteral("mods\\mods_order.txt does not name MyMod.dat.")));
    // The archive's line goes before the folder's in the file.
    EXPECT_EQ(ReadWholeFile(f.GameFolder() + QStringLiteral("/mods/mods_order.txt")), QByteArray("MyMod.dat\r\nMyMod\r\n"));
    ForgetDatDirectories();
    // One record for each file the constructor wrote.
    EXPECT_EQ(DatDirectory::Read(Archive())->Records().size(), 2u);

    // Again: the archive there is replaced only once the user agrees; the line is there already.
    const QByteArray packed = ReadWholeFile(Archive());
    // A third file makes a repacked archive differ, so unchanged bytes below prove that the
    // refusal was honoured.
    WriteWholeFile(Mod() + QStringLiteral("/proto/items/00000005.pro"), "another");
    f.ui.confirmAnswers = {false};
    Choose("PackMod1");
    EXPECT_EQ(f.ui.questions.size(), 2);
    EXPECT_EQ(ReadWholeFile(Archive()), packed);
    f.ui.confirmAnswers = {true};
    Choose("PackMod1");
    // Two questions before plus this one; asking about the order line again would make four.
    EXPECT_EQ(f.ui.questions.size(), 3); // the replacement alone
    ForgetDatDirectories();
    EXPECT_EQ(DatDirectory::Read(Archive())->Records().size(), 3u);
}

// WriteInto is not called here, so no mod folder is set as the target.
TEST_F(PackModTest, WritingIntoDataThereIsNoModToPack) {
    Start();
    Choose("PackMod1");
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("Quillon writes into data\\: choose the folder mod to pack in Options > "
                                               "Write into first."));
    EXPECT_FALSE(QFileInfo::exists(Archive()));
}

} // namespace
