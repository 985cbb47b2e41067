// The catalogue of the real game: all 596 lines of its items.lst with their names, and each type
// filter, every prototype read where the game loads it from; the item table's tabs of the other
// prototype kinds.
#include "ItemWindowFixture.h"
#include "cli/GameFolderSnapshot.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "editor/CatalogueGrids.h"
#include "editor/CatalogueMarks.h"
#include "editor/KindCatalogue.h"
#include "exchange/GameFolderItems.h"
#include "formats/TextCodec.h"
#include "items/KindFields.h"
#include "game/MainSettings.h"
#include "session/ProgramState.h"
#include "windows/PictureGrid.h"
#include "windows/TForm_ItemTable.h"

#include <QTest>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QtEndian>

#include <algorithm>

namespace {

using namespace ProtoLayout;

class RealDataCatalogueTest : public ItemWindowTest {
protected:
    void SetUp() override {
        if (!QDir(RealGame).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        CopyRealGame(f.GameFolder());
        if (HasFatalFailure())
            return;
        WriteWholeFile(f.ConfigPath(),
                       "[Main]\r\nFallout2_Directory=" + f.GameFolder().toUtf8() + "\r\nReadOnlyAttr=1\r\n");
        Start();
        ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
        // Nothing is loose: the game's own copies, read through the load order.
        m_names = MessageTexts(GameFile(QStringLiteral("text\\english\\game\\"), QStringLiteral("pro_item.msg")));
        m_lines = GameFile(QStringLiteral("proto\\items\\"), QStringLiteral("items.lst")).split('\n');
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
        for (QByteArray& line : m_lines)
            line = line.left(12);
    }

    QByteArray GameFile(const QString& folder, const QString& name) {
        return ReadGameFile(SessionGame(), folder, name, f.ui).value_or(QByteArray());
    }

    // Message number -> text of every {n}{}{text} line of a message file.
    static QHash<int, QString> MessageTexts(const QByteArray& msg) {
        QHash<int, QString> texts;
        static const QRegularExpression line(QStringLiteral("^\\{(\\d+)\\}\\{\\}\\{(.*)\\}\\r?$"),
                                             QRegularExpression::MultilineOption);
        const QString text = GameCodePage().Decode(msg);
        for (auto it = line.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            texts.insert(match.captured(1).toInt(), match.captured(2));
        }
        return texts;
    }

    QHash<int, QString> m_names;
    QList<QByteArray> m_lines;
};

// The game's items.lst does not list its prototypes in number order (it begins 00000003.pro,
// 00000001.pro, ...), and a fresh installation keeps them all in master.dat: each row still
// carries the name the item view shows for it.
TEST_F(RealDataCatalogueTest, AllNamesEveryRowAsTheItemViewShowsIt) {
    ASSERT_EQ(m_lines.size(), 596);
    const auto before = SnapshotOf(f.GameFolder());
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 596);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Shown("Edit_ItemID"), QVariant("3")); // line 1 lists item 3
    EXPECT_NE(Picture(Form().Image1), NotFoundPreview(PicturePreview::Inventory));
    EXPECT_NE(Picture(Form().Image2), NotFoundPreview(PicturePreview::Ground));
    int differentFromLineRule = 0;
    for (int row = 0; row < 596; ++row) {
        const QString fileName = rows[row].section(QLatin1Char('|'), 0, 0);
        const QString listedName = rows[row].section(QLatin1Char('|'), 1);
        EXPECT_EQ(fileName, QString::fromLatin1(m_lines[row])) << row;
        SelectRow(row);
        EXPECT_EQ(listedName, Form().Edit_item_name->text()) << fileName.toStdString();
        if (row == 1) { // the status line says where the prototype on view came from
            EXPECT_EQ(Window().findChild<QLabel*>(QStringLiteral("LabelLayer"))->text(), QStringLiteral("Layer: master.dat"));
        }
        EXPECT_FALSE(listedName.isEmpty()) << fileName.toStdString();
        if (listedName != m_names.value(100 * (row + 1)))
            ++differentFromLineRule;
    }
    EXPECT_GE(differentFromLineRule, 14); // the rows the old rule got wrong
    // Every item and its pictures shown, and nothing copied into the game folder.
    EXPECT_EQ(ChangedFiles(before, SnapshotOf(f.GameFolder())), QStringList());
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.ui.processEnds, 0);
}

