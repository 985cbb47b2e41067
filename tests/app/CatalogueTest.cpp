// The item catalogue: "All" lists items.lst line by line, the type filters list the prototypes
// of one file size, and every listing ends by loading a row or showing the empty state.
#include "ItemWindowFixture.h"
#include "session/ProgramState.h"
#include "session/TForm_Splash.h"


#include <vector>

namespace {

using namespace ProtoLayout;

// The leading blanks are part of the text: the name field is compared whole, so a change in their
// number fails the empty-state tests.
const QString EmptyStateName = QStringLiteral("                                 FILE NOT FOUND");

class CatalogueTest : public ItemWindowTest {
protected:
    void ExpectEmptyState() {
        EXPECT_EQ(VisibleTabs(), QList<bool>(ItemTypeCount + 1, false)); // the flags and light too
        for (QWidget* control : {static_cast<QWidget*>(Form().EditWeight), static_cast<QWidget*>(Form().EditPrice),
                                 static_cast<QWidget*>(Form().StaticTextWeight),
                                 static_cast<QWidget*>(Form().StaticTextPrice), static_cast<QWidget*>(Form().BitBtnSave),
                                 static_cast<QWidget*>(Form().Edit_ItemID)})
            EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
        EXPECT_EQ(Form().Edit_item_name->text(), EmptyStateName);
        EXPECT_FALSE(Form().Edit_item_name->isEnabled());
        EXPECT_EQ(Form().Editor->toPlainText(), QStringLiteral("Nothing found"));
        EXPECT_FALSE(Form().Editor->isEnabled());
    }
    void ExpectItemShown() {
        for (QWidget* control : {static_cast<QWidget*>(Form().EditWeight), static_cast<QWidget*>(Form().EditPrice),
                                 static_cast<QWidget*>(Form().StaticTextWeight),
                                 static_cast<QWidget*>(Form().StaticTextPrice), static_cast<QWidget*>(Form().BitBtnSave),
                                 static_cast<QWidget*>(Form().Edit_ItemID)})
            EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
        EXPECT_TRUE(Form().Edit_item_name->isEnabled());
        EXPECT_TRUE(Form().Editor->isEnabled());
    }
    std::vector<QString> SampleProtos() const {
        std::vector<QString> paths;
        for (int n = 1; n <= 14; ++n)
            paths.push_back(Proto(ProtoFileName(n)));
        return paths;
    }
};

TEST_F(CatalogueTest, AllListsEveryLineInFileOrderNamedByItsPrototype) {
    WriteItemList({"00000003.pro", "00000001.pro", "", "00000004.proXYZ and more", "00000004.pro", "00000077.pro",
                   "00000002.pro", "00000090.pro", "00000006.PRO"});
    WriteWholeFile(Proto(QStringLiteral("00000060.pro")), QByteArray(70, '\0')); // on disk, never listed
    WriteWholeFile(Proto(QStringLiteral("00000090.pro")), QByteArray(7, '\0'));  // too short for its number
    Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    Form().BitBtnSave->setEnabled(true); // "All" disables it even when nothing was edited

    Choose("All1");

    // Each row by its prototype's MessageNumber, as the view names it, whatever the order of
    // the lines and the letter case of the name; a line whose prototype is missing or too short
    // by its line number: line k by message 100 x k, the sample game's item k.
    EXPECT_EQ(Rows(), QStringList({"00000003.pro|Bitter Tonic", "00000001.pro|Patchwork Vest", "|Bitter Tonic",
                                   "00000004.pro|Rusty Cleaver", "00000004.pro|Rusty Cleaver",
                                   "00000077.pro|Bent Spoon", "00000002.pro|Wooden Crate",
                                   "00000090.pro|Tin Plate Armor", "00000006.PRO|Bent Spoon"}));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Window().View().row, 0);
    EXPECT_EQ(Shown("Edit_ItemID"), QVariant("3"));
    EXPECT_EQ(Shown("Edit_item_name"), QVariant("Bitter Tonic")); // the view names by MessageNumber
    EXPECT_FALSE(Form().BitBtnSave->isEnabled());
    // The listing must not leave a splash form referenced once it is done.
    EXPECT_EQ(SplashReference, nullptr);
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    // The empty line: nothing to load, the pages and "Done" hidden, nothing asked of the archives.
    SelectRow(2);
    EXPECT_TRUE(Form().PageControl1->isHidden());
    EXPECT_TRUE(Form().BitBtnSave->isHidden());
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.ui.processEnds, 0);
}

