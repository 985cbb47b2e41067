// A prototype's page names what the game names: its PID by kind and list line, its art by the art
// list's line, a stairs' map by maps.txt and its destination unpacked, its sound as a character;
// a value no row stands for shows its number and is kept.
#include "app/KindPageFixture.h"
#include "game/GameLists.h"
#include "items/KindFields.h"
#include "items/KindLists.h"
#include "platform/Translation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

constexpr int Stairs = 1;
constexpr int Fid = 0x08, Destination = 0x29, Map = 0x2D;

quint32 Word(const QByteArray& bytes, int offset) { return qFromBigEndian<quint32>(bytes.constData() + offset); }

// Stairs of line 2 going to tile 20100, elevation 1, rotation 2 of map 2; the other bytes a
// pattern a stray write would break.
QByteArray StairsBytes() {
    QByteArray bytes(RequiredSize(ProtoKind::Scenery, Stairs), '\0');
    for (int at = 0; at < bytes.size(); ++at)
        bytes[at] = char(at * 7 + 3);
    qToBigEndian(quint32(0x02000002), bytes.data()); // PID
    qToBigEndian(quint32(0x02000001), bytes.data() + Fid);
    qToBigEndian(quint32(Stairs), bytes.data() + 0x20);
    bytes[0x28] = '0'; // the sound
    qToBigEndian(quint32(20100u | 2u << 26 | 1u << 29), bytes.data() + Destination);
    qToBigEndian(quint32(2), bytes.data() + Map);
    return bytes;
}

class KindNamesPageTest : public KindPageTest {
protected:
    void TearDown() override { InstallTranslation(QLocale::c()); }
    void Show(const QByteArray& bytes) {
        ItemLists lists = BuiltInItemLists(GameCodePage());
        lists.SetRows(KindLists::Art, {QStringLiteral("reserved.frm"), QStringLiteral("stairs1.frm"),
                                       QStringLiteral("stairs2.frm")});
        lists.SetRows(KindLists::Maps, {QStringLiteral("None"), QStringLiteral("desert1"), QString(),
                                        QStringLiteral("arcaves")});
        Show(bytes, lists);
    }
    void Show(const QByteArray& bytes, const ItemLists& lists) {
        QList<GameItem> items;
        for (const int line : {1, 2}) {
            GameItem item;
            item.kind = ProtoKind::Scenery;
            item.fileName = QStringLiteral("0000000%1.pro").arg(line);
            item.item.bytes = bytes;
            items.append(item);
        }
        m_sheet.emplace(items, lists, ProtoKind::Scenery);
        m_page.SetHistory(m_history);
        m_page.Show(&*m_sheet, 1);
    }
    const QByteArray& Shown() const { return m_sheet->Bytes(1); }
};

TEST_F(KindNamesPageTest, AStairsPageShowsNamesAndAChoiceWritesThatFieldAlone) {
    const QByteArray stairs = StairsBytes();
    Show(stairs);
    EXPECT_EQ(Control<QLineEdit>("EditKindPid")->text(), QStringLiteral("Scenery, line 2: 00000002.pro"));
    auto* art = Control<QComboBox>("ComboBoxSceneryFid");
    EXPECT_EQ(art->currentText(), QStringLiteral("stairs1.frm"));
    EXPECT_EQ(Control<QComboBox>("ComboBoxSceneryDestinationMap")->currentText(), QStringLiteral("arcaves"));
    EXPECT_EQ(Control<QLineEdit>("EditScenerySoundId")->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QLineEdit>("EditSceneryDestinationTile")->text(), QStringLiteral("20100"));
    EXPECT_EQ(Control<QLineEdit>("EditSceneryDestinationElevation")->text(), QStringLiteral("1"));
    EXPECT_EQ(Control<QLineEdit>("EditSceneryDestinationRotation")->text(), QStringLiteral("2"));

    art->setCurrentIndex(2);
    emit art->activated(2);
    QByteArray chosen = stairs;
    qToBigEndian(quint32(0x02000002), chosen.data() + Fid);
    EXPECT_EQ(Shown().toHex(), chosen.toHex());

    Type("EditSceneryDestinationRotation", QStringLiteral("5"));
    EXPECT_EQ(Word(Shown(), Destination), 20100u | 5u << 26 | 1u << 29);
    EXPECT_EQ(m_history.Stack().count(), 2);
    m_history.Undo();
    m_history.Undo();
    EXPECT_EQ(Shown().toHex(), stairs.toHex());
}