TEST_F(RealDataCatalogueTest, EachTypeFilterListsTheListedPrototypesOfItsSizeWhereTheGameLoadsThem) {
    const std::pair<const char*, ItemType> filters[] = {
        {"Weapon1", ItemType::Weapon}, {"Ammo1", ItemType::Ammo},           {"Drugs1", ItemType::Drug},
        {"Armor1", ItemType::Armor},   {"Container1", ItemType::Container}, {"Keys1", ItemType::Key},
        {"Misc1", ItemType::Misc}};
    int listed = 0;
    for (const auto& [action, type] : filters) {
        // Independently of the program: the listed prototypes of the size in master.dat, in the
        // list's order, named by the MessageNumber stored in each.
        QStringList expected;
        for (const QByteArray& line : m_lines) {
            const QByteArray bytes = GameFile(QStringLiteral("proto\\items\\"), QString::fromLatin1(line));
            if (bytes.size() != FileSize(type))
                continue;
            const int messageNumber = int(quint32(quint8(bytes[4])) << 24 | quint32(quint8(bytes[5])) << 16 |
                                          quint32(quint8(bytes[6])) << 8 | quint32(quint8(bytes[7])));
            expected << QString::fromLatin1(line) + QLatin1Char('|') + m_names.value(messageNumber);
        }
        ASSERT_FALSE(expected.isEmpty()) << action;

        Choose(action);

        EXPECT_EQ(Rows(), expected) << action;
        EXPECT_EQ(SelectedRow(), 0) << action;
        EXPECT_EQ(Window().View().item.item.TypeCode(), int(type)) << action;
        listed += int(expected.size());
    }
    EXPECT_EQ(listed, 596); // every listed prototype is of one of the seven sizes
    EXPECT_FALSE(QFileInfo::exists(ItemsFolder())); // none of them copied out
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f.ui.processEnds, 0);
}

// The critters' tab lists every line of critters.lst named from pro_crit.msg; a bonus stat and
// a name typed there are saved into that critter's four bytes and pro_crit.msg alone.
TEST_F(RealDataCatalogueTest, TheItemTableEditsACritterInItsOwnTab) {
    Choose("ItemTable1");
    ASSERT_NE(ItemTableReference, nullptr);
    auto* kinds = ItemTableReference->findChild<QTabBar*>(QStringLiteral("TabBarKinds"));
    auto* types = ItemTableReference->findChild<QTabBar*>(QStringLiteral("TabBarItemTypes"));
    auto* table = ItemTableReference->findChild<QTableView*>(QStringLiteral("TableViewItems"));
    ASSERT_TRUE(kinds && types && table);
    kinds->setCurrentIndex(int(ProtoKind::Critters));
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(types->isVisibleTo(ItemTableReference));
    QAbstractItemModel* model = table->model();
    ASSERT_EQ(model->rowCount(), 549);
    const auto column = [model](const char* caption) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String(caption))
                return c;
        return -1;
    };
    const QModelIndex file = model->index(4, 0);
    ASSERT_EQ(file.data().toString(), QStringLiteral("00000005.pro"));
    EXPECT_EQ(model->index(4, column("Name")).data().toString(), QStringLiteral("Radscorpion"));
    EXPECT_EQ(model->index(4, column("Kill type")).data().toString(), QStringLiteral("Men"));
    // The AI packets come from ai.txt inside master.dat: the table names them as the command
    // line does, so a command line's export imports into the table unchanged.
    const GameFolderItems read = ReadGameFolderItems(SessionGame(), f.ui, ProtoKind::Critters);
    const ItemField* packet = KindFieldOfType(ProtoKind::Critters, QStringLiteral("AiPacket"), 0);
    ASSERT_TRUE(packet);
    const QString packetName = ColumnValue(*packet, read.items[4].item.bytes, read.lists).text;
    EXPECT_FALSE(ColumnValue(*packet, read.items[4].item.bytes, read.lists).isNumber) << packetName.toStdString();
    EXPECT_EQ(model->index(4, column("AI packet")).data().toString(), packetName);
    // Where each row's prototype comes from, read-only.
    EXPECT_EQ(column("Layer"), model->columnCount() - 1);
    EXPECT_EQ(model->index(4, column("Layer")).data().toString(), QStringLiteral("master.dat"));
    EXPECT_FALSE(model->setData(model->index(4, column("Layer")), QStringLiteral("data"), Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(4, column("BonusStrength")), QStringLiteral("3"), Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(4, column("Name")), QStringLiteral("Giant Radscorpion"), Qt::EditRole));
    // The items keep their own tab and edits.
    kinds->setCurrentIndex(int(ProtoKind::Items));
    EXPECT_EQ(types->tabText(types->currentIndex()), QStringLiteral("Weapon"));
    ItemTableReference->findChild<QPushButton*>(QStringLiteral("BitBtnTableSave"))->click();
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    QByteArray expected = RealPrototype(QStringLiteral("00000005.pro"), QStringLiteral("critters"));
    ASSERT_EQ(expected.size(), 416);
    expected[0xBC + 3] = 3;
    EXPECT_EQ(ReadWholeFile(f.GameFolder() + QStringLiteral("/data/proto/critters/00000005.pro")), expected);
    const QByteArray messages = ReadWholeFile(f.GameFolder() + QStringLiteral("/data/text/english/game/pro_crit.msg"));
    const qint32 number = qFromBigEndian<qint32>(expected.constData() + 4);
    EXPECT_TRUE(messages.contains("{" + QByteArray::number(number) + "}{}{Giant Radscorpion}"));
    EXPECT_EQ(ReadWholeFile(ItemTextCache()).contains("Giant"), false); // the items' texts are not the critters'
    kinds->setCurrentIndex(int(ProtoKind::Critters));
    EXPECT_EQ(model->index(4, column("Layer")).data().toString(), QStringLiteral("data")); // saved there
    ItemTableReference->close();
}