// One value of the read-only policy, with the state the listed prototypes must have afterwards:
// "1" leaves them read-only, "0" writable.
struct PolicyCase {
    const char* policy;
    bool listedWritable;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const PolicyCase& c, std::ostream* out) { *out << "policy " << c.policy; }

class CatalogueAttributePolicy : public CatalogueTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(CatalogueAttributePolicy, AllGivesEveryListedPrototypeThePolicyAndLeavesTheOthers) {
    PrepareGame(GetParam().policy);
    WriteItemList({"00000001.pro", "00000002.pro", "00000077.pro", "00000004.pro"});
    Start();
    // Each sample file starts in the state opposite to the policy's, so a file that the listing
    // skips cannot pass for one it has set. This comes after Start(), so that nothing done at
    // start-up counts.
    for (const QString& path : SampleProtos())
        QFile::setPermissions(path, GetParam().listedWritable ? QFileDevice::ReadOwner
                                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Choose("All1");
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    for (int n : {1, 2, 4})
        EXPECT_EQ(Writable(Proto(ProtoFileName(n))), GetParam().listedWritable) << n;
    // The sample's ammunition, items 5 and 12, is in neither loop, so this test fixes nothing
    // about its permissions.
    for (int n : {3, 6, 7, 13}) // not listed, not ammunition: left alone
        EXPECT_EQ(Writable(Proto(ProtoFileName(n))), !GetParam().listedWritable) << n;
    // Giving the policy to a listed but missing prototype must not create the file.
    EXPECT_FALSE(QFile::exists(Proto(QStringLiteral("00000077.pro"))));
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyAttr, CatalogueAttributePolicy,
                         ::testing::Values(PolicyCase{"1", false}, PolicyCase{"0", true}),
                         [](const auto& info) { return std::string("Policy") + info.param.policy; });

TEST_F(CatalogueTest, ALineNamingTheParentFolderLeavesThatFolderAlone) {
    // Taken as names inside data/proto/items, ".." leads to data/proto and "." to the items folder
    // itself, so a policy applied by path alone would reach both folders.
    WriteItemList({"00000001.pro", "..", "."});
    Start();
    const QString protoFolder = f.GameFolder() + QStringLiteral("/data/proto");
    const QString itemsFolder = protoFolder + QStringLiteral("/items");
    Choose("All1");
    // The two odd lines still get their rows; only the change of permissions passes them by.
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_TRUE(Writable(protoFolder));
    EXPECT_TRUE(Writable(itemsFolder));
    // On a folder the execute permission is the right to enter it. Without it no prototype inside
    // could be opened, even with the folder still readable.
    EXPECT_TRUE(QFileInfo(itemsFolder).permissions() & QFileDevice::ExeOwner);
}

TEST_F(CatalogueTest, AnEmptyListShowsTheEmptyStateAndTheNextLoadShowsTheControlsAgain) {
    Start();
    const QByteArray list = ReadWholeFile(ItemList());
    WriteWholeFile(ItemList(), {});
    Choose("All1");
    EXPECT_TRUE(Rows().isEmpty());
    ExpectEmptyState();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    WriteWholeFile(ItemList(), list);
    Choose("All1");
    EXPECT_EQ(Rows().size(), 14);
    ExpectItemShown();
    EXPECT_EQ(VisibleTabs(), QList<bool>({true, false, false, false, false, false, false, true}));
}

TEST_F(CatalogueTest, ALooseListGoneShowsTheListTheArchivesHold) {
    WriteItemList({"00000001.pro", "00000002.pro"});
    Start();
    ASSERT_EQ(Rows().size(), 2);
    ASSERT_TRUE(QFile::remove(ItemList()));
    Choose("All1");
    EXPECT_EQ(Rows().size(), 14); // master.dat's list, read in memory
    EXPECT_FALSE(QFile::exists(ItemList()));
    ExpectItemShown();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

// One menu action with the type it stands for and the sample rows it must give. The names are the
// texts expected in those rows.
struct FilterCase {
    const char* action;
    ItemType type;
    int first;  // the sample game's two items of the type
    int second;
    const char* firstName;
    const char* secondName;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.action; }

class CatalogueTypeFilter : public CatalogueTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CatalogueTypeFilter, ListsTheListedPrototypesOfItsSizeNamedByTheirMessageNumber) {
    const FilterCase& c = GetParam();
    // Listed twice; an extra item named by its MessageNumber (message 200), not by its line;
    // one of the type that items.lst does not list; one of no type's size.
    AppendToItemList(ProtoFileName(c.first).toLatin1());
    AddItem(ProtoFileName(15), ProtoBuilder(c.type).Item(15).Set(Common::MessageNumber, 200).Bytes());
    WriteWholeFile(Proto(ProtoFileName(50)), ProtoBuilder(c.type).Item(50).Bytes());
    AddItem(ProtoFileName(16), ProtoBuilder(c.type).Item(16).Resize(70).Bytes());
    Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    Form().BitBtnSave->setEnabled(true);