// A FID of the walls' art and a map maps.txt lacks: no row, the number in its place, kept.
TEST_F(KindNamesPageTest, AValueNoRowNamesShowsItsNumberAndStays) {
    QByteArray odd = StairsBytes();
    qToBigEndian(quint32(0x03000001), odd.data() + Fid);
    qToBigEndian(quint32(1), odd.data() + Map);
    odd[0x28] = 7;
    Show(odd);
    auto* art = Control<QComboBox>("ComboBoxSceneryFid");
    EXPECT_EQ(art->currentIndex(), -1);
    EXPECT_EQ(art->currentText(), QString::number(0x03000001));
    auto* map = Control<QComboBox>("ComboBoxSceneryDestinationMap");
    EXPECT_EQ(map->currentIndex(), -1);
    EXPECT_EQ(map->currentText(), QStringLiteral("1"));
    EXPECT_EQ(Control<QLineEdit>("EditScenerySoundId")->text(), QStringLiteral("07"));
    EXPECT_FALSE(m_page.HasUntakenText());
    EXPECT_TRUE(m_page.TakeTexts());
    EXPECT_EQ(Shown().toHex(), odd.toHex());

    // Once a row names the value again, it shows that row.
    map->setCurrentIndex(3);
    emit map->activated(3);
    EXPECT_EQ(Word(Shown(), Map), 2u);
    EXPECT_EQ(map->currentText(), QStringLiteral("arcaves"));
}

// A list takes a number typed, or a row's text, as the table's cell does; other text is refused.
TEST_F(KindNamesPageTest, AListTakesANumberOrARowsTextTyped) {
    const QByteArray stairs = StairsBytes();
    Show(stairs);
    auto* art = Control<QComboBox>("ComboBoxSceneryFid");
    const auto type = [&](const QString& text) {
        art->lineEdit()->setText(text);
        emit art->lineEdit()->editingFinished();
        QCoreApplication::processEvents(); // a refusal is said once the box's signal has returned
    };
    type(QString::number(0x02000FFF));
    EXPECT_EQ(Word(Shown(), Fid), 0x02000FFFu);
    EXPECT_EQ(art->currentIndex(), -1);
    type(QStringLiteral("STAIRS2.FRM"));
    EXPECT_EQ(Word(Shown(), Fid), 0x02000002u);
    EXPECT_EQ(art->currentText(), QStringLiteral("stairs2.frm"));
    EXPECT_TRUE(m_ui.messages.isEmpty());
    type(QStringLiteral("no such picture"));
    EXPECT_EQ(Word(Shown(), Fid), 0x02000002u);
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_TRUE(m_ui.messages.front().contains(QStringLiteral("is no row of the list")))
        << m_ui.messages.front().toStdString();
    EXPECT_EQ(art->currentText(), QStringLiteral("stairs2.frm"));
    EXPECT_EQ(m_history.Stack().count(), 2);
}

// Under Polish the program's own "None" reads "Brak" and the game's maps stay as they are:
// typing either word changes nothing; a map typed writes its number.
TEST_F(KindNamesPageTest, APolishPageShowsItsOwnNoneTranslatedAndTakesItUnchanged) {
    ASSERT_TRUE(InstallTranslation(QLocale(QLocale::Polish, QLocale::Poland)));
    ItemLists lists = BuiltInItemLists(GameCodePage());
    LoadKindLists(lists, ProtoKind::Scenery,
                  {[](const char*) { return std::nullopt; },
                   [](const QString& folder, const QString& name) -> std::optional<QByteArray> {
                       if (folder == QLatin1String("data\\") && name == QLatin1String("maps.txt"))
                           return QByteArray("[Map 000]\r\nmap_name=desert1\r\n[Map 002]\r\nmap_name=arcaves\r\n");
                       return std::nullopt;
                   }});
    QByteArray nowhere = StairsBytes();
    qToBigEndian(quint32(0xFFFFFFFF), nowhere.data() + Map);
    Show(nowhere, lists);
    auto* map = Control<QComboBox>("ComboBoxSceneryDestinationMap");
    EXPECT_EQ(map->currentIndex(), 0);
    EXPECT_EQ(map->currentText(), QStringLiteral("Brak"));
    EXPECT_EQ(map->itemText(1), QStringLiteral("desert1"));
    EXPECT_EQ(map->itemText(3), QStringLiteral("arcaves"));
    EXPECT_FALSE(m_page.HasUntakenText());

    const auto type = [&](const QString& text) {
        map->lineEdit()->setText(text);
        emit map->lineEdit()->editingFinished();
        QCoreApplication::processEvents();
    };
    for (const QString& text : {QStringLiteral("Brak"), QStringLiteral("brak"), QStringLiteral("None")}) {
        type(text);
        EXPECT_EQ(Shown().toHex(), nowhere.toHex()) << text.toStdString();
        EXPECT_EQ(map->currentText(), QStringLiteral("Brak"));
    }
    EXPECT_EQ(m_history.Stack().count(), 0);
    type(QStringLiteral("arcaves"));
    EXPECT_EQ(Word(Shown(), Map), 2u);
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