// The kind chooser above the catalogue: the critters of master.dat listed with their names, a
// critter's page with base, bonus and total side by side, and a save of one bonus.
class RealDataKindPageTest : public RealDataCatalogueTest {
protected:
    void ChooseKind(ProtoKind kind) {
        QComboBox* chooser = Form().ComboBoxKind;
        ASSERT_TRUE(chooser->isEnabled());
        chooser->setCurrentIndex(int(kind));
        emit chooser->activated(int(kind));
    }
    template <typename T = QWidget>
    T* Control(const char* name) {
        T* control = Window().findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Type(const char* name, const QString& text) {
        auto* box = Control<QLineEdit>(name);
        box->setText(text);
        emit box->editingFinished();
        QCoreApplication::processEvents(); // a refusal is said once the box's signal has returned
    }
    void ChooseRow(const char* name, int row) {
        auto* list = Control<QComboBox>(name);
        list->setCurrentIndex(row);
        emit list->activated(row);
        QCoreApplication::processEvents();
    }
    QString CritterFile(const QString& name) const {
        return f.GameFolder() + QStringLiteral("/data/proto/critters/") + name;
    }
};

// Scenery, walls and tiles show their object's picture, read through the load order (the real
// pictures are rpu.dat's) and never taken out into data\; an object whose art the game lacks
// shows the not-found picture. Rows worked out once with a reader of our own.
TEST_F(RealDataKindPageTest, AnObjectsPageShowsItsPictureOrNotFound) {
    const struct {
        ProtoKind kind;
        int pictured; // a row whose FID names a picture the game has
        int missing;  // one whose picture no layer holds
    } cases[] = {{ProtoKind::Scenery, 569, 0}, {ProtoKind::Walls, 1633, 0}, {ProtoKind::Tiles, 0, 644}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ChooseKind(c.kind);
        QTreeWidget* list = Form().ListViewKind;
        list->setCurrentItem(list->topLevelItem(c.pictured));
        const QImage pictured = Picture(Control<QLabel>("ImageKindArt"));
        QImage notFound = NewPreviewImage(pictured.size());
        DrawNotFoundPreview(notFound);
        notFound = notFound.convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(pictured, notFound);
        EXPECT_NE(pictured, NewPreviewImage(pictured.size()).convertToFormat(QImage::Format_RGB32)); // not blank
        list->setCurrentItem(list->topLevelItem(c.missing));
        EXPECT_EQ(Picture(Control<QLabel>("ImageKindArt")), notFound);
    }
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    for (const char* folder : {"scenery", "walls", "tiles"})
        EXPECT_FALSE(QFileInfo::exists(f.GameFolder() + QStringLiteral("/data/art/") + QLatin1String(folder))) << folder;
}

// The search box narrows whichever catalogue is on show, as the user types.
TEST_F(RealDataKindPageTest, TypingInTheSearchBoxNarrowsTheKindOnShow) {
    ChooseKind(ProtoKind::Scenery);
    QTreeWidget* list = Form().ListViewKind;
    ASSERT_EQ(list->topLevelItemCount(), 2300);
    QTest::keyClicks(Form().EditSearch, QStringLiteral("00000571"));
    const auto shown = [](QTreeWidget* rows) {
        QStringList files;
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            if (!rows->topLevelItem(i)->isHidden())
                files << rows->topLevelItem(i)->text(0);
        return files;
    };
    EXPECT_EQ(shown(list), QStringList{QStringLiteral("00000571.pro")});
    // The items, chosen again, are narrowed by the same text; a key more narrows the scenery again.
    ChooseKind(ProtoKind::Items);
    EXPECT_EQ(shown(Form().ListViewFiles), QStringList{QStringLiteral("00000571.pro")});
    ChooseKind(ProtoKind::Scenery);
    QTest::keyClick(Form().EditSearch, Qt::Key_Backspace);
    EXPECT_EQ(shown(list).size(), 11); // 00000057.pro, 00000570.pro ... 00000579.pro
}

TEST_F(RealDataKindPageTest, ACritterBonusStrengthTypedOnItsPageChangesThoseFourBytesAlone) {
    ChooseKind(ProtoKind::Critters);
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    QTreeWidget* list = Form().ListViewKind;
    EXPECT_TRUE(list->isVisibleTo(&Window()));
    EXPECT_FALSE(Form().ListViewFiles->isVisibleTo(&Window()));
    EXPECT_FALSE(Form().Edit_item_name->isVisibleTo(&Window()));
    EXPECT_FALSE(Form().New1->menuAction()->isEnabled()); // new items are the item view's
    ASSERT_EQ(list->topLevelItemCount(), 549);
    EXPECT_EQ(list->topLevelItem(4)->text(0), QStringLiteral("00000005.pro"));
    EXPECT_EQ(list->topLevelItem(4)->text(1), QStringLiteral("Radscorpion"));

    list->setCurrentItem(list->topLevelItem(4));
    EXPECT_EQ(Control<QLineEdit>("EditKindName")->text(), QStringLiteral("Radscorpion"));
    EXPECT_EQ(Control<QLabel>("LabelLayer")->text(), QStringLiteral("Layer: master.dat"));
    const QByteArray original = RealPrototype(QStringLiteral("00000005.pro"), QStringLiteral("critters"));
    const qint32 strength = qFromBigEndian<qint32>(original.constData() + 0x30);
    const qint32 bonus = qFromBigEndian<qint32>(original.constData() + 0xBC);
    EXPECT_EQ(Control<QLineEdit>("EditCritterStrength")->text(), QString::number(strength));
    EXPECT_EQ(Control<QLabel>("LabelTotalCritterStrength")->text(), QString::number(strength + bonus));
    EXPECT_EQ(Control<QComboBox>("ComboBoxCritterKillType")->currentText(), QStringLiteral("Men"));
    // Its art, critters.lst's line of the art FID, out of critter.dat.
    const QImage art = Picture(Control<QLabel>("ImageKindArt"));
    EXPECT_EQ(art.size(), PreviewSize(PicturePreview::MaleWorn));
    EXPECT_NE(art, NotFoundPreview(PicturePreview::MaleWorn));

    Type("EditCritterBonusStrength", QStringLiteral("3"));
    EXPECT_EQ(Control<QLabel>("LabelTotalCritterStrength")->text(), QString::number(strength + 3));
    EXPECT_FALSE(list->isEnabled()); // the edit waits for its save
    EXPECT_FALSE(Form().ComboBoxKind->isEnabled());
    Control<QPushButton>("BitBtnKindSave")->click();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(list->isEnabled());

    QByteArray expected = original;
    qToBigEndian<qint32>(3, expected.data() + 0xBC);
    EXPECT_EQ(ReadWholeFile(CritterFile(QStringLiteral("00000005.pro"))), expected);
    Window().Kinds().WaitForMarks();
    EXPECT_EQ(CatalogueMarks::MarkOf(list->topLevelItem(4)), ItemMark::Changed);
    EXPECT_EQ(CatalogueMarks::MarkOf(list->topLevelItem(3)), ItemMark::Unchanged);

    // Item > the changes from the original, and the revert to it.
    Choose("ChangesFromOriginal1");
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages.takeFirst(),
              QStringLiteral("00000005.pro differs from the game's original in:\nBonusStrength: 0 -> 3"));
    f.ui.confirmAnswers = {true};
    Choose("RevertToOriginal1");
    EXPECT_EQ(f.ui.questions.size(), 1);
    EXPECT_EQ(ReadWholeFile(CritterFile(QStringLiteral("00000005.pro"))), original);
    EXPECT_EQ(Control<QLineEdit>("EditCritterBonusStrength")->text(), QStringLiteral("0"));
    Window().Kinds().WaitForMarks();
    EXPECT_EQ(CatalogueMarks::MarkOf(list->currentItem()), ItemMark::Unchanged);
    EXPECT_FALSE(Form().RevertToOriginal1->isEnabled());
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    // Back to the items: the item view as it was.
    ChooseKind(ProtoKind::Items);
    EXPECT_TRUE(Form().ListViewFiles->isVisibleTo(&Window()));
    EXPECT_TRUE(Form().Edit_item_name->isVisibleTo(&Window()));
    EXPECT_FALSE(Form().PanelKind->isVisibleTo(&Window()));
    EXPECT_TRUE(Form().New1->menuAction()->isEnabled());
}

