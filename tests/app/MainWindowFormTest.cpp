/*
 * Starts the real main window once per test on a valid configuration and compares its widget tree
 * with tables of expected values. Widgets are looked up by objectName, so those names are the
 * contract between the form and these tests. The first tests check place, page, order, caption and
 * state of the controls; two later ones walk the hand-placed containers and measure overlaps and
 * cut-off captions with the running style and font. The last ones compare the rows of the
 * drop-down lists, first as start-up leaves them and then after the built-in rows have been put
 * back.
 */
#include "editor/TForm_Main.h"
#include "editor/WindowLists.h"
#include "session/AppContext.h"
#include "support/ProgramFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives each test a window of its own, already shown, so a test may switch pages, clear the
// catalogue or refill lists without affecting the next one.
class MainWindowFormTest : public ::testing::Test {
protected:
    // The configuration has to be on disk before the context and the form are built. Without it
    // start-up would take the first-run path, which asks for a game folder.
    void SetUp() override {
        f.WriteValidConfig();
        m_context = std::make_unique<AppContext>(f.ProgramFolder(), f.GuardName(), f.ui);
        m_form = std::make_unique<TForm_Main>(*m_context);
        m_form->show(); // the pages get their size from a shown page control
    }
    // Searches the whole tree below the form, so it also reaches controls on pages that are not in
    // front. It gives null when either the name or the requested type does not match.
    template <class T = QWidget> T* Find(const char* name) const { return m_form->findChild<T*>(QLatin1String(name)); }
    QWidget* Client() const { return m_form->centralWidget(); }

    // The declaration order matters: members are destroyed in reverse, so the form goes before the
    // context it was built on, and the context before the folders and the user interface services
    // of the fixture.
    ProgramFixture f;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TForm_Main> m_form;
};

// One expected control. The kind is the exact class name from the meta-object, so a subclass with
// a Q_OBJECT macro of its own would not match, and the geometry is relative to the parent widget.
struct Placement {
    const char* name;
    const char* kind;
    QRect geometry;
};

// The numbers fit together: the kind list and the search box end at 80 + 161 = 241, the width of
// the catalogue below them, and the catalogue runs from 24 to 24 + 514 = 538, the bottom of the
// client area. Moving one control usually means changing its neighbours in this table too.
TEST_F(MainWindowFormTest, TheControlsAboveThePagesSitWhereTheyBelongInTheClientArea) {
    const std::vector<Placement> placements = {
        {"ComboBoxKind", "QComboBox", {0, 0, 78, 22}},
        {"EditSearch", "QLineEdit", {80, 0, 161, 22}},
        {"ListViewFiles", "QTreeWidget", {0, 24, 241, 514}},
        {"Edit_item_name", "QLineEdit", {288, 1, 489, 21}},
        {"Editor", "QTextEdit", {288, 25, 489, 48}},
        {"ComboBoxInventoryFrame", "QComboBox", {416, 76, 137, 21}},
        {"ComboBoxGroundFrame", "QComboBox", {632, 76, 145, 21}},
        {"Edit_ItemID", "QLineEdit", {288, 102, 45, 21}},
        {"EditWeight", "QLineEdit", {288, 131, 45, 21}},
        {"EditPrice", "QLineEdit", {288, 160, 45, 21}},
        {"ComboBox_Material_Type", "QComboBox", {264, 203, 68, 21}},
        {"Image1", "QLabel", {338, 102, 215, 147}},
        {"Image2", "QLabel", {560, 102, 215, 147}},
        {"BitBtnSave", "QPushButton", {248, 240, 65, 25}},
        {"ComboBox_Scripts", "QComboBox", {376, 259, 401, 21}},
        {"PageControl1", "QTabWidget", {248, 277, 529, 260}},
    };
    // The null check is an ASSERT because the lines after it use the pointer; it ends the whole
    // test, so rows after a missing control go unchecked. The other checks are EXPECTs and let one
    // run report several misplaced controls.
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        QWidget* widget = Find(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), p.kind);
        // The rectangle only means something together with the parent: a control moved into a
        // panel could keep the same numbers and still appear elsewhere in the window.
        EXPECT_EQ(widget->parentWidget(), Client());
        EXPECT_EQ(widget->geometry(), p.geometry);
    }
}

