// The window under an English locale: the weapons' sound list, the item table's cells and the
// changes window speak English, and a choice, a cell or a save writes the byte it writes
// without a translation.
#include "app/ItemTableFixture.h"
#include "editor/CatalogueMarks.h"
#include "platform/Translation.h"

#include <QPushButton>
#include <QStyleOptionViewItem>

namespace {

using namespace ProtoLayout;

const QLocale English(QLocale::English, QLocale::UnitedStates);
// Weapon 11's sound, and weapon 4's.
const QString BozarSource =
    QString::fromUtf8("76   L   Bozar, minigany, lekka broń wpsarcia, podwójne działka obrotowe");
// The label opens with the byte's decimal value and its character: 76 is 'L', 69 is 'E'. That ties
// each text below to the byte a save must write.
const QString BozarEnglish = QStringLiteral("76   L   Bozar, miniguns, light support weapon, twin rotary cannons");
const QString PistolsEnglish = QStringLiteral("69   E   14mm pistol, .223 pistol, .44 revolver");

// The translation outlives the window at both ends: it is installed before the window is built and
// replaced only once the window is destroyed.
class TranslatedItemViewTest : public ItemWindowTest {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(InstallTranslation(English)); // before the window, as the program does
        Start();
        ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    }
    void TearDown() override {
        m_window.reset();
        // Back to the C locale, so that a later test in the same process does not start in
        // English.
        InstallTranslation(QLocale::c());
    }
};

TEST_F(TranslatedItemViewTest, TheSoundListSpeaksEnglishAndAChoiceSavesItsRowsByte) {
    SelectFile(QStringLiteral("00000004.pro"));
    QComboBox* sounds = Form().ComboBox_FireSoundID;
    EXPECT_EQ(sounds->itemText(44), BozarEnglish);
    // Row 2 carries code 34 and row 44 code 76: in both the row is the byte less 32.
    EXPECT_EQ(sounds->itemText(2), QStringLiteral("34   don't use !"));
    EXPECT_EQ(sounds->currentText(), PistolsEnglish);
    EXPECT_EQ(Form().ComboBox_Scripts->itemText(0), QStringLiteral("Script not assigned"));

    const QByteArray before = ReadWholeFile(Proto(QStringLiteral("00000004.pro")));
    sounds->setCurrentIndex(44);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // by hand.
    emit sounds->activated(44);
    Window().BitBtnSaveClick();
    QByteArray expected = before;
    // Only this byte may differ. Comparing the whole file also catches a stray write anywhere
    // else.
    expected[Weapon::SoundChar.offset] = 'L';
    EXPECT_EQ(ReadWholeFile(Proto(QStringLiteral("00000004.pro"))).toHex(' '), expected.toHex(' '));

    // The change is said as the list shows it.
    Window().Marks().WaitForAll();
    Choose("ChangesFromOriginal1");
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("00000004.pro differs from the game's original in:\nSound ID char: ") +
                                    PistolsEnglish + QStringLiteral(" -> ") + BozarEnglish);
}

class TranslatedItemTableTest : public ItemTableTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(InstallTranslation(English));
        ItemTableTest::SetUp();
    }
    void TearDown() override {
        // The base fixture's teardown runs while the window still exists; only then do the window
        // and the translation go.
        ItemTableTest::TearDown();
        m_window.reset();
        InstallTranslation(QLocale::c());
    }
};

TEST_F(TranslatedItemTableTest, ASoundCellShowsEnglishAndTakesItWithTheByteOfItsSourceText) {
    const QModelIndex cell = Cell(QStringLiteral("00000004.pro"), QStringLiteral("Sound ID char"));
    EXPECT_EQ(cell.data().toString(), PistolsEnglish);
    EXPECT_EQ(Cell(QStringLiteral("00000011.pro"), QStringLiteral("Sound ID char")).data().toString(), BozarEnglish);
    QStyleOptionViewItem option;
    // The delegate is asked for its editor directly, without opening one in the table. The
    // unique_ptr deletes it at the end of the test, before TearDown destroys the viewport that is
    // its parent.
    const std::unique_ptr<QWidget> editor(m_table->itemDelegate()->createEditor(m_table->viewport(), option, cell));
    auto* list = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->findText(BozarEnglish), 0);
    // findText gives -1 for a missing text: the source wording is not offered in the list, though
    // the cell accepts it below.
    EXPECT_LT(list->findText(BozarSource), 0);

    const QByteArray before = Weapon4();
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Sound ID char"), BozarEnglish));
    EXPECT_EQ(Cell(QStringLiteral("00000004.pro"), QStringLiteral("Sound ID char")).data().toString(), BozarEnglish);
    // Named again by its source text: the same row.
    ASSERT_TRUE(Type(QStringLiteral("00000004.pro"), QStringLiteral("Sound ID char"), BozarSource));
    // One save follows both entries, so the byte would not be 'L' if the source text had led to
    // another row.
    Control<QPushButton>("BitBtnTableSave")->click();
    QByteArray expected = before;
    expected[Weapon::SoundChar.offset] = 'L';
    EXPECT_EQ(Weapon4().toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