// Edit > Undo / Redo on a kind's page: a bonus and a name each a step, undone to the critter as
// read; once saved, undone by writing the previous values back, and refused over another
// program's change.
TEST_F(RealDataKindPageTest, AValueTakenOnAKindsPageIsUndoneAndRedoneAndOnceSavedWrittenBack) {
    ChooseKind(ProtoKind::Critters);
    QTreeWidget* list = Form().ListViewKind;
    list->setCurrentItem(list->topLevelItem(4));
    QAction* undo = Window().findChild<QAction*>(QStringLiteral("Undo1"));
    QAction* redo = Window().findChild<QAction*>(QStringLiteral("Redo1"));
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled()); // the item view's history is not the kind's
    const QString file = CritterFile(QStringLiteral("00000005.pro"));
    const QByteArray original = RealPrototype(QStringLiteral("00000005.pro"), QStringLiteral("critters"));
    const QString messageFile = f.GameFolder() + QStringLiteral("/data/text/english/game/pro_crit.msg");

    Type("EditCritterBonusStrength", QStringLiteral("3"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo BonusStrength of Radscorpion"));
    Choose("Undo1");
    EXPECT_EQ(Control<QLineEdit>("EditCritterBonusStrength")->text(), QStringLiteral("0"));
    EXPECT_TRUE(list->isEnabled()); // as if never touched
    EXPECT_FALSE(Control<QPushButton>("BitBtnKindSave")->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Redo BonusStrength of Radscorpion"));
    Choose("Redo1");
    EXPECT_EQ(Control<QLineEdit>("EditCritterBonusStrength")->text(), QStringLiteral("3"));
    EXPECT_FALSE(list->isEnabled());
    // Typing not taken yet is taken as a step of its own, and that step is the one undone.
    Control<QLineEdit>("EditKindName")->setText(QStringLiteral("Giant Radscorpion"));
    Choose("Undo1");
    EXPECT_EQ(Control<QLineEdit>("EditKindName")->text(), QStringLiteral("Radscorpion"));
    EXPECT_EQ(Control<QLineEdit>("EditCritterBonusStrength")->text(), QStringLiteral("3"));
    Choose("Redo1");
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Name of Radscorpion"));
    Control<QPushButton>("BitBtnKindSave")->click();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(list->topLevelItem(4)->text(1), QStringLiteral("Giant Radscorpion"));
    QByteArray bonus = original;
    qToBigEndian<qint32>(3, bonus.data() + 0xBC);
    ASSERT_EQ(ReadWholeFile(file), bonus);

    // Saved steps: each undo writes the values before it back at once.
    EXPECT_EQ(undo->text(), QStringLiteral("Undo saved Name of Radscorpion"));
    Choose("Undo1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadWholeFile(messageFile).contains("}{}{Radscorpion}"));
    EXPECT_EQ(list->topLevelItem(4)->text(1), QStringLiteral("Radscorpion"));
    EXPECT_EQ(ReadWholeFile(file), bonus);
    Choose("Undo1");
    EXPECT_EQ(ReadWholeFile(file), original); // byte for byte the archive's again
    EXPECT_EQ(Control<QLineEdit>("EditCritterBonusStrength")->text(), QStringLiteral("0"));
    EXPECT_TRUE(list->isEnabled());
    Choose("Redo1");
    EXPECT_EQ(ReadWholeFile(file), bonus);
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    // The history outlives the listing: from another kind, a saved step brings its critter back.
    ChooseKind(ProtoKind::Scenery);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo saved BonusStrength of Radscorpion"));
    Choose("Undo1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Form().ComboBoxKind->currentIndex(), int(ProtoKind::Critters));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(4));
    EXPECT_EQ(ReadWholeFile(file), original);
    Choose("Redo1");
    EXPECT_EQ(ReadWholeFile(file), bonus);
    EXPECT_EQ(Control<QLineEdit>("EditCritterBonusStrength")->text(), QStringLiteral("3"));

    // Another program's change since is kept, and the history forgotten.
    QByteArray elsewhere = bonus;
    elsewhere[0xBC + 3] = 7;
    WriteWholeFile(file, elsewhere);
    Choose("Undo1");
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages.takeFirst(),
              QStringLiteral("Not undone or redone: 00000005.pro was changed by another program since Quillon saved "
                             "it, and that change is kept. The steps before it are forgotten."));
    EXPECT_EQ(ReadWholeFile(file), elsewhere);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}

// The modder's case on a real critter: Robobrain's Strength raised from 6 to 8 leaves its carry
// weight at 175, marked with the rules' 225; the button stores the rules' values as one step that
// Edit > Undo takes back whole, and the save writes those bases alone.
TEST_F(RealDataKindPageTest, ARaisedStrengthIsMarkedAndTheDerivedStatsRecomputedAsOneStep) {
    ChooseKind(ProtoKind::Critters);
    QTreeWidget* list = Form().ListViewKind;
    ASSERT_EQ(list->topLevelItem(74)->text(0), QStringLiteral("00000075.pro"));
    list->setCurrentItem(list->topLevelItem(74));
    auto* recompute = Control<QPushButton>("BitBtnRecomputeDerived");
    ASSERT_NE(recompute, nullptr);
    EXPECT_FALSE(recompute->isEnabled()); // every derived stat as the rules give it
    const QByteArray original = RealPrototype(QStringLiteral("00000075.pro"), QStringLiteral("critters"));
    ASSERT_EQ(Control<QLineEdit>("EditCritterStrength")->text(), QStringLiteral("6"));

    Type("EditCritterStrength", QStringLiteral("8"));
    EXPECT_EQ(Control<QLineEdit>("EditCritterCarryWeight")->text(), QStringLiteral("175"));
    EXPECT_EQ(Control<QLabel>("LabelDerivedCritterCarryWeight")->text(), QStringLiteral("225"));
    EXPECT_EQ(Control<QLabel>("LabelDerivedCritterCarryWeight")->toolTip(),
              QStringLiteral("The game's rules give 225 from the SPECIAL: a critter made from this prototype gets 225, "
                             "not the 175 stored"));
    ASSERT_TRUE(recompute->isEnabled());
    recompute->click();
    QAction* undo = Window().findChild<QAction*>(QStringLiteral("Undo1"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Recompute of the derived stats of Robobrain"));
    Choose("Undo1");
    EXPECT_EQ(Control<QLineEdit>("EditCritterCarryWeight")->text(), QStringLiteral("175"));
    EXPECT_EQ(Control<QLineEdit>("EditCritterMaxHitPoints")->text(), QStringLiteral("37"));
    EXPECT_EQ(Control<QLineEdit>("EditCritterStrength")->text(), QStringLiteral("8"));
    Choose("Redo1");
    // The column fits the window's fixed width: every caption and value shown whole.
    Control<QTabWidget>("PageControlKind")->setCurrentWidget(Control<QWidget>("TabSheetCritterStats"));
    QCoreApplication::processEvents();
    for (const QLabel* label : Control<QWidget>("TabSheetCritterStats")->findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    Control<QPushButton>("BitBtnKindSave")->click();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();

    QByteArray expected = original;
    qToBigEndian<qint32>(8, expected.data() + 0x30);        // Strength
    qToBigEndian<qint32>(39, expected.data() + 0x30 + 28);  // max hit points: 8 + 2 x 8 + 15
    qToBigEndian<qint32>(3, expected.data() + 0x30 + 44);   // melee damage
    qToBigEndian<qint32>(225, expected.data() + 0x30 + 48); // carry weight
    EXPECT_EQ(ReadWholeFile(CritterFile(QStringLiteral("00000075.pro"))), expected);
    EXPECT_FALSE(recompute->isEnabled());
}

TEST_F(RealDataKindPageTest, AHitPointTotalBelowOneIsRefusedOnThePageAndNothingWaitsForASave) {
    ChooseKind(ProtoKind::Critters);
    QTreeWidget* list = Form().ListViewKind;
    list->setCurrentItem(list->topLevelItem(4));
    const QString before = Control<QLineEdit>("EditCritterBonusMaxHitPoints")->text();
    const qint32 base = Control<QLineEdit>("EditCritterMaxHitPoints")->text().toInt();
    Type("EditCritterBonusMaxHitPoints", QString::number(-base));
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("1 to 999"))) << f.ui.messages[0].toStdString();
    EXPECT_EQ(Control<QLineEdit>("EditCritterBonusMaxHitPoints")->text(), before);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("BitBtnKindSave")->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(CritterFile(QStringLiteral("00000005.pro"))));
}

TEST_F(RealDataKindPageTest, ACritterThatDidNotLoadShowsWhyAndCannotBeEdited) {
    const QByteArray shortCritter = RealPrototype(QStringLiteral("00000005.pro"), QStringLiteral("critters")).left(100);
    ASSERT_TRUE(QDir().mkpath(f.GameFolder() + QStringLiteral("/data/proto/critters")));
    WriteWholeFile(CritterFile(QStringLiteral("00000005.pro")), shortCritter);
    ChooseKind(ProtoKind::Critters);
    QTreeWidget* list = Form().ListViewKind;
    list->setCurrentItem(list->topLevelItem(4));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Control<QTextEdit>("EditKindDescription")->toPlainText().contains(QStringLiteral("100 bytes")))
        << Control<QTextEdit>("EditKindDescription")->toPlainText().toStdString();
    EXPECT_FALSE(Control<QTabWidget>("PageControlKind")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("EditKindName")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("BitBtnKindSave")->isEnabled());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ReadWholeFile(CritterFile(QStringLiteral("00000005.pro"))), shortCritter);
}