// A page with the controls that must be found somewhere below it. The list is a minimum:
// additional controls on the page do not fail the test.
struct PageControls {
    const char* page;
    std::vector<std::pair<const char*, const char*>> controls; // objectName, kind
};

TEST_F(MainWindowFormTest, EveryPageHoldsItsControls) {
    const std::vector<PageControls> pages = {
        {"TabSheetArmor",
         {{"EditArmorClass", "QLineEdit"},
          {"EditDRnormal", "QLineEdit"},
          {"EditDRlaser", "QLineEdit"},
          {"EditDRfire", "QLineEdit"},
          {"EditDRplasma", "QLineEdit"},
          {"EditDRelectrical", "QLineEdit"},
          {"EditDREMP", "QLineEdit"},
          {"EditDRexplosion", "QLineEdit"},
          {"EditDTnormal", "QLineEdit"},
          {"EditDTlaser", "QLineEdit"},
          {"EditDTfire", "QLineEdit"},
          {"EditDTplasma", "QLineEdit"},
          {"EditDTelectrical", "QLineEdit"},
          {"EditDTEMP", "QLineEdit"},
          {"EditDTexplosion", "QLineEdit"},
          {"ComboBox_Armor_Perk", "QComboBox"},
          {"ComboBox1", "QComboBox"},
          {"ComboBox2", "QComboBox"},
          {"Image3", "QLabel"},
          {"Image4", "QLabel"}}},
        {"TabSheetContainer", {{"Edit_max_size", "QLineEdit"}}},
        {"TabSheetDrug",
         {{"ComboBox_Stat1", "QComboBox"},
          {"ComboBox_Stat2", "QComboBox"},
          {"ComboBox_Stat3", "QComboBox"},
          {"Edit_st1_imm", "QLineEdit"},
          {"Edit_st2_imm", "QLineEdit"},
          {"Edit_st3_imm", "QLineEdit"},
          {"Edit_mid_begin", "QLineEdit"},
          {"Edit_st1_mid", "QLineEdit"},
          {"Edit_st2_mid", "QLineEdit"},
          {"Edit_st3_mid", "QLineEdit"},
          {"Edit_long_begin", "QLineEdit"},
          {"Edit_st1_long", "QLineEdit"},
          {"Edit_st2_long", "QLineEdit"},
          {"Edit_st3_long", "QLineEdit"},
          {"ComboBox_WD_effect", "QComboBox"},
          {"Edit_addict_begin", "QLineEdit"},
          {"Edit_addict_rate", "QLineEdit"}}},
        {"TabSheetWeapon", {{"ComboBoxATmode1", "QComboBox"},      {"ComboBoxATmode2", "QComboBox"},
                            {"EditRangeMode1", "QLineEdit"},       {"EditRangeMode2", "QLineEdit"},
                            {"EditAPmode1", "QLineEdit"},          {"EditAPmode2", "QLineEdit"},
                            {"EditMinDmg", "QLineEdit"},           {"EditMaxDmg", "QLineEdit"},
                            {"ComboBoxDmgType", "QComboBox"},      {"ComboBoxFiringFrame", "QComboBox"},
                            {"ComboBoxHoldFrame", "QComboBox"},    {"CheckBox_1Hand", "QCheckBox"},
                            {"CheckBox_2Hand", "QCheckBox"},       {"CheckBox_BigGun", "QCheckBox"},
                            {"CheckBox_Use", "QCheckBox"},         {"ComboBox_Perk", "QComboBox"},
                            {"ComboBox_FireSoundID", "QComboBox"}, {"EditMinStrenght", "QLineEdit"},
                            {"EditCriticalFail", "QLineEdit"},     {"ComboBoxAmmoType", "QComboBox"},
                            {"ComboBoxDefaultAmmo", "QComboBox"},  {"EditAmmoCapacity", "QLineEdit"},
                            {"EditBurstRound", "QLineEdit"}}},
        {"TabSheetAmmo",
         {{"ComboBoxCaliberType", "QComboBox"},
          {"EditAmmoInMag", "QLineEdit"},
          {"EditACmod", "QLineEdit"},
          {"EditDRmod", "QLineEdit"},
          {"EditDmgmodA", "QLineEdit"},
          {"EditDmgmodB", "QLineEdit"}}},
        {"TabSheetMisc", {}},
        {"TabSheetKey", {}},
    };
    // With an empty control list, as for TabSheetMisc and TabSheetKey, the inner loop does nothing
    // and the row only proves that the page exists.
    for (const PageControls& row : pages) {
        QWidget* page = Find(row.page);
        ASSERT_NE(page, nullptr) << row.page;
        for (const auto& [name, kind] : row.controls) {
            SCOPED_TRACE(name);
            // The search starts at the page and not at the form, which is what proves the control
            // sits on this page. It is recursive, so a control inside a panel on the page counts
            // as well.
            QWidget* widget = page->findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(widget, nullptr) << "not on " << row.page;
            EXPECT_STREQ(widget->metaObject()->className(), kind);
        }
    }
}

