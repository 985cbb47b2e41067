/*
 * Checks what puts the item editor into its pending state and what leaves it alone. Most tests
 * start the program, select an item by its row and make one change, then ask the fixture whether
 * the form is Normal or Pending. Tables of boxes, keys, mouse changes and lists feed the
 * parameterised tests, with widgets looked up by object name. Changes to text and choices by the
 * user must count as edits; loading an item, a bare cursor key or a value set by the program must
 * not.
 */
#include "app/ItemEditorFixture.h"
#include "game/MessageCache.h"

#include <QTextCursor>

#include <QCheckBox>

namespace {

class EditTrackingTest : public ItemEditorTest {};

// Every box that counts a typed character as an edit, and an item whose page shows it.
struct BoxCase {
    const char* box;
    // Counted from 1, whereas Select takes a row counted from 0: EditWeight with item 6 is tried
    // on row 5.
    int item;
};

const BoxCase TypedBoxes[] = {
    {"Edit_item_name", 1}, {"Editor", 1}, {"EditWeight", 6}, {"EditPrice", 7},
    {"EditDRnormal", 1}, {"EditDTnormal", 1}, {"EditDTexplosion", 1}, {"EditDTEMP", 1}, {"EditDTelectrical", 1},
    {"EditDTplasma", 1}, {"EditDTfire", 1}, {"EditDTlaser", 1}, {"EditDRlaser", 1}, {"EditDRfire", 1},
    {"EditDRplasma", 1}, {"EditDRelectrical", 1}, {"EditDREMP", 1}, {"EditDRexplosion", 1}, {"EditArmorClass", 1},
    {"Edit_max_size", 2}, {"Edit_mid_begin", 3}, {"Edit_long_begin", 3}, {"Edit_st1_imm", 3}, {"Edit_st2_imm", 3},
    {"Edit_st3_imm", 3}, {"Edit_st1_mid", 3}, {"Edit_st2_mid", 3}, {"Edit_st3_mid", 3}, {"Edit_st1_long", 3},
    {"Edit_st2_long", 3}, {"Edit_st3_long", 3}, {"Edit_addict_begin", 3}, {"Edit_addict_rate", 3},
    {"EditAmmoCapacity", 4}, {"EditBurstRound", 4}, {"EditRangeMode1", 4}, {"EditRangeMode2", 4},
    {"EditAPmode1", 4}, {"EditAPmode2", 4}, {"EditMaxDmg", 4}, {"EditMinDmg", 4}, {"EditMinStrenght", 4},
    {"EditCriticalFail", 4}, {"EditDmgmodA", 5}, {"EditDmgmodB", 5}, {"EditAmmoInMag", 5}, {"EditACmod", 5},
    {"EditDRmod", 5}};

// Makes a row lost or added by accident fail to compile; the number has to be changed together
// with the table.
static_assert(std::size(TypedBoxes) == 48);

// googletest finds this overload by the type's namespace and prints the box's name for a failed
// case, where it would otherwise dump the bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.box; }

class TypedBoxTest : public EditTrackingTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TypedBoxTest, OneTypedCharacterEntersThePendingEditState) {
    auto form = Start();
    Select(*form, GetParam().item - 1);
    // Without this check a form that was already pending after loading would pass the test for the
    // wrong reason.
    ASSERT_TRUE(Normal(*form));
    QWidget* box = form->findChild<QWidget*>(QLatin1String(GetParam().box));
    ASSERT_TRUE(box);
    // A digit is accepted by number boxes and text boxes alike, so one character serves the whole
    // table.
    KeyClicks(box, QStringLiteral("7"));
    EXPECT_TRUE(Pending(*form));
    // Pending edits must not lock the user out of the Help menu or the Exit command.
    EXPECT_TRUE(form->Form().Help1->menuAction()->isEnabled());
    EXPECT_TRUE(form->Form().Exit1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Boxes, TypedBoxTest, ::testing::ValuesIn(TypedBoxes),
                         [](const auto& info) { return std::string(info.param.box); });

// A key that changes no text is no edit, in the name and the description as in a number box:
// edits are tracked by what changed, not by which key went down.
struct KeyCase {
    const char* box;
    Qt::Key key;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.box << " key " << int(c.key); }

class BareKeyTest : public EditTrackingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BareKeyTest, ChangesNothingAndIsNoEdit) {
    auto form = Start();
    Select(*form, 0);
    QWidget* box = form->findChild<QWidget*>(QLatin1String(GetParam().box));
    QTest::keyClick(box, GetParam().key);
    EXPECT_TRUE(Normal(*form));
}

