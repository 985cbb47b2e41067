/*
 * Tests how the catalogue's search box works together with the menu's type filters. Text is typed
 * key by key into EditSearch, filters are chosen through their menu actions, and ShownFiles reads
 * back the rows left visible. The expected lists depend on the sample game's names and on the
 * order of the rows.
 */
#include "app/ItemWindowFixture.h"

#include <QTest>

namespace {

// The search box above the catalogue, on the sample game's 14 items: weapons 4 "Rusty Cleaver"
// and 11 "Pipe Pistol", drug 3 "Bitter Tonic", 10 "Glow Pills".
class CatalogueSearchTest : public ItemWindowTest {
protected:
    // Rows filtered out by hiding stay in the tree, so they are skipped here; column 0 holds the
    // file name.
    QStringList ShownFiles() {
        QStringList files;
        QTreeWidget* list = Form().ListViewFiles;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (!list->topLevelItem(i)->isHidden())
                files << list->topLevelItem(i)->text(0);
        return files;
    }
};

TEST_F(CatalogueSearchTest, TypingNarrowsTheRowsToAFileNameOrANameInAnyFilter) {
    Start();
    // A match may sit anywhere in the name: "0000001" is the end of 00000001 and the start of
    // 00000010 to 00000014.
    const struct {
        const char* filter; // the menu entry listing first, null for none
        QString typed;
        QStringList shown;
    } cases[] = {
        {nullptr, QStringLiteral("cleaver"), {QStringLiteral("00000004.pro")}},
        {nullptr, QStringLiteral("0000001"), {QStringLiteral("00000001.pro"), QStringLiteral("00000010.pro"),
                                             QStringLiteral("00000011.pro"), QStringLiteral("00000012.pro"),
                                             QStringLiteral("00000013.pro"), QStringLiteral("00000014.pro")}},
        {"Weapon1", QStringLiteral("PISTOL"), {QStringLiteral("00000011.pro")}},
        {"Drugs1", QStringLiteral("pi"), {QStringLiteral("00000010.pro")}}, // Glow Pills, not the pistol
        {"All1", QStringLiteral("nothing like it"), {}},
    };
    for (const auto& c : cases) {
        // keyClicks adds to the text already there, so the previous case's search must go first.
        Form().EditSearch->clear();
        if (c.filter)
            Choose(c.filter);
        QTest::keyClicks(Form().EditSearch, c.typed);
        EXPECT_EQ(ShownFiles(), c.shown) << c.typed.toStdString();
    }
}

TEST_F(CatalogueSearchTest, AListingKeepsTheSearchAndEscapeClearsIt) {
    Start();
    Form().EditSearch->setFocus();
    QTest::keyClicks(Form().EditSearch, QStringLiteral("rusty"));
    Choose("Weapon1");
    EXPECT_EQ(ShownFiles(), QStringList{QStringLiteral("00000004.pro")});
    Choose("All1");
    // The search outlives both listings: among weapons it left only item 4, among all items it
    // finds 7 as well.
    EXPECT_EQ(ShownFiles(), (QStringList{QStringLiteral("00000004.pro"), QStringLiteral("00000007.pro")})); // Rusty Key
    QTest::keyClick(Form().EditSearch, Qt::Key_Escape);
    EXPECT_TRUE(Form().EditSearch->text().isEmpty());
    EXPECT_EQ(ShownFiles().size(), 14);
}

} // namespace
