/*
 * Checks how catalogue rows are marked against the game's original, and the commands that list an
 * item's differences or put the original back. Each test begins from a started window whose marks
 * are all settled and unchanged, then edits, creates or lists items through the form and reads the
 * marks back from the rows. Marks are waited for before they are read, and a new listing is needed
 * before lines added to the item list or rows of other types can be checked.
 */
#include "app/ItemWindowFixture.h"
#include "editor/CatalogueMarks.h"
#include "game/MessageCache.h"

#include <QAction>
#include <QStatusBar>

namespace {

using namespace ProtoLayout;

// The sample game with every file loose as the archive holds it: everything is as the original
// until the test changes it. Weapon 4 "Rusty Cleaver" has minimum damage 6.
class OriginalMarksTest : public ItemWindowTest {
protected:
    // A message left over from the start would shift the counts and indexes the tests check in the
    // message list, so the fixture stops here if there is one.
    void SetUp() override {
        Start();
        Window().Marks().WaitForAll();
        ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    }
    // Empty both when the file has no row and when its row carries no mark, so a comparison with a
    // definite mark fails in either case.
    std::optional<ItemMark> Mark(const QString& file) {
        Window().Marks().WaitForAll();
        const int row = RowOf(file);
        return row < 0 ? std::nullopt : CatalogueMarks::MarkOf(Form().ListViewFiles->topLevelItem(row));
    }
    // Reports in row order and leaves out unchanged rows. A row without a mark is reported as
    // "unknown", so an empty result proves that every row was marked and found unchanged.
    QStringList Marked() {
        Window().Marks().WaitForAll();
        QStringList marked;
        for (int row = 0; row < Form().ListViewFiles->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = Form().ListViewFiles->topLevelItem(row);
            const auto mark = CatalogueMarks::MarkOf(item);
            if (!mark)
                marked << item->text(0) + QStringLiteral(" unknown");
            else if (*mark != ItemMark::Unchanged)
                marked << item->text(0) + (*mark == ItemMark::New       ? QStringLiteral(" new")
                                           : *mark == ItemMark::Missing ? QStringLiteral(" missing")
                                                                        : QStringLiteral(" changed"));
        }
        return marked;
    }
    // An empty argument leaves that field as it is, so this cannot be used to save an empty name.
    void SaveWeapon4(const QString& minDamage, const QString& name) {
        SelectFile(QStringLiteral("00000004.pro"));
        if (!minDamage.isEmpty())
            Form().EditMinDmg->setText(minDamage);
        if (!name.isEmpty())
            Form().Edit_item_name->setText(name);
        Window().BitBtnSaveClick();
    }
    // The action must exist in the window under exactly this object name.
    bool Enabled(const char* action) { return Window().findChild<QAction*>(QLatin1String(action))->isEnabled(); }
};

TEST_F(OriginalMarksTest, ChangedAndNewItemsAreMarkedAndTheRestLeftAlone) {
    EXPECT_EQ(Marked(), QStringList());
    SaveWeapon4(QStringLiteral("9"), {});
    SelectFile(QStringLiteral("00000002.pro"));
    Form().Edit_item_name->setText(QStringLiteral("Big Crate"));
    Window().BitBtnSaveClick();
    Choose("Misc3"); // File > New > Misc
    // Creating an item leaves only its own type listed, so all items are listed again to bring
    // rows 2 and 4 back.
    Choose("All1");
    EXPECT_EQ(Marked(), (QStringList{QStringLiteral("00000002.pro changed"), QStringLiteral("00000004.pro changed"),
                                     QStringLiteral("00000015.pro new")}));
    const QTreeWidgetItem* row = Form().ListViewFiles->topLevelItem(RowOf(QStringLiteral("00000004.pro")));
    EXPECT_EQ(row->toolTip(0), QStringLiteral("Changed: differs from the game's original"));
}

TEST_F(OriginalMarksTest, TheChangedFieldsAreListedInThePagesTerms) {
    SelectFile(QStringLiteral("00000004.pro"));
    EXPECT_FALSE(Enabled("ChangesFromOriginal1"));
    EXPECT_FALSE(Enabled("RevertToOriginal1"));
    SaveWeapon4(QStringLiteral("9"), QStringLiteral("Sharp Cleaver"));
    Form().ComboBoxDmgType->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand.
    Form().ComboBoxDmgType->activated(2);
    Window().BitBtnSaveClick();
    ASSERT_EQ(Mark(QStringLiteral("00000004.pro")), ItemMark::Changed);
    ASSERT_TRUE(Enabled("ChangesFromOriginal1"));
    Choose("ChangesFromOriginal1");
    ASSERT_EQ(f.ui.messages.size(), 1);
    // The changes come from two saves, yet all are listed, because the comparison is with the
    // original and not with the last save. Row 4 of the damage list is the original type and row 2
    // the chosen one.
    EXPECT_EQ(f.ui.messages[0],
              QStringLiteral("00000004.pro differs from the game's original in:\n"
                             "Name: Rusty Cleaver -> Sharp Cleaver\n"
                             "Dmg min: 6 -> 9\n"
                             "Dmg type: ") +
                  Form().ComboBoxDmgType->itemText(4) + QStringLiteral(" -> ") + Form().ComboBoxDmgType->itemText(2));
}

TEST_F(OriginalMarksTest, RevertPutsBackTheOriginalBytesAndTextsAfterAskingAndIsOffWhileEditing) {
    // Read before the first save, while the loose file still equals the archive's.
    const QByteArray original = ReadWholeFile(Proto(QStringLiteral("00000004.pro")));
    SaveWeapon4(QStringLiteral("9"), QStringLiteral("Sharp Cleaver"));
    ASSERT_EQ(Mark(QStringLiteral("00000004.pro")), ItemMark::Changed);

    Form().EditMaxDmg->setText(QStringLiteral("30")); // an edit pending: no revert
    EXPECT_FALSE(Window().findChild<QMenu*>(QStringLiteral("Item1"))->menuAction()->isEnabled());
    // Ends the pending edit, so the menu can be used again and the revert has two changed damage
    // values to undo.
    Window().BitBtnSaveClick();

    f.ui.confirmAnswers = {false};
    Choose("RevertToOriginal1");
    EXPECT_NE(ReadWholeFile(Proto(QStringLiteral("00000004.pro"))), original); // "No": nothing written
    f.ui.confirmAnswers = {true};
    Choose("RevertToOriginal1");
    ASSERT_EQ(f.ui.questions.size(), 2);
    EXPECT_EQ(f.ui.questions[1], QStringLiteral("Put back the game's original of 00000004.pro: its prototype, its "
                                                "name and its description? Your changes to it are lost."));
    EXPECT_EQ(ReadWholeFile(Proto(QStringLiteral("00000004.pro"))), original);
    // An item's name has message number 100 times its item number: 4 gives 400, as 15 gives 1500.
    EXPECT_EQ(ReadMessageText(ItemTextCache(), 400), QByteArray("Rusty Cleaver"));
    EXPECT_EQ(Mark(QStringLiteral("00000004.pro")), ItemMark::Unchanged);
    EXPECT_EQ(Shown("EditMinDmg"), QVariant(QStringLiteral("6")));
    EXPECT_FALSE(Enabled("RevertToOriginal1"));
    // The saved steps named values the revert replaced: forgotten, and said.
    EXPECT_FALSE(Enabled("Undo1"));
    EXPECT_EQ(Window().statusBar()->currentMessage(),
              QStringLiteral("Undo history cleared: 00000004.pro was put back to the game's original."));
}

// A line with no prototype in any layer, or an empty one, is the mod's fault: marked missing,
// apart from an item the game does not have, which is new.
TEST_F(OriginalMarksTest, ALineNoLayerHoldsIsMissingAndNotNew) {
    Choose("Misc3"); // File > New > Misc: 00000015.pro
    AppendToItemList("00000099.pro");
    AppendToItemList("");
    Choose("All1");
    // The last entry starts with a space because the empty line gives its row an empty file name.
    EXPECT_EQ(Marked(), (QStringList{QStringLiteral("00000015.pro new"), QStringLiteral("00000099.pro missing"),
                                     QStringLiteral(" missing")}));
    const QTreeWidgetItem* row = Form().ListViewFiles->topLevelItem(RowOf(QStringLiteral("00000099.pro")));
    EXPECT_EQ(row->toolTip(0), QStringLiteral("Missing: no layer of the game holds this line's prototype"));
    EXPECT_NE(row->foreground(0), Form().ListViewFiles->topLevelItem(RowOf(QStringLiteral("00000015.pro")))->foreground(0));
}

} // namespace