INSTANTIATE_TEST_SUITE_P(Keys, BareKeyTest,
                         ::testing::Values(KeyCase{"Editor", Qt::Key_Left}, KeyCase{"Editor", Qt::Key_Shift},
                                           KeyCase{"Edit_item_name", Qt::Key_Home},
                                           KeyCase{"EditWeight", Qt::Key_Left},
                                           KeyCase{"EditArmorClass", Qt::Key_Shift},
                                           KeyCase{"EditPrice", Qt::Key_End}),
                         [](const auto& info) {
                             // Only the low 16 bits of the key go into the name, because Qt's
                             // codes for such keys have a high bit set: Key_Left is 0x01000012 and
                             // gives "EditorKey18", Key_Shift gives "EditorKey32". Editor appears
                             // twice in the table, so the box alone would not make a unique name.
                             return std::string(info.param.box) + "Key" + std::to_string(int(info.param.key) & 0xFFFF);
                         });

// Changes made with the mouse (the context menu's paste and delete, a drop, undo) reach the
// boxes through these calls: each is an edit, and the save stores the text it left.
struct MouseChangeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything; they get
    // the form's widgets as their argument.
    void (*change)(Ui::TForm_Main& ui);
    int message; // 100 the name, 101 the description of item 1
};

void PrintTo(const MouseChangeCase& c, std::ostream* os) { *os << c.name; }

class MouseChangeTest : public EditTrackingTest, public ::testing::WithParamInterface<MouseChangeCase> {};