// File > "New prototype" on the critters: the line after critters.lst's last (taken out of
// master.dat first), shown on its page; its name typed and saved into pro_crit.msg.
TEST_F(RealDataKindPageTest, ANewCritterIsAppendedToItsListAndNamed) {
    ChooseKind(ProtoKind::Critters);
    QAction* create = Window().findChild<QAction*>(QStringLiteral("New_Kind"));
    ASSERT_TRUE(create->isVisible());
    Choose("New_Kind");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    QTreeWidget* list = Form().ListViewKind;
    ASSERT_EQ(list->topLevelItemCount(), 550);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(549));
    const QString fileName = list->topLevelItem(549)->text(0);
    const QByteArray bytes = ReadWholeFile(CritterFile(fileName));
    ASSERT_EQ(bytes.size(), 416);
    EXPECT_EQ(qFromBigEndian<qint32>(bytes.constData()), 0x01000000 | 550);
    EXPECT_FALSE(Writable(CritterFile(fileName))); // the game folder's policy: read-only
    EXPECT_TRUE(ReadWholeFile(CritterFile(QStringLiteral("critters.lst"))).endsWith(fileName.toLatin1() + "\r\n"));
    EXPECT_EQ(Control<QLineEdit>("EditCritterStrength")->text(), QStringLiteral("5"));

    auto* name = Control<QLineEdit>("EditKindName");
    name->setText(QStringLiteral("Giant Ant"));
    emit name->textEdited(name->text());
    Control<QPushButton>("BitBtnKindSave")->click();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(list->topLevelItem(549)->text(1), QStringLiteral("Giant Ant"));
    const QByteArray messages = ReadWholeFile(f.GameFolder() + QStringLiteral("/data/text/english/game/pro_crit.msg"));
    EXPECT_TRUE(messages.contains("{55000}{}{Giant Ant}"));
    EXPECT_EQ(ReadWholeFile(CritterFile(fileName)), bytes); // the name alone changed
    ChooseKind(ProtoKind::Items);
    EXPECT_FALSE(create->isVisible());
}

