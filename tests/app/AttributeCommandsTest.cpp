#include "app/ItemEditorFixture.h"
#include "platform/FileAttributes.h"
#include "platform/IniProfile.h"

#include <QFile>

namespace {

class AttributeCommandsTest : public ItemEditorTest {
protected:
    // The listed prototypes that are read-only, by number.
    QList<int> ReadOnlyItems() const {
        QList<int> numbers;
        for (int n = 1; n <= 14; ++n)
            if (QFile::exists(Proto(n)) && FileAttributes::IsReadOnly(Proto(n)))
                numbers << n;
        return numbers;
    }
    QByteArray StoredPolicy() const { return IniProfile::ReadString(f.ConfigPath(), "Main", "ReadOnlyAttr", "?"); }
};

const QList<int> AllItems = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

TEST_F(AttributeCommandsTest, ArchiveThenReadOnlySwitchEveryListedPrototypeAmmoIncluded) {
    auto form = Start();
    EXPECT_EQ(ReadOnlyItems(), AllItems); // "1" from the start
    QFile::remove(Proto(13));              // a listed prototype that is missing is no error

    Trigger(*form, "archive1");
    EXPECT_EQ(StoredPolicy(), QByteArray("0"));
    EXPECT_EQ(ReadOnlyAttrSetting, QStringLiteral("0"));
    // The ammo table rebuild set the ammo items 5 and 12 read-only; the refresh that follows
    // gives every listed prototype the archive attribute.
    EXPECT_EQ(ReadOnlyItems(), QList<int>{});
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();

    Trigger(*form, "readonly1");
    EXPECT_EQ(StoredPolicy(), QByteArray("1"));
    QList<int> expected = AllItems;
    expected.removeOne(13);
    EXPECT_EQ(ReadOnlyItems(), expected);
    // The first row is loaded again, and stays read-only.
    EXPECT_EQ(form->Form().ListViewFiles->indexOfTopLevelItem(form->Form().ListViewFiles->currentItem()), 0);
    EXPECT_TRUE(FileAttributes::IsReadOnly(Proto(1)));
    EXPECT_TRUE(Normal(*form));
}

TEST_F(AttributeCommandsTest, AStoreThatFailsChangesTheSettingButRunsNoRefresh) {
    auto form = Start();
    Select(*form, 4);
    QFile::remove(f.ConfigPath());
    QDir().mkpath(f.ConfigPath()); // a folder where quillon.ini should be
    Trigger(*form, "archive1");
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("Unable to write to ") + f.ConfigPath() + QStringLiteral(": Is a directory"));
    EXPECT_EQ(ReadOnlyAttrSetting, QStringLiteral("0"));
    EXPECT_EQ(ReadOnlyItems(), AllItems);
    EXPECT_EQ(form->Form().ListViewFiles->indexOfTopLevelItem(form->Form().ListViewFiles->currentItem()), 4);
}

class OtherPolicyTest : public AttributeCommandsTest {
protected:
    QByteArray Policy() const override { return "2"; }
};

TEST_F(OtherPolicyTest, ASettingOtherThanOneActsAsArchiveOnLoadAndSave) {
    auto form = Start();
    Select(*form, 1);
    EXPECT_FALSE(FileAttributes::IsReadOnly(Proto(2)));
    Type(*form, "Edit_max_size", QStringLiteral("80"));
    Done(*form);
    EXPECT_FALSE(FileAttributes::IsReadOnly(Proto(2)));
    // Ammo items are left read-only by the ammo table whatever the setting.
    EXPECT_TRUE(FileAttributes::IsReadOnly(Proto(5)));
}

} // namespace