// The order is checked by index, so inserting a tab in the middle fails for each page after it,
// even though the pages themselves are unchanged.
TEST_F(MainWindowFormTest, ThePagesAreTheSevenItemTypesInCodeOrderThenTheFlagsAndLight) {
    auto* pages = Find<QTabWidget>("PageControl1");
    ASSERT_NE(pages, nullptr);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"TabSheetArmor", "ARMOR"},   {"TabSheetContainer", "CONTAINER"}, {"TabSheetDrug", "DRUG"},
        {"TabSheetWeapon", "WEAPON"}, {"TabSheetAmmo", "AMMO"},           {"TabSheetMisc", "MISC"},
        {"TabSheetKey", "KEY"},       {"TabSheetItemFlags", "Flags and light"}};
    // The loop runs to the number of real pages but indexes the expected table, so the sizes must
    // agree before it starts or it would read past the end of the vector.
    ASSERT_EQ(pages->count(), qsizetype(expected.size()));
    for (int i = 0; i < pages->count(); ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), QLatin1String(expected[size_t(i)].first)) << i;
        EXPECT_EQ(pages->tabText(i), QLatin1String(expected[size_t(i)].second)) << i;
    }
}

TEST_F(MainWindowFormTest, LabelsButtonAndCheckBoxesCarryTheirCaptions) {
    const std::vector<std::pair<const char*, const char*>> captions = {
        {"LabelItemID", "item ID"},
        {"StaticTextWeight", "Weight"},
        {"StaticTextPrice", "Cost"},
        {"LabelMaterial", "Material"},
        {"LabelItemName", "Name"},
        {"LabelDescription", "Desc"},
        {"LabelScripts", "Scripts"},
        {"LabelInventoryFrame", "Inven. frame"},
        {"LabelGroundFrame", "Grnd. frame"},
        {"BitBtnSave", "Done"},
        {"LabelArmorClass", "Armor Class"},
        {"LabelDR", "DR %"},
        {"LabelDT", "DT"},
        {"LabelArmorPerk", "Perk"},
        {"LabelMaleFid", "Male Fid"},
        {"LabelFemaleFid", "Female Fid"},
        {"LabelMaxSize", "Max size:"},
        {"LabelStat1", "Effect stat 1"},
        {"LabelStat2", "Effect stat 2"},
        {"LabelStat3", "Effect stat 3"},
        {"Label_imm", "Immediate"},
        {"LabelMidBegin", "Mid-time begin time"},
        {"Label_mid", "Mid-time"},
        {"LabelLongBegin", "Long-time begin time"},
        {"Label_long", "Long-time"},
        {"LabelWDEffect", "Withdrawal effect"},
        {"LabelAddictBegin", "Addiction begin time"},
        {"LabelAddictRate", "Addiction rate %"},
        {"LabelAttackMode", "Atack mode"},
        {"LabelRange", "Range"},
        {"LabelAPoints", "APoints"},
        {"LabelDmg", "Dmg"},
        {"LabelDmgMin", "min"},
        {"LabelDmgMax", "max"},
        {"LabelDmgType", "Dmg type"},
        {"LabelFiringFrame", "Firing frame (Proj. PID)"},
        {"LabelHoldFrame", "Hold frame"},
        {"CheckBox_1Hand", "1Hand"},
        {"CheckBox_2Hand", "2Hand"},
        {"CheckBox_BigGun", "BigGun"},
        {"CheckBox_Use", "Use"},
        {"LabelWeaponPerk", "Perk"},
        {"LabelSoundID", "Sound ID char"},
        {"LabelMinST", "Min ST"},
        {"LabelCritFail", "Crit Fail"},
        {"LabelAmmoType", "Caliber type"},
        {"LabelDefaultAmmo", "Def. ammo"},
        {"LabelMagazine", "Magazine"},
        {"LabelBurstRounds", "Burst rounds"},
        {"LabelCaliberType", "Caliber type"},
        {"LabelAmmoInMag", "Ammo in mag"},
        {"LabelACmod", "AC mod %"},
        {"LabelDRmod", "DR mod %"},
        {"LabelDmgmodA", "Dmg mod A"},
        {"LabelDmgmodB", "Dmg mod B"},
    };
    // Names are resolved over the whole form, so labels on the pages are covered along with those
    // above them. The texts are compared as stored, which means that an ampersand added for a
    // keyboard shortcut would count as a difference.
    for (const auto& [name, caption] : captions) {
        SCOPED_TRACE(name);
        QWidget* widget = Find(name);
        ASSERT_NE(widget, nullptr);
        QString text;
        // QCheckBox and QPushButton both derive from QAbstractButton, so the check boxes and
        // BitBtnSave share the second branch. A widget of another class ends the test through
        // FAIL, since there is no text to compare.
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else
            FAIL() << "no caption on a " << widget->metaObject()->className();
        EXPECT_EQ(text, QString::fromUtf8(caption));
    }
    // The combo box has no caption property that the loop above could read, so its tooltip is
    // checked by itself.
    EXPECT_EQ(Find("ComboBox_Material_Type")->toolTip(), QStringLiteral("Material type"));
}