// A critter's talking head by its head FID: heads.lst's line (read from master.dat) named as the
// game names its pictures ("mrcus" with the very good reaction: mrcusgv.frm).
TEST_F(RealDataKindPageTest, ACritterShowsItsHeadWhereTheGameHasThePicture) {
    ChooseKind(ProtoKind::Critters);
    QTreeWidget* list = Form().ListViewKind;
    list->setCurrentItem(list->topLevelItem(4));
    const QImage none = Picture(Control<QLabel>("ImageKindHead"));
    auto* heads = Control<QComboBox>("ComboBoxCritterHeadFid");
    ASSERT_EQ(heads->itemText(2).trimmed(), QStringLiteral("mrcus,3,3,3")); // after "None": heads.lst's lines
    ChooseRow("ComboBoxCritterHeadFid", 2);
    EXPECT_EQ(FieldValue(Window().Kinds().Sheet()->Bytes(4), {"HeadFid", 0x20, 4}), 0x08000001);
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Picture(Control<QLabel>("ImageKindHead")), none); // master.dat has no head pictures

    // The critter's own picture, out of critter.dat, put in as Marcus's head.
    const QString headFolder = f.GameFolder() + QStringLiteral("/data/art/heads/");
    ASSERT_TRUE(QDir().mkpath(headFolder));
    const auto picture = ReadGameFile(SessionGame(), QStringLiteral("art\\critters\\"), QStringLiteral("nmlosraa.frm"), f.ui);
    ASSERT_TRUE(picture.has_value());
    WriteWholeFile(headFolder + QStringLiteral("mrcusgv.frm"), *picture);
    ChooseRow("ComboBoxCritterHeadFid", 1); // another head, then Marcus again: his picture read anew
    ChooseRow("ComboBoxCritterHeadFid", 2);
    EXPECT_NE(Picture(Control<QLabel>("ImageKindHead")), none);
}