    Choose(c.action);

    const QString first = ProtoFileName(c.first) + QLatin1Char('|') + QLatin1String(c.firstName);
    // In the list's order, as the game and the commands read it.
    EXPECT_EQ(Rows(), QStringList({first, ProtoFileName(c.second) + QLatin1Char('|') + QLatin1String(c.secondName),
                                   first, ProtoFileName(15) + QStringLiteral("|Wooden Crate")}));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Shown("Edit_ItemID"), QVariant(QString::number(c.first)));
    EXPECT_EQ(Window().View().item.item.TypeCode(), int(c.type));
    EXPECT_FALSE(Form().BitBtnSave->isEnabled());
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    // "All" shows the odd-sized prototype; its line (17) is named by message 1700, which is none.
    Choose("All1");
    EXPECT_EQ(Rows().size(), 17);
    EXPECT_TRUE(Rows().contains(ProtoFileName(16) + QLatin1Char('|')));
    EXPECT_FALSE(Rows().contains(ProtoFileName(50) + QLatin1Char('|')));
}

// The sample game holds its seven types twice in the same order, so the second item of a type is
// its first plus 7: armor is 1 and 8, keys are 7 and 14.
INSTANTIATE_TEST_SUITE_P(
    EveryType, CatalogueTypeFilter,
    ::testing::Values(FilterCase{"Armor1", ItemType::Armor, 1, 8, "Patchwork Vest", "Tin Plate Armor"},
                      FilterCase{"Container1", ItemType::Container, 2, 9, "Wooden Crate", "Tool Box"},
                      FilterCase{"Drugs1", ItemType::Drug, 3, 10, "Bitter Tonic", "Glow Pills"},
                      FilterCase{"Weapon1", ItemType::Weapon, 4, 11, "Rusty Cleaver", "Pipe Pistol"},
                      FilterCase{"Ammo1", ItemType::Ammo, 5, 12, "Pipe Shells", "Scrap Slugs"},
                      FilterCase{"Misc1", ItemType::Misc, 6, 13, "Bent Spoon", "Broken Radio"},
                      FilterCase{"Keys1", ItemType::Key, 7, 14, "Rusty Key", "Brass Key"}),
    [](const auto& info) { return std::string(info.param.action); });