TEST_F(MainWindowFormTest, TheUseBoxIsNeverShownAndTheOtherThreeAre) {
    // A child of a tab page counts as visible only while its page is in front. Without this switch
    // the three expectations at the end would depend on which page start-up had chosen.
    Find<QTabWidget>("PageControl1")->setCurrentWidget(Find("TabSheetWeapon"));
    // isHidden tells that the box itself was hidden, while isVisible is also false when merely a
    // parent is not shown. Checking both shows that the box stays away even with its page in
    // front.
    EXPECT_TRUE(Find("CheckBox_Use")->isHidden());
    EXPECT_FALSE(Find("CheckBox_Use")->isVisible());
    for (const char* name : {"CheckBox_1Hand", "CheckBox_2Hand", "CheckBox_BigGun"})
        EXPECT_TRUE(Find(name)->isVisible()) << name;
}

TEST_F(MainWindowFormTest, TheCatalogueIsAReportOfFileNameAndItemName) {
    auto* list = Find<QTreeWidget>("ListViewFiles");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("File Name"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Item Name"));
    EXPECT_EQ(list->columnWidth(0), 78);
    EXPECT_TRUE(list->header()->stretchLastSection());
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A whole prototype file name fits the first column.
    list->clear();
    // The list was emptied first, so this row is the one at index (0, 0) that is measured below.
    // The list takes ownership of the item and deletes it at the next clear.
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("00000000.pro"), QStringLiteral("x")}));
    // The delegate computes its hint from the option it is given, so the option must carry the
    // list's own font, metrics and widget. A default option would measure with other settings and
    // make the width comparison meaningless.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.widget = list;
    // This is the width the delegate wants for the whole cell, its margins included, and not just
    // that of the text. The column is 78 pixels wide, so a hint of 79 would already fail.
    const QSize needed = list->itemDelegate()->sizeHint(option, list->model()->index(0, 0));
    EXPECT_LE(needed.width(), list->columnWidth(0));
    list->clear();
    // The chosen item stays marked while the user types into the fields.
    EXPECT_EQ(list->palette().color(QPalette::Inactive, QPalette::Highlight),
              list->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(MainWindowFormTest, EditBoxesTakeTextAndOnlyTheNumbersOfThePrototypesAreReadOnly) {
    auto* itemId = Find<QLineEdit>("Edit_ItemID");
    auto* pid = Find<QLineEdit>("EditKindPid"); // the page of the other kinds
    // The policy is a set of bits. Qt::ClickFocus is 2, and 2 & 1 gives 0, so a box that can be
    // clicked to copy its number passes; Qt::StrongFocus is 11, and 11 & 1 gives 1, so it fails.
    for (QLineEdit* number : {itemId, pid}) {
        EXPECT_TRUE(number->isReadOnly());
        EXPECT_FALSE(number->focusPolicy() & Qt::TabFocus); // no tab stop
    }
    // The search is recursive and takes in each line edit below the client area, on whichever
    // page. A new read-only box therefore fails here until it is added to the exceptions.
    for (QLineEdit* edit : Client()->findChildren<QLineEdit*>()) {
        if (edit != itemId && edit != pid) {
            EXPECT_FALSE(edit->isReadOnly()) << edit->objectName().toStdString();
        }
    }
    // With rich text refused, pasted text loses its formatting and arrives as plain characters.
    // The scroll bar stays on so that the width left for the text does not change as lines are
    // added.
    auto* editor = Find<QTextEdit>("Editor");
    EXPECT_FALSE(editor->acceptRichText());
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (QComboBox* box : Client()->findChildren<QComboBox*>())
        EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();
}

// Fixed sizes matter here because a QLabel would otherwise be free to take its size from its
// picture. The item previews and the smaller ones of the armor page have different sizes.
TEST_F(MainWindowFormTest, ThePreviewsHaveTheirPictureSizes) {
    const std::vector<std::pair<const char*, QSize>> previews = {
        {"Image1", {215, 147}}, {"Image2", {215, 147}}, {"Image3", {137, 129}}, {"Image4", {137, 129}}};
    for (const auto& [name, size] : previews) {
        auto* image = Find<QLabel>(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_EQ(image->size(), size) << name;
    }
    // pointSize gives -1 for a font whose size was set in pixels, so the check also demands that
    // the size was set in points.
    for (const char* name : {"ComboBoxInventoryFrame", "ComboBoxGroundFrame", "ComboBox1", "ComboBox2"}) {
        auto* box = Find<QComboBox>(name);
        EXPECT_TRUE(box->font().bold()) << name;
        EXPECT_EQ(box->font().pointSize(), 8) << name;
    }
    EXPECT_EQ(Find<QComboBox>("ComboBoxInventoryFrame")->maxVisibleItems(), 15);
    EXPECT_EQ(Find<QComboBox>("ComboBoxGroundFrame")->maxVisibleItems(), 15);
}

// The containers whose children are placed by hand: the client area, each page, the hold-frame panel.
std::vector<QWidget*> HandPlacedContainers(QWidget* client) {
    // The client area comes first and is followed by those pages without a layout. Pages with one
    // are left out because the layout, and not a table of rectangles, decides where their children
    // go.
    std::vector<QWidget*> containers = {client};
    auto* pages = client->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (int i = 0; i < pages->count(); ++i)
        if (!pages->widget(i)->layout()) // the pages made from the field table are laid out
            containers.push_back(pages->widget(i));
    // The panel is added by hand because it is a container inside another one, which the loop over
    // the pages does not reach. If it is missing, a null entry is added, and the overlap test
    // stops at it.
    containers.push_back(client->findChild<QWidget*>(QStringLiteral("PanelHoldFrame")));
    return containers;
}

TEST_F(MainWindowFormTest, NoTwoControlsOverlapAndEachLiesInsideItsPage) {
    // The script list reaches three pixels down into the page control's tab row, beside the tabs.
    const auto allowed = [](const QWidget* a, const QWidget* b) {
        // Both names go into one list, so the order in which the two widgets arrive does not
        // matter. The script list covers the rows 259 to 279 and the page control begins at 277,
        // so they share the rows 277, 278 and 279.
        const QStringList pair = {a->objectName(), b->objectName()};
        return pair.contains(QStringLiteral("ComboBox_Scripts")) && pair.contains(QStringLiteral("PageControl1"));
    };
    for (QWidget* container : HandPlacedContainers(Client())) {
        ASSERT_NE(container, nullptr);
        SCOPED_TRACE(container->objectName().toStdString());
        QList<QWidget*> children;
        // Only direct children share one coordinate system, so only they can be compared. The
        // filter asks isHidden and not isVisible: controls on a page that is not in front are
        // invisible without being hidden, and they must still be checked. A hidden control such as
        // CheckBox_Use may lie under another.
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden() && !child->inherits("QMenuBar"))
                children << child;
        // An empty container would pass the loops below without a single comparison, so it counts
        // as a failure.
        ASSERT_FALSE(children.isEmpty());
        for (qsizetype i = 0; i < children.size(); ++i) {
            const QRect a = children[i]->geometry();
            // Child geometry starts at the container's top left corner, as rect() does, so the two
            // can be compared directly. A child may touch the edge but not cross it.
            EXPECT_TRUE(container->rect().contains(a))
                << children[i]->objectName().toStdString() << " leaves its container";
            // Starting at i + 1 compares each pair once: four children give six comparisons.
            // Rectangles that merely touch do not intersect, so a box over the columns 0 to 77 may
            // have a neighbour that starts at 78.
            for (qsizetype j = i + 1; j < children.size(); ++j)
                EXPECT_TRUE(allowed(children[i], children[j]) || !a.intersects(children[j]->geometry()))
                    << children[i]->objectName().toStdString() << " overlaps "
                    << children[j]->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowFormTest, EveryCaptionFitsItsBox) {
    for (QWidget* container : HandPlacedContainers(Client())) {
        // Hidden children are not filtered out here, so their captions are measured too.
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const std::string name = child->objectName().toStdString();
            // Labels without text, such as those that hold a picture, fail this condition and also
            // the two casts after it, so they are passed over.
            if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
                // The contents rectangle leaves out the frame of the label, which is the part
                // where text cannot be drawn.
                const QRect room = label->contentsRect();
                const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
                EXPECT_LE(text.width(), room.width()) << name;
                EXPECT_LE(text.height(), room.height()) << name;
            } else if (qobject_cast<QCheckBox*>(child)) {
                // The size hint of a check box includes the square and its gap as well as the
                // text, so no extra margin has to be added.
                EXPECT_LE(child->sizeHint().width(), child->width()) << name;
            } else if (auto* button = qobject_cast<QPushButton*>(child)) {
                // The room needed is worked out from the text and the style's margin on both
                // sides. With a margin of 4, for example, the 65 pixels of BitBtnSave would leave
                // 65 - 2 * 4 = 57 for its caption.
                const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin, button->width())
                    << name;
            }
        }
    }
}

