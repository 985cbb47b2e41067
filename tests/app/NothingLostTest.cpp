// A save changes exactly what the user changed, and nothing the user saved is lost: by a killed
// process, an item that could not be loaded, a listing that found nothing, a picture no archive
// holds, or a configuration that cannot be written at close.
#include "ItemWindowFixture.h"
#include "game/MessageCache.h"
#include "session/ProgramState.h"

#include <QDir>
#include <QTest>

namespace {

using namespace ProtoLayout;

class NothingLostTest : public ItemWindowTest {
protected:
    QString ItemTexts() const { return f.GameFolder() + QStringLiteral("/data/text/english/game/pro_item.msg"); }
    // Typing a box's own text again: an edit that changes no value.
    void Retype(QLineEdit* box) {
        const QString text = box->text();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void Done() { QTest::mouseClick(Form().BitBtnSave, Qt::LeftButton); }
    // Selects the first row, types a new name over the old one and presses "Done".
    void SaveNameOfFirstItem(const QString& name) {
        SelectRow(0);
        QTest::keyClick(Form().Edit_item_name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Form().Edit_item_name, name);
        Done();
    }
    bool Pending() { return Form().BitBtnSave->isEnabled() && !Form().ListViewFiles->isEnabled(); }
};

// Values that the lists show with a row standing for another value, or with no row: an edit
// of another field leaves them as they were.
TEST_F(NothingLostTest, AFieldNobodyChangedKeepsItsBytes) {
    const struct {
        const char* name;
        ItemType type;
        Field field;
        qint64 value;
    } cases[] = {
        {"no inventory picture", ItemType::Container, Common::InventoryFid, -1},
        {"a script row the list lacks", ItemType::Misc, Common::ScriptId, 0x03000999},
        {"perk FFFF0005", ItemType::Armor, Armor::Perk, 0xFFFF0005},
        {"projectile 05000000", ItemType::Weapon, Weapon::ProjectilePid, 0x05000000},
        {"sound 32", ItemType::Weapon, Weapon::SoundChar, 32},
        {"drug stat 40", ItemType::Drug, Drug::Stat1, 40},
        {"ammunition no row stands for", ItemType::Weapon, Weapon::DefaultAmmoPid, 9999},
    };
    int number = 200;
    for (const auto& c : cases) {
        AddItem(ProtoFileName(number), ProtoBuilder(c.type).Item(number).Set(c.field, c.value).Bytes());
        ++number;
    }
    Start();
    number = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Proto(ProtoFileName(number));
        SelectFile(ProtoFileName(number++));
        const QByteArray before = ReadWholeFile(path);
        Retype(Form().EditWeight);
        Done();
        ASSERT_FALSE(Pending());
        EXPECT_EQ(ReadWholeFile(path).toHex(' '), before.toHex(' '));
    }
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
}

// The first line of items.lst a weapon: start-up shows it, then rebuilds the ammunition table.
// The list keeps showing its ammunition, and a save of another field keeps it.
TEST_F(NothingLostTest, AWeaponShownAtStartKeepsItsDefaultAmmunition) {
    const QByteArray m60 =
        ProtoBuilder(ItemType::Weapon).Item(387).Set(Weapon::DefaultAmmoPid, 363).Set(Weapon::MinDamage, 18).Bytes();
    WriteWholeFile(Proto(ProtoFileName(387)), m60);
    WriteItemList({"00000387.pro", "00000001.pro", "00000004.pro"});
    Start();
    ASSERT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Form().ComboBoxDefaultAmmo->currentIndex(), 23); // 363, the 24th standard row
    Retype(Form().EditMinDmg);
    Done();
    EXPECT_EQ(ReadWholeFile(Proto(ProtoFileName(387))).toHex(' '), m60.toHex(' '));
}

// After a listing that finds nothing, or on an empty line of items.lst, no item is on view: the
// lists outside the pages cannot be chosen, and a save writes nothing into the item before.
TEST_F(NothingLostTest, NothingOnViewMeansNothingToSave) {
    const struct {
        const char* name;
        bool filter; // else the empty line of items.lst
    } cases[] = {{"an empty line", false}, {"a filter that finds nothing", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.ui.messages.clear();
        m_window.reset();
        PrepareGame("1");
        QFile::remove(Proto(ProtoFileName(7)));
        QFile::remove(Proto(ProtoFileName(14)));
        WriteItemList({"00000001.pro", "", "00000004.pro"});
        Start();
        ASSERT_TRUE(Window().View().item.IsOnView());
        const QByteArray item1 = ReadWholeFile(Proto(ProtoFileName(1)));
        const QByteArray cache = ReadWholeFile(ItemTextCache());
        if (c.filter)
            Choose("Keys1");
        else
            SelectRow(1);
        EXPECT_FALSE(Window().View().item.IsOnView());
        EXPECT_FALSE(Form().ComboBox_Scripts->isEnabled());
        EXPECT_FALSE(Form().Save1->isEnabled());
        Window().BitBtnSaveClick();
        EXPECT_EQ(ReadWholeFile(Proto(ProtoFileName(1))), item1);
        EXPECT_EQ(ReadWholeFile(ItemTextCache()), cache);
        EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    }
}

// A name saved with "Done", then the process killed before its window closed: the next start
// writes the name into pro_item.msg before it builds the cache anew, and says so once.
TEST_F(NothingLostTest, ANameSavedBeforeTheProcessWasKilledReachesTheMessageFile) {
    Start();
    SaveNameOfFirstItem(QStringLiteral("Kept Armor"));
    const int message = Window().View().item.item.MessageNumber();
    const QByteArray before = ReadWholeFile(ItemTexts());
    m_window.reset(); // no close handler: as a killed process
    ASSERT_EQ(ReadWholeFile(ItemTexts()), before);

    Start();
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral(
                                 "Quillon did not close properly last time. The item names and descriptions saved "
                                 "in that session have now been written into pro_item.msg.")});
    const QByteArray line = "{" + QByteArray::number(message) + "}{}{Kept Armor}\r\n";
    EXPECT_TRUE(ReadWholeFile(ItemTexts()).contains(line));
    EXPECT_EQ(Form().Edit_item_name->text(), QStringLiteral("Kept Armor"));
    ASSERT_TRUE(Window().close());
    EXPECT_EQ(ReadWholeFile(ItemTexts()).count(line), 1);
    EXPECT_EQ(f.ui.messages.size(), 1);

    // And only once: a start after a proper close says nothing.
    m_window.reset();
    Start();
    EXPECT_EQ(f.ui.messages.size(), 1);
}