TEST_P(MouseChangeTest, IsAnEditAndIsSaved) {
    auto form = Start();
    Select(*form, 0);
    ASSERT_TRUE(Normal(*form));
    GetParam().change(form->Form());
    EXPECT_TRUE(Pending(*form));
    // Taken before Done, so it is the text on screen at the moment of saving. Message 100 selects
    // the name box and any other number the description.
    const QString shown = GetParam().message == 100 ? form->Form().Edit_item_name->text()
                                                    : form->Form().Editor->toPlainText();
    Done(*form);
    EXPECT_TRUE(Normal(*form));
    EXPECT_EQ(ReadMessageText(Cache(), GetParam().message), shown.toLatin1());
    // The list must hold this one number: saving a changed name must not mark the description as
    // changed, nor the other way round.
    EXPECT_EQ(ChangedMessageNumbers(Cache()), QList<int>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MouseChangeTest,
    ::testing::Values(MouseChangeCase{"DescriptionPasted",
                                      [](Ui::TForm_Main& ui) {
                                          ui.Editor->moveCursor(QTextCursor::End);
                                          ui.Editor->insertPlainText(QStringLiteral(" pasted"));
                                      },
                                      101},
                      MouseChangeCase{"DescriptionDeleted",
                                      [](Ui::TForm_Main& ui) {
                                          ui.Editor->selectAll();
                                          // textCursor returns a copy, but removing its selection
                                          // changes the shared document, so the box ends up empty.
                                          // The test then expects an empty description to be
                                          // saved.
                                          ui.Editor->textCursor().removeSelectedText();
                                      },
                                      101},
                      MouseChangeCase{"NameDropped",
                                      [](Ui::TForm_Main& ui) {
                                          // Moves the cursor to the end without selecting, since
                                          // insert would replace a selection.
                                          ui.Edit_item_name->end(false);
                                          ui.Edit_item_name->insert(QStringLiteral(" II"));
                                      },
                                      100},
                      MouseChangeCase{"NameTypedThenUndone",
                                      [](Ui::TForm_Main& ui) {
                                          ItemEditorTest::KeyClicks(ui.Edit_item_name, QStringLiteral("x"));
                                          // Undo takes the typed letter back, yet the form must
                                          // still be pending and the save must still count message
                                          // 100 as changed. The state follows the fact that the
                                          // text changed, not a comparison with the loaded text.
                                          ui.Edit_item_name->undo();
                                      },
                                      100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTrackingTest, DeletingWithTheDeleteKeyIsAnEditToo) {
    auto form = Start();
    Select(*form, 0);
    QLineEdit* weight = form->Form().EditWeight;
    // Delete removes the character after the cursor; from the end of the text it would change
    // nothing and be no edit.
    weight->setCursorPosition(0);
    QTest::keyClick(weight, Qt::Key_Delete);
    EXPECT_TRUE(Pending(*form));
}

const char* const ValueLists[] = {
    "ComboBox_Armor_Perk", "ComboBox_Stat1",      "ComboBox_Stat2",         "ComboBox_Stat3",
    "ComboBox_WD_effect",  "ComboBoxAmmoType",    "ComboBoxDefaultAmmo",    "ComboBoxATmode1",
    "ComboBoxATmode2",     "ComboBoxDmgType",     "ComboBoxFiringFrame",    "ComboBoxHoldFrame",
    "ComboBox_Perk",       "ComboBox_FireSoundID", "ComboBoxCaliberType",   "ComboBox_Scripts",
    "ComboBox_Material_Type", "ComboBoxInventoryFrame", "ComboBoxGroundFrame", "ComboBox1", "ComboBox2"};

class ValueListTest : public EditTrackingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ValueListTest, AUsersChoiceIsAnEditAndTheProgramsIsNot) {
    auto form = Start();
    Select(*form, 0);
    auto* list = form->findChild<QComboBox*>(QLatin1String(GetParam()));
    ASSERT_TRUE(list);
    // Rows 1 and 2 must both exist, as the test switches between them.
    ASSERT_GT(list->count(), 2);
    // Each step picks a row other than the current one, because choosing the same row is no
    // change. From row 0 the program sets 1 and the user then chooses 2; from row 1 it goes to 2
    // and back to 1.
    list->setCurrentIndex(list->currentIndex() == 1 ? 2 : 1);
    EXPECT_TRUE(Normal(*form));
    Choose(list, list->currentIndex() == 1 ? 2 : 1);
    EXPECT_TRUE(Pending(*form));
}

INSTANTIATE_TEST_SUITE_P(Lists, ValueListTest, ::testing::ValuesIn(ValueLists),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(EditTrackingTest, LoadingItemsOfEveryTypeIsNoEdit) {
    auto form = Start();
    // Nothing is saved or cancelled between the rows, so the first load that counted as an edit
    // would show up at its own row.
    for (int row = 0; row < 14; ++row) {
        Select(*form, row);
        EXPECT_TRUE(Normal(*form)) << row;
    }
    EXPECT_TRUE(f.ui.messages.isEmpty());
}

TEST_F(EditTrackingTest, TheHandednessBoxesWriteAtOnceAndLeaveDoneAsItWas) {
    auto form = Start();
    // Row 3 is item 4, the item whose prototype file is compared below.
    Select(*form, 3);
    const QByteArray before = ReadWholeFile(Proto(4));
    form->Form().CheckBox_BigGun->click();
    EXPECT_NE(ReadWholeFile(Proto(4)), before);
    EXPECT_TRUE(Normal(*form));

    // Now an edit is pending before the click. Writing the handedness at once must not end that
    // state, or the typed damage would no longer be waiting for Done.
    Type(*form, "EditMinDmg", QStringLiteral("3"));
    form->Form().CheckBox_BigGun->click();
    EXPECT_TRUE(Pending(*form));
}

} // namespace
