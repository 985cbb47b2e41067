#include "UnpackTestFixture.h"

#include "game/LayerWrite.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

namespace {

// The one write of a game file into the layer written into: copy on write from the copy the game
// loads, nothing written that changes nothing, nothing the game would not see.
class LayerWriteTest : public UnpackTestFixture {
protected:
    void SetUp() override {
        UnpackTestFixture::SetUp();
        DatBuilder()
            .Add("proto\\items\\items.lst", "00000001.pro\r\n")
            .Add("text\\english\\game\\proto.msg", "{100}{}{Glass}\r\n{101}{}{Metal}\r\n")
            .WriteTo(Native("master.dat"));
    }
    bool Write(const char* folder, const char* name, const QByteArray& bytes) {
        return WriteLayerFile(m_folder, QLatin1String(folder), QLatin1String(name), bytes, m_ui);
    }
};

TEST_F(LayerWriteTest, AFileTheLayerLacksIsWrittenOnlyWhenItDiffersFromTheCopyBelow) {
    EXPECT_FALSE(Write("proto\\items\\", "items.lst", "00000001.pro\r\n"));
    EXPECT_TRUE(FilesUnder("data").isEmpty());

    EXPECT_TRUE(Write("proto\\items\\", "items.lst", "00000001.pro\r\n00000002.pro\r\n"));
    EXPECT_EQ(m_game.Read("data/proto/items/items.lst"), "00000001.pro\r\n00000002.pro\r\n");
    // From then on the layer's own copy is what a write starts from.
    EXPECT_FALSE(Write("proto\\items\\", "items.lst", "00000001.pro\r\n00000002.pro\r\n"));
    EXPECT_TRUE(Write("proto\\items\\", "items.lst", "00000001.pro\r\n"));
    EXPECT_EQ(m_game.Read("data/proto/items/items.lst"), "00000001.pro\r\n");
}

TEST_F(LayerWriteTest, MessageTextsStartFromTheCopyTheGameLoads) {
    EXPECT_FALSE(WriteGameMessageTexts(m_folder, QStringLiteral("proto.msg"), {{101, "Metal"}}, m_ui));
    EXPECT_TRUE(FilesUnder("data").isEmpty());
    EXPECT_TRUE(WriteGameMessageTexts(m_folder, QStringLiteral("proto.msg"), {{101, "Steel"}, {102, "Wood"}}, m_ui));
    EXPECT_EQ(m_game.Read("data/text/english/game/proto.msg"),
              "{100}{}{Glass}\r\n{101}{}{Steel}\r\n{102}{}{Wood}\r\n");
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

TEST_F(LayerWriteTest, IntoAModBelowACopyInDataNothingIsWrittenAndTheRefusalNamesTheLayerAbove) {
    m_game.Write("data/text/english/game/proto.msg", "{100}{}{Glass}\r\n");
    QDir().mkpath(Native("mods/MyMod"));
    m_game.Write("mods/mods_order.txt", "MyMod\r\n");
    m_folder.mod = QStringLiteral("MyMod");
    try {
        WriteGameMessageTexts(m_folder, QStringLiteral("proto.msg"), {{100, "Sand"}}, m_ui);
        FAIL() << "no refusal";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Text(), Msg::Text(Msg::HiddenWrite)
                                .arg(QStringLiteral("data"), QStringLiteral("text\\english\\game\\proto.msg"),
                                     QStringLiteral("mods\\MyMod")));
    }
    EXPECT_TRUE(FilesUnder("mods/MyMod").isEmpty());
    // A file no layer above holds goes into the mod, from the copy below it.
    EXPECT_TRUE(Write("proto\\items\\", "items.lst", "00000001.pro\r\n00000002.pro\r\n"));
    EXPECT_EQ(FilesUnder("mods/MyMod"), QStringList{"proto/items/items.lst"});
    EXPECT_TRUE(FilesUnder("data/proto").isEmpty());
}

} // namespace
