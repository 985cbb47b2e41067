// A prototype's flag words on its page: a box for each bit the engine names, a list for each
// choice, the other bits as a number; each widget shows its own bits and writes them alone.
#include "app/KindPageFixture.h"
#include "game/GameLists.h"
#include "items/KindFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>
#include <QtEndian>


#include <gtest/gtest.h>

namespace {

constexpr int Flags = 0x14, FlagsExt = 0x18;

quint32 Word(const QByteArray& bytes, int offset) { return qFromBigEndian<quint32>(bytes.constData() + offset); }

// A tree as the real game has it: shot and lit through, TransNone, no block; lit from the west
// corner and looked at; the other bytes a pattern a stray write would break.
QByteArray Tree() {
    QByteArray bytes(RequiredSize(ProtoKind::Scenery, 5), '\0');
    for (int at = 0; at < bytes.size(); ++at)
        bytes[at] = char(at * 5 + 1);
    qToBigEndian(quint32(0x02000010), bytes.data()); // PID
    qToBigEndian(quint32(0xA0008010), bytes.data() + Flags);
    qToBigEndian(quint32(0x80002000), bytes.data() + FlagsExt);
    qToBigEndian(quint32(5), bytes.data() + 0x20); // generic
    return bytes;
}

class KindFlagsPageTest : public KindPageTest {
protected:
    void Show(const QByteArray& bytes) {
        GameItem tree;
        tree.kind = ProtoKind::Scenery;
        tree.fileName = QStringLiteral("00000016.pro");
        tree.item.bytes = bytes;
        tree.name = "Tree";
        ShowPrototype(tree, BuiltInItemLists(GameCodePage()));
    }
};

TEST_F(KindFlagsPageTest, ATreesBoxesShowItsBitsAndAToggleWritesThatBitAloneAsOneStep) {
    const QByteArray tree = Tree();
    Show(tree);
    EXPECT_NE(m_panel.findChild<QWidget*>(QStringLiteral("TabSheetKindFlags")), nullptr);
    const struct {
        const char* box;
        bool checked;
    } boxes[] = {{"CheckBoxSceneryFlat", false},      {"CheckBoxSceneryNoBlock", true},
                 {"CheckBoxSceneryShootThru", true},  {"CheckBoxSceneryLightThru", true},
                 {"CheckBoxSceneryMultiHex", false},  {"CheckBoxSceneryCanLook", true},
                 {"CheckBoxSceneryCanUse", false},    {"CheckBoxSceneryCanPickUp", false}};
    for (const auto& box : boxes)
        EXPECT_EQ(Control<QCheckBox>(box.box)->isChecked(), box.checked) << box.box;
    EXPECT_EQ(Control<QComboBox>("ComboBoxSceneryTransparency")->currentText(), QStringLiteral("TransNone"));
    EXPECT_EQ(Control<QComboBox>("ComboBoxSceneryLightType")->currentText(), QStringLiteral("WestCorner"));
    EXPECT_EQ(Control<QLineEdit>("EditSceneryFlagsOther")->text(), QStringLiteral("0"));

    Control<QCheckBox>("CheckBoxSceneryFlat")->click();
    QByteArray flat = tree;
    qToBigEndian(quint32(0xA0008018), flat.data() + Flags);
    EXPECT_EQ(Bytes().toHex(), flat.toHex()); // that bit, every other byte as it was
    EXPECT_TRUE(Control<QCheckBox>("CheckBoxSceneryFlat")->isChecked());

    // A choice replaces its bit and keeps the word's others.
    auto* transparency = Control<QComboBox>("ComboBoxSceneryTransparency");
    transparency->setCurrentText(QStringLiteral("TransGlass"));
    emit transparency->activated(transparency->currentIndex());
    EXPECT_EQ(Word(Bytes(), Flags), 0xA0020018u);
    EXPECT_EQ(Word(Bytes(), FlagsExt), 0x80002000u);

    EXPECT_EQ(m_history.Stack().count(), 2);
    m_history.Undo();
    m_history.Undo();
    EXPECT_EQ(Bytes().toHex(), tree.toHex());
    EXPECT_FALSE(Control<QCheckBox>("CheckBoxSceneryFlat")->isChecked());
}

// Bits the engine does not name show as the other bits and stay; one of another field is refused.
TEST_F(KindFlagsPageTest, OtherBitsAreShownKeptAndTakeNoNamedBit) {
    QByteArray odd = Tree();
    qToBigEndian(quint32(0xA000C011), odd.data() + Flags); // two transparency bits, Hidden
    Show(odd);
    EXPECT_EQ(Control<QComboBox>("ComboBoxSceneryTransparency")->currentIndex(), -1);
    EXPECT_EQ(Control<QLineEdit>("EditSceneryFlagsOther")->text(), QStringLiteral("1"));

    auto* other = Control<QLineEdit>("EditSceneryFlagsOther");
    other->setText(QStringLiteral("8")); // Flat's bit
    emit other->editingFinished();
    QCoreApplication::processEvents(); // the refusal is said once the box's signal has returned
    EXPECT_EQ(Bytes().toHex(), odd.toHex());
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_TRUE(m_ui.messages.front().contains(QStringLiteral("sets bits outside"))) << m_ui.messages.front().toStdString();
    EXPECT_EQ(other->text(), QStringLiteral("1"));
}

} // namespace