// View > "Picture grid": the scenery as pictures in the list's place, drawn in a worker and
// handed over as they come; the search narrows the grid, a click or a key chooses a prototype as
// a row does, and the choice is remembered.
TEST_F(RealDataKindPageTest, TheSceneryGridShowsPicturesAndChoosesAsTheListDoes) {
    Window().show();
    ChooseKind(ProtoKind::Scenery);
    Form().PictureGrid1->trigger();
    auto* grid = Control<PictureGrid>("GridViewKind");
    ASSERT_TRUE(grid->isVisible());
    EXPECT_TRUE(RememberedPictureGrid(f.ConfigPath()));
    // Asked for as they are painted; none is there before the worker drew it.
    EXPECT_FALSE(grid->PictureOf(569).has_value());
    grid->PictureOf(0);
    Window().Grids().WaitForPictures();
    const auto pictured = grid->PictureOf(569);
    ASSERT_TRUE(pictured.has_value());
    EXPECT_FALSE(pictured->isNull());
    EXPECT_LE(pictured->width(), PictureGrid::PictureBox().width());
    ASSERT_TRUE(grid->PictureOf(0).has_value());
    EXPECT_TRUE(grid->PictureOf(0)->isNull()); // the game has no picture for it

    QTest::keyClicks(Form().EditSearch, QStringLiteral("0000057"));
    int shown = 0;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shown += grid->isRowHidden(row) ? 0 : 1;
    EXPECT_EQ(shown, 11); // 00000057.pro, 00000570.pro ... 00000579.pro
    QApplication::processEvents();
    const QModelIndex scenery571 = grid->model()->index(569, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(scenery571).center());
    EXPECT_EQ(Form().ListViewKind->currentItem()->text(0), QStringLiteral("00000571.pro"));
    EXPECT_EQ(Control<QLabel>("LabelLayer")->text(), QStringLiteral("Layer: master.dat"));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(Form().ListViewKind->currentItem()->text(0), QStringLiteral("00000572.pro"));
    EXPECT_NE(Picture(Control<QLabel>("ImageKindArt")), QImage());

    // Back to the list, and that too is remembered.
    Form().PictureGrid1->trigger();
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(Form().ListViewKind->isVisible());
    EXPECT_FALSE(RememberedPictureGrid(f.ConfigPath()));
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

// The items' grid shows each item by its inventory picture, and a pending edit locks it as it
// locks the list.
TEST_F(RealDataKindPageTest, TheItemsGridShowsInventoryPicturesAndWaitsForAPendingEdit) {
    Window().show();
    Form().PictureGrid1->trigger();
    auto* grid = Control<PictureGrid>("GridViewFiles");
    ASSERT_TRUE(grid->isVisible());
    for (int row = 0; row < 20; ++row)
        grid->PictureOf(row);
    Window().Grids().WaitForPictures();
    int pictured = 0;
    for (int row = 0; row < 20; ++row)
        pictured += grid->PictureOf(row).value_or(QImage()).isNull() ? 0 : 1;
    EXPECT_GT(pictured, 15);
    Type("EditWeight", QStringLiteral("7"));
    EXPECT_FALSE(grid->isEnabled());
    QTest::keyClick(grid, Qt::Key_Right); // does nothing while the edit waits
    EXPECT_EQ(Window().View().row, 0);
}

} // namespace

namespace {
// The status line names the layer of what is on show: back on the items, the item's again.
TEST_F(RealDataKindPageTest, TheStatusLineNamesTheLayerOfTheKindOnShow) {
    auto* layer = Control<QLabel>("LabelLayer");
    EXPECT_EQ(layer->text(), QStringLiteral("Layer: master.dat"));
    ChooseKind(ProtoKind::Critters);
    QTreeWidget* list = Form().ListViewKind;
    list->setCurrentItem(list->topLevelItem(4));
    Type("EditCritterBonusStrength", QStringLiteral("3"));
    Control<QPushButton>("BitBtnKindSave")->click();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(layer->text(), QStringLiteral("Layer: data"));
    ChooseKind(ProtoKind::Items);
    EXPECT_EQ(layer->text(), QStringLiteral("Layer: master.dat"));
    ChooseKind(ProtoKind::Critters);
    list->setCurrentItem(list->topLevelItem(4));
    EXPECT_EQ(layer->text(), QStringLiteral("Layer: data"));
}
} // namespace