TEST_F(CatalogueTest, AFilterAfterANewItemSelectsTheLastRowAndLoadsIt) {
    AddItem(ProtoFileName(15), ProtoBuilder(ItemType::Weapon).Item(15).Set(Weapon::Magazine, 33).Bytes());
    Start();
    // The flag is set by hand and the filter is called directly, in place of creating an item. The
    // weapons are then items 4, 11 and 15, so the new one is in row 2.
    Window().View().selectNewItem = true;
    Window().FilterItemList(FileSize(ItemType::Weapon));
    // The filter uses the flag up. If it stayed set, each later filter would jump to its last row.
    EXPECT_FALSE(Window().View().selectNewItem);
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(Window().View().row, 2);
    EXPECT_EQ(Shown("Edit_ItemID"), QVariant("15"));
    // The magazine size of 33 shows that the row was loaded into the view and not merely selected.
    EXPECT_EQ(Shown("EditAmmoCapacity"), QVariant("33"));

    // Without the flag the next filter starts at the top again.
    Choose("Weapon1");
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Shown("Edit_ItemID"), QVariant("4"));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CatalogueTest, AFilterWithoutMatchesShowsTheEmptyStateAndTheFirstPictures) {
    Start();
    // A list that names no key: the game has none to list (the archives hold them, unlisted).
    QByteArray list = ReadWholeFile(ItemList());
    for (const int key : {7, 14})
        list.replace(ProtoFileName(key).toLatin1() + "\r\n", QByteArray());
    WriteWholeFile(ItemList(), list);
    SelectFile(ProtoFileName(4));
    ASSERT_NE(Form().ComboBoxInventoryFrame->currentIndex(), 0);
    Form().BitBtnSave->setEnabled(true);

    Choose("Keys1");

    EXPECT_TRUE(Rows().isEmpty());
    ExpectEmptyState();
    EXPECT_EQ(Form().ComboBoxInventoryFrame->currentIndex(), 0);
    EXPECT_EQ(Form().ComboBoxGroundFrame->currentIndex(), 0);
    EXPECT_NE(Picture(Form().Image1), NotFoundPreview(PicturePreview::Inventory));
    EXPECT_FALSE(Form().BitBtnSave->isEnabled());
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

class CatalogueFilterAttributePolicy : public CatalogueTest, public ::testing::WithParamInterface<PolicyCase> {};

// A filter reads each listed prototype of its type for its name: reading must not leave it
// writable or read-only against the policy, whatever it was before.
TEST_P(CatalogueFilterAttributePolicy, AFilterGivesEveryListedPrototypeOfItsTypeThePolicyAndLeavesTheOthers) {
    PrepareGame(GetParam().policy);
    AddItem(ProtoFileName(15), ProtoBuilder(ItemType::Drug).Item(15).Bytes());
    WriteWholeFile(Proto(ProtoFileName(50)), ProtoBuilder(ItemType::Drug).Item(50).Bytes()); // not listed
    Start();
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner;
    const QFileDevice::Permissions writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Of the listed drugs, 3 is the one the filter loads, 10 and 15 are read for their names only.
    QFile::setPermissions(Proto(ProtoFileName(3)), writable);
    // The listed drugs start in mixed states, so either policy has something to change: "1" must
    // make 3 and 15 read-only, and "0" must make 10 writable.
    QFile::setPermissions(Proto(ProtoFileName(10)), readOnly);
    QFile::setPermissions(Proto(ProtoFileName(15)), writable);
    // Items 50 and 6 start opposite to the policy, so any touch by the filter would show.
    QFile::setPermissions(Proto(ProtoFileName(50)), GetParam().listedWritable ? readOnly : writable);
    QFile::setPermissions(Proto(ProtoFileName(6)), GetParam().listedWritable ? readOnly : writable);

    Choose("Drugs1");

    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // The loop below speaks for the listed drugs only if exactly these three were found, so the
    // test stops here otherwise.
    ASSERT_EQ(Rows().size(), 3);
    for (int n : {3, 10, 15})
        EXPECT_EQ(Writable(Proto(ProtoFileName(n))), GetParam().listedWritable) << n;
    for (int n : {50, 6}) // not listed, or not a drug: left alone
        EXPECT_EQ(Writable(Proto(ProtoFileName(n))), !GetParam().listedWritable) << n;
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyAttr, CatalogueFilterAttributePolicy,
                         ::testing::Values(PolicyCase{"1", false}, PolicyCase{"0", true}),
                         [](const auto& info) { return std::string("Policy") + info.param.policy; });

} // namespace