// quillon.ini that cannot be replaced at close (a folder where it should be): the ammunition
// table cannot be trimmed, which is said, but the window closes and the item texts are written.
TEST_F(NothingLostTest, AConfigurationThatCannotBeWrittenDoesNotKeepTheWindowOpen) {
    Start();
    SaveNameOfFirstItem(QStringLiteral("Closing Armor"));
    ASSERT_TRUE(QFile::remove(f.ConfigPath()));
    ASSERT_TRUE(QDir().mkpath(f.ConfigPath()));

    EXPECT_TRUE(Window().close());
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("Unable to write to ") + f.ConfigPath() + QStringLiteral(": Is a directory"));
    EXPECT_TRUE(ReadWholeFile(ItemTexts()).contains("}{}{Closing Armor}\r\n"));
    EXPECT_FALSE(QFile::exists(ItemTextCache()));
}

// A picture row that neither the folder nor any archive holds, chosen while an edit is pending:
// its message and the not-found preview; the program goes on, and the edit is saved.
TEST_F(NothingLostTest, APictureNoArchiveHoldsKeepsTheProgramAndThePendingEdit) {
    const QString inventoryList = f.GameFolder() + QStringLiteral("/data/art/inven/inven.lst");
    WriteWholeFile(inventoryList, ReadWholeFile(inventoryList) + "nowhere.frm\r\n");
    Start();
    SelectRow(1);
    const QString path = Proto(ProtoFileName(2));
    QTest::keyClick(Form().EditWeight, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Form().EditWeight, QStringLiteral("33"));
    QComboBox* pictures = Form().ComboBoxInventoryFrame;
    const int row = pictures->count() - 1;
    QTest::keyClick(pictures, Qt::Key_End);
    ASSERT_EQ(pictures->currentIndex(), row);

    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("Nie mogę wypakowac pliku \"art\\inven\\nowhere.frm\" z master.dat")});
    EXPECT_EQ(f.ui.processEnds, 0);
    EXPECT_EQ(Picture(Form().Image1), NotFoundPreview(PicturePreview::Inventory));
    EXPECT_TRUE(Pending());
    Done();
    EXPECT_FALSE(Pending());
    EXPECT_EQ(ReadWholeFile(path).mid(44, 4), QByteArray::fromHex("00000021"));
    QByteArray inventory = QByteArray::fromHex("07000000");
    inventory[3] = char(row);
    EXPECT_EQ(ReadWholeFile(path).mid(52, 4).toHex(), inventory.toHex());
}

// Texts with control characters, as a paste or a drop puts them in: refused like braces,
// naming the box, and nothing is written.
TEST_F(NothingLostTest, ControlCharactersInTheTextsAreRefused) {
    const struct {
        const char* name;
        bool inName;
        QString text;
    } cases[] = {
        {"a line break in the name", true, QStringLiteral("Foo\nBar")},
        {"a tab in the name", true, QStringLiteral("Foo\tBar")},
        {"a tab in the description", false, QStringLiteral("Foo\tBar")},
        {"a bell in the description", false, QStringLiteral("Foo\aBar")},
    };
    Start();
    SelectRow(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.ui.messages.clear();
        const QByteArray proto = ReadWholeFile(Proto(ProtoFileName(4)));
        const QByteArray cache = ReadWholeFile(ItemTextCache());
        if (c.inName) {
            Form().Edit_item_name->selectAll();
            Form().Edit_item_name->insert(c.text);
        } else {
            Form().Editor->selectAll();
            Form().Editor->insertPlainText(c.text);
        }
        Done();
        EXPECT_EQ(f.ui.messages,
                  QStringList{QStringLiteral("Not saved: the %1 holds a line break, a tab or another control character, "
                                             "which would break the game's message file")
                                  .arg(c.inName ? QStringLiteral("item name") : QStringLiteral("description"))});
        EXPECT_TRUE(Pending());
        EXPECT_EQ(ReadWholeFile(Proto(ProtoFileName(4))), proto);
        EXPECT_EQ(ReadWholeFile(ItemTextCache()), cache);
        // Mended, it saves.
        if (c.inName)
            Form().Edit_item_name->setText(QStringLiteral("Foo"));
        else
            Form().Editor->setPlainText(QStringLiteral("Foo"));
        Done();
        EXPECT_FALSE(Pending());
    }
}

} // namespace