namespace {
// File > "Duplicate" of a real weapon: a prototype equal to it byte for byte but for its PID and
// message number, its line appended to the list (taken into data\ from master.dat), its two
// texts copied; the name box ready to rename it. Undo takes all of it back, the list copy in
// data\ too; redo writes it again.
TEST_F(RealDataCatalogueTest, DuplicateOfARealWeaponIsOneStepThatUndoTakesBackWhole) {
    SelectFile(QStringLiteral("00000387.pro"));
    const QByteArray weapon = GameFile(QStringLiteral("proto\\items\\"), QStringLiteral("00000387.pro"));
    const QByteArray list = GameFile(QStringLiteral("proto\\items\\"), QStringLiteral("items.lst"));
    const QByteArray name = ReadMessageText(ItemTextCache(), 38700);
    const QByteArray description = ReadMessageText(ItemTextCache(), 38701);
    const QString loose = f.GameFolder() + QStringLiteral("/data/proto/items/");
    ASSERT_FALSE(QFile::exists(loose + QStringLiteral("items.lst")));
    const auto before = SnapshotOf(f.GameFolder());

    Choose("Duplicate1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // The number after the list's last line, as File > New takes it.
    const int number = QByteArray(list.trimmed().split('\n').last().trimmed().left(8)).toInt() + 1;
    const QString file = QStringLiteral("%1.pro").arg(number, 8, 10, QLatin1Char('0'));
    const QByteArray copy = ReadWholeFile(loose + file);
    ASSERT_EQ(copy.size(), weapon.size());
    QByteArray expected = weapon;
    qToBigEndian<qint32>(number, expected.data());
    qToBigEndian<qint32>(100 * number, expected.data() + 4);
    EXPECT_EQ(copy.toHex(), expected.toHex());
    EXPECT_EQ(ReadWholeFile(loose + QStringLiteral("items.lst")),
              list + (list.endsWith('\n') ? "" : "\r\n") + file.toLatin1() + "\r\n");
    EXPECT_EQ(ReadMessageText(ItemTextCache(), 100 * number), name);
    EXPECT_EQ(ReadMessageText(ItemTextCache(), 100 * number + 1), description);
    EXPECT_EQ(Form().ListViewFiles->currentItem()->text(0), file);
    EXPECT_EQ(Form().Edit_item_name->text(), QString::fromLatin1(name));
    EXPECT_TRUE(Form().Edit_item_name->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_EQ(Form().Edit_item_name->selectedText(), QString::fromLatin1(name));

    Choose("Undo1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(loose + file));
    EXPECT_FALSE(QFile::exists(loose + QStringLiteral("items.lst"))); // no copy hides the mods below
    EXPECT_FALSE(HasMessage(ItemTextCache(), 100 * number));
    EXPECT_EQ(SnapshotOf(f.GameFolder()), before);
    EXPECT_EQ(Form().ListViewFiles->currentItem()->text(0), QStringLiteral("00000387.pro"));

    Choose("Redo1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ReadWholeFile(loose + file), copy);
    EXPECT_EQ(ReadMessageText(ItemTextCache(), 100 * number), name);
    EXPECT_EQ(Form().ListViewFiles->currentItem()->text(0), file);
}
} // namespace

namespace {
// Duplicate of a real critter: its bytes but the PID and message number, its line appended to
// critters.lst; its texts wait for the save, which writes them at the copy's own numbers.
TEST_F(RealDataKindPageTest, DuplicateOfARealCritterCopiesItAndItsTextsGoWithTheSave) {
    ChooseKind(ProtoKind::Critters);
    QTreeWidget* list = Form().ListViewKind;
    list->setCurrentItem(list->topLevelItem(4));
    const QByteArray critter = RealPrototype(QStringLiteral("00000005.pro"), QStringLiteral("critters"));
    const int lines = list->topLevelItemCount();
    Choose("Duplicate1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    const int line = lines + 1;
    ASSERT_EQ(list->topLevelItemCount(), line);
    const QString file = list->currentItem()->text(0);
    QByteArray expected = critter;
    qToBigEndian<qint32>(0x01000000 | line, expected.data());
    qToBigEndian<qint32>(100 * line, expected.data() + 4);
    EXPECT_EQ(ReadWholeFile(CritterFile(file)).toHex(), expected.toHex());
    EXPECT_EQ(Control<QLineEdit>("EditKindName")->text(), QStringLiteral("Radscorpion"));
    EXPECT_TRUE(Form().Save1->isEnabled()); // the texts wait for the save
    Control<QLineEdit>("EditKindName")->setText(QStringLiteral("Radscorpion Queen"));
    Choose("Save1");
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    const QByteArray messages = ReadWholeFile(f.GameFolder() + QStringLiteral("/data/text/english/game/pro_crit.msg"));
    EXPECT_TRUE(messages.contains("{" + QByteArray::number(100 * line) + "}{}{Radscorpion Queen}"));
    EXPECT_TRUE(messages.contains("{" + QByteArray::number(100 * line + 1) + "}{}{A small mutated scorpion.}"));
}
} // namespace