TEST_F(MainWindowFormTest, ShortFixedListsShowTheirLongestRowWhole) {
    // Lists whose rows never come from the game files: their longest row must not be cut.
    for (const char* name : {"ComboBoxATmode1", "ComboBoxATmode2", "ComboBoxHoldFrame", "ComboBox1", "ComboBox2",
                             "ComboBox_Stat1", "ComboBox_Stat2", "ComboBox_Stat3"}) {
        auto* box = Find<QComboBox>(name);
        ASSERT_NE(box, nullptr) << name;
        // An empty box has a small size hint and would pass the width check without proving
        // anything.
        ASSERT_GT(box->count(), 0) << name;
        EXPECT_LE(box->sizeHint().width(), box->width()) << name;
    }
}

// Lists whose rows are not replaced at start-up hold them as soon as the window exists.
TEST_F(MainWindowFormTest, TheWindowStartsWithTheFixedRows) {
    // The lists are read as start-up left them, without a refill. ComboBox_Stat1 has 40 rows
    // against 39 in the other two because one more choice stands before its "None".
    const std::vector<std::pair<const char*, int>> counts = {
        {"ComboBox1", 103},     {"ComboBox2", 103},        {"ComboBox_Stat1", 40},
        {"ComboBox_Stat2", 39}, {"ComboBox_Stat3", 39},    {"ComboBoxATmode1", 9},
        {"ComboBoxATmode2", 9}, {"ComboBoxHoldFrame", 11}, {"ComboBox_FireSoundID", 64}};
    for (const auto& [name, count] : counts)
        EXPECT_EQ(Find<QComboBox>(name)->count(), count) << name;
}

