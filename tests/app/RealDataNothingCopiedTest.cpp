// Quillon writes a file of the game only when the user changed what it holds: on a copy of the
// real game with a folder mod in its load order, browsing every kind, their pictures, the item
// table and a switch of the layer written into leave every file as it was; a save writes exactly
// the file it changed, copied on write from the copy the game loads. A game folder this user may
// not write opens and browses as well.
#include "ItemWindowFixture.h"
#include "cli/GameFolderSnapshot.h"
#include "editor/EditTracking.h"
#include "editor/WriteInto.h"
#include "formats/ProtoField.h"
#include "game/unpack.h"
#include "support/RealFaults.h"
#include "windows/TForm_ItemTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtEndian>

#include <sys/stat.h>

namespace {

using namespace ProtoLayout;

class RealDataNothingCopiedTest : public ItemWindowTest {
protected:
    void SetUp() override {
        if (!QDir(RealGame).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        CopyRealGame(f.GameFolder());
        if (HasFatalFailure())
            return;
        // A folder mod of the user's, last in the load order: above rpu.dat, below data\.
        ASSERT_TRUE(QDir().mkpath(ModFolder()));
        WriteWholeFile(f.GameFolder() + QStringLiteral("/mods/mods_order.txt"),
                       ReadWholeFile(f.GameFolder() + QStringLiteral("/mods/mods_order.txt")) + "NewcomerMod\n");
        WriteWholeFile(f.ConfigPath(),
                       "[Main]\r\nFallout2_Directory=" + f.GameFolder().toUtf8() + "\r\nReadOnlyAttr=1\r\n");
    }

    QString ModFolder() const { return f.GameFolder() + QStringLiteral("/mods/NewcomerMod"); }
    void ChooseKind(ProtoKind kind) {
        Form().ComboBoxKind->setCurrentIndex(int(kind));
        emit Form().ComboBoxKind->activated(int(kind));
    }
    // What a user looks at: the first rows of every kind with their pictures, the item table.
    void BrowseEverything() {
        for (int row = 0; row < 5; ++row)
            SelectRow(row);
        for (const ProtoKind kind : {ProtoKind::Critters, ProtoKind::Scenery, ProtoKind::Walls, ProtoKind::Tiles,
                                     ProtoKind::Misc}) {
            ChooseKind(kind);
            QTreeWidget* list = Form().ListViewKind;
            for (int row = 0; row < 3 && row < list->topLevelItemCount(); ++row)
                list->setCurrentItem(list->topLevelItem(row));
        }
        ChooseKind(ProtoKind::Items);
        Choose("ItemTable1");
        ASSERT_NE(ItemTableReference, nullptr);
        ItemTableReference->close();
        QCoreApplication::processEvents();
    }
};

TEST_F(RealDataNothingCopiedTest, BrowsingCopiesNothingAndASaveWritesExactlyWhatChangedIntoTheLayer) {
    const auto before = SnapshotOf(f.GameFolder());
    Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    BrowseEverything();
    ChooseWriteInto(Window(), QStringLiteral("NewcomerMod"));
    SelectRow(0);
    ChooseWriteInto(Window(), QString());
    ChooseWriteInto(Window(), QStringLiteral("NewcomerMod"));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // The configuration remembers the mod; the game folder is as it was, nothing added.
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(f.GameFolder())), QStringList());

    // One saved field: that prototype alone, in the mod, the copy the game loads with the field.
    const QString file = QStringLiteral("00000003.pro");
    SelectFile(file);
    const QByteArray loaded = Window().View().item.item.bytes;
    Form().EditWeight->setText(QStringLiteral("7"));
    Window().MarkItemEdited();
    Window().Guarded([this] { Window().BitBtnSaveClick(); });
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    const QString prototype = QStringLiteral("/mods/NewcomerMod/proto/items/") + file;
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(f.GameFolder())), QStringList{prototype});
    QByteArray expected = loaded;
    SetFieldValue(expected, Common::Weight, 7);
    EXPECT_EQ(ReadWholeFile(f.GameFolder() + prototype), expected);

    // A changed name: pro_item.msg in the mod, the copy the game loads with that message alone.
    const GameFolder game = SessionGame();
    const QByteArray texts =
        ReadGameFile(game, game.ArchivedTextFolder(), QStringLiteral("pro_item.msg"), f.ui).value_or(QByteArray());
    const QByteArray oldName = "{" + QByteArray::number(Window().View().item.item.MessageNumber()) + "}{}{" +
                               GameCodePage().Encode(Form().Edit_item_name->text()) + "}";
    ASSERT_EQ(texts.count(oldName), 1);
    Form().Edit_item_name->setText(QStringLiteral("Newcomer's Tonic"));
    Window().MarkItemEdited();
    Window().Guarded([this] { Window().BitBtnSaveClick(); });
    ASSERT_TRUE(Window().close());
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    const QString message = QStringLiteral("/mods/NewcomerMod/text/english/game/pro_item.msg");
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(f.GameFolder())), (QStringList{prototype, message}));
    QByteArray expectedTexts = texts;
    expectedTexts.replace(oldName, "{" + QByteArray::number(Window().View().item.item.MessageNumber()) +
                                       "}{}{Newcomer's Tonic}");
    EXPECT_EQ(ReadWholeFile(f.GameFolder() + message), expectedTexts);
}

// A critter copied into data\ unchanged (as older versions left it) hides a save into the mod:
// the page offers to remove that copy, and the save then goes into the mod.
TEST_F(RealDataNothingCopiedTest, AnOldCopyAboveTheModIsOfferedForRemovalWhenAKindsPageSaves) {
    const QByteArray critter = RealPrototype(QStringLiteral("00000005.pro"), QStringLiteral("critters"));
    const QString old = f.GameFolder() + QStringLiteral("/data/proto/critters/00000005.pro");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(old).path()));
    WriteWholeFile(old, critter);
    Start();
    ChooseWriteInto(Window(), QStringLiteral("NewcomerMod"));
    ChooseKind(ProtoKind::Critters);
    QTreeWidget* list = Form().ListViewKind;
    list->setCurrentItem(list->topLevelItem(4));
    ASSERT_EQ(list->topLevelItem(4)->text(0), QStringLiteral("00000005.pro"));
    auto* bonus = Window().findChild<QLineEdit*>(QStringLiteral("EditCritterBonusStrength"));
    ASSERT_NE(bonus, nullptr);
    bonus->setText(QStringLiteral("3"));
    emit bonus->editingFinished();
    QCoreApplication::processEvents();
    f.ui.confirmAnswers = {true};
    Window().Guarded([this] { Window().BitBtnSaveClick(); });

    ASSERT_EQ(f.ui.questions.size(), 1);
    EXPECT_TRUE(f.ui.questions[0].contains(QStringLiteral("That copy in data is the same as the one master.dat gives")))
        << f.ui.questions[0].toStdString();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(old));
    QByteArray expected = critter;
    qToBigEndian<qint32>(3, expected.data() + 0xBC);
    EXPECT_EQ(ReadWholeFile(ModFolder() + QStringLiteral("/proto/critters/00000005.pro")), expected);
}

// A read-only mount (as root), or a folder without write permission (as anyone else): the window
// starts and browses every kind; a save is refused with the system's reason and changes nothing.
TEST_F(RealDataNothingCopiedTest, AGameFolderThatCannotBeWrittenOpensBrowsesAndRefusesASaveWithTheReason) {
    std::unique_ptr<ReadOnlyMount> mount;
    QStringList madeReadOnly;
    if (RunningAsRoot()) {
        mount = ReadOnlyMount::Bind(f.GameFolder());
        if (!mount)
            GTEST_SKIP() << "this machine refuses a read-only bind mount";
    } else {
        QDirIterator folders(f.GameFolder(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        madeReadOnly << f.GameFolder();
        while (folders.hasNext())
            madeReadOnly << folders.next();
        for (const QString& folder : madeReadOnly)
            ::chmod(QFile::encodeName(folder).constData(), 0555);
    }
    const auto before = SnapshotOf(f.GameFolder());
    Start();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    BrowseEverything();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(Form().ComboBoxKind->count(), 0);

    SelectFile(QStringLiteral("00000003.pro"));
    Form().EditWeight->setText(QStringLiteral("7"));
    Window().MarkItemEdited();
    Window().Guarded([this] { Window().BitBtnSaveClick(); });
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("Read-only file system")) ||
                f.ui.messages[0].contains(QStringLiteral("Permission denied")))
        << f.ui.messages[0].toStdString();
    EXPECT_TRUE(Form().BitBtnSave->isEnabled()); // the edit still waits: nothing was counted as saved
    Form().EditWeight->setText(QString::number(FieldValue(Window().View().item.item.bytes, Common::Weight)));
    Window().Edits().ItemLoaded(); // the edit taken back, as Undo would
    EXPECT_TRUE(Window().close());
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(f.GameFolder())), QStringList());
    for (const QString& folder : madeReadOnly)
        ::chmod(QFile::encodeName(folder).constData(), 0755);
}

} // namespace