// The count covers the whole list while the rows are only samples, mostly from its ends and from
// places where a shifted or altered row would show.
struct ListRows {
    const char* name;
    int count;
    std::vector<std::pair<int, const char*>> rows; // row, exact text
};

TEST_F(MainWindowFormTest, EveryFixedListHasItsBuiltInRows) {
    // Start-up replaces some of them from the game files: put the built-in rows back first.
    FillBuiltInLists(*m_form);
    // Three boxes share this table. "None" is the last row here, 119 of 120, whereas in the
    // calibers and the attack modes it is row 0, so code that wants "no choice" cannot use the
    // same index for each list.
    const std::vector<std::pair<int, const char*>> perks = {{0, "Awareness"},
                                                            {36, "ERROR -- UNIMPED  # was -- Friendly Foe"},
                                                            {75, "Dermal Impact Asslt. Enhance."},
                                                            {118, "Jinxed"},
                                                            {119, "None"}};
    const std::vector<std::pair<int, const char*>> calibers = {
        {0, "None"}, {2, "Flamethrower Fuel"}, {16, "4.7mm caseless"}, {18, "7.62mm"}};
    const std::vector<std::pair<int, const char*>> worn = {
        {0, "reserv"}, {1, "hapowr,21,1"}, {8, "hmbjmp,11"}, {102, "mabos2,102"}};
    const std::vector<std::pair<int, const char*>> attackModes = {{0, "None"}, {2, "Kick leg"}, {8, "Flame"}};
    // Row numbers differ between similar lists: "Strength" is row 2 in ComboBox_Stat1 but row 1 in
    // ComboBox_Stat2. In the sampled rows of ComboBox_FireSoundID after the first, the number
    // shown is the row plus 32: row 33 gives 65, the ASCII code of the A beside it. Inserting a
    // row would break that relation.
    const std::vector<ListRows> lists = {
        {"ComboBox_Material_Type", 8, {{0, "Glass"}, {1, "Metal"}, {7, "Leather"}}},
        {"ComboBox_Scripts", 1, {{0, "Script not assigned"}}},
        {"ComboBox_Armor_Perk", 120, perks},
        {"ComboBox_Perk", 120, perks},
        {"ComboBox_WD_effect", 120, perks},
        {"ComboBox1", 103, worn},
        {"ComboBox2", 103, worn},
        {"ComboBox_Stat1",
         40,
         {{0, "Minimum value of Stat2"}, {1, "None"}, {2, "Strength"}, {39, "Current Radiation Level"}}},
        {"ComboBox_Stat2", 39, {{0, "None"}, {1, "Strength"}, {31, "Damage Resistance Explosion"}}},
        {"ComboBox_Stat3", 39, {{0, "None"}, {38, "Current Radiation Level"}}},
        {"ComboBoxATmode1", 9, attackModes},
        {"ComboBoxATmode2", 9, attackModes},
        {"ComboBoxHoldFrame", 11, {{0, "None"}, {6, "Sub_machinegun"}, {10, "Rocket launcher"}}},
        {"ComboBoxDmgType", 7, {{0, "Normal"}, {5, "EMP"}, {6, "Explosion"}}},
        {"ComboBoxFiringFrame", 51, {{0, "None"}, {12, "Scroll Blocker"}, {48, "Ka-Pow!"}, {50, "Dual Plasma Ball"}}},
        {"ComboBox_FireSoundID",
         64,
         {{0, " 0   none  broń robota do walki wręcz"},
          {1, "33   !"},
          {2, "34   don't use !"},
          {19, "51   3   \"Mały Jesus\", nóż, nóż bojowy, shiv, wakizashi, sprężynowiec"},
          {33, "65   A   pistolet 10 mm"},
          {44, "76   L   Bozar, minigany, lekka broń wpsarcia, podwójne działka obrotowe"},
          {47, "79   O   granat odłamkowy, koktajl Mołotowa"},
          {50, "82   R   H&K CAWS, M60, obrzyn,Panzor, strzelba, strzelba bojowa"},
          {52, "84   T"},
          {63, "95   _"}}},
        {"ComboBoxAmmoType", 19, calibers},
        {"ComboBoxCaliberType", 19, calibers},
        {"ComboBoxDefaultAmmo",
         26,
         {{0, "HE rocket"}, {3, ".44 JHP"}, {19, "4.7mm casseles"}, {24, "flame tank Mk II"}, {25, "None"}}},
    };
    // The count is asserted first because itemText returns an empty string for a row that does not
    // exist, which would hide the real cause. Texts must match exactly, spacing and spelling
    // included, and fromUtf8 is needed for the Polish letters.
    for (const ListRows& list : lists) {
        SCOPED_TRACE(list.name);
        auto* box = Find<QComboBox>(list.name);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->count(), list.count);
        for (const auto& [row, text] : list.rows)
            EXPECT_EQ(box->itemText(row), QString::fromUtf8(text)) << "row " << row;
    }
}

} // namespace
