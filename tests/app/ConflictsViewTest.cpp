// Options > "Conflicts...": the files two layers hold, the worst first; a grid of the chosen one
// with a column per layer; a changed row's cell chosen by a double-click; "Write patch" writes the
// merge into the layer written into, offering first to put that mod above the layers it merges.
#include "ItemWindowFixture.h"

#include "game/GameFolder.h"
#include "items/ItemPrototype.h"
#include "windows/TForm_Conflicts.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace ProtoLayout;

class ConflictsViewTest : public ItemWindowTest {
protected:
    ConflictsViewTest() {
        QDir(f.GameFolder() + QStringLiteral("/data")).removeRecursively(); // a fresh installation's
        for (const char* mod : {"A", "B", "Patch"})
            QDir().mkpath(Mod(mod) + QStringLiteral("/proto/items"));
        // The patch mod listed below B: the game would not see it there.
        WriteWholeFile(f.GameFolder() + QStringLiteral("/mods/mods_order.txt"), "A\r\nPatch\r\nB\r\n");
        WriteWholeFile(f.ConfigPath(), ReadWholeFile(f.ConfigPath()) + "[Write_Into]\r\n" + f.GameFolder().toUtf8() +
                                           "=Patch\r\n");
        RecordingUiServices ui;
        m_weapon = ReadFromLowerLayers(GameFolder{f.GameFolder()}, QStringLiteral("proto\\items\\"),
                                       QStringLiteral("00000004.pro"), 1 << 20, ui);
        QByteArray a = m_weapon;
        QByteArray b = m_weapon;
        SetFieldValue(a, Common::Weight, FieldValue(m_weapon, Common::Weight) + 4);
        SetFieldValue(b, Common::Cost, 777);
        WriteWholeFile(Mod("A") + QStringLiteral("/proto/items/00000004.pro"), a);
        WriteWholeFile(Mod("B") + QStringLiteral("/proto/items/00000004.pro"), b);
    }
    QString Mod(const char* name) const { return f.GameFolder() + QStringLiteral("/mods/") + QLatin1String(name); }
    TForm_Conflicts& Open() {
        Start();
        Choose("Conflicts1");
        EXPECT_TRUE(ConflictsReference);
        return *ConflictsReference;
    }
    static QListWidget* Files(TForm_Conflicts& view) { return view.findChild<QListWidget*>(QStringLiteral("ListBoxConflicts")); }
    static QTableWidget* Grid(TForm_Conflicts& view) { return view.findChild<QTableWidget*>(QStringLiteral("GridConflict")); }
    static int RowNamed(QTableWidget* grid, const QString& caption) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->verticalHeaderItem(r)->text() == caption)
                return r;
        return -1;
    }

    QByteArray m_weapon;
};

TEST_F(ConflictsViewTest, TheGridShowsEveryLayerAndTheChoiceWritesThePatch) {
    TForm_Conflicts& view = Open();
    ASSERT_GE(Files(view)->count(), 1);
    EXPECT_EQ(Files(view)->item(0)->text(), QStringLiteral("proto\\items\\00000004.pro [lost]"));
    EXPECT_EQ(Files(view)->item(0)->foreground().color(), QColor(192, 0, 0));
    QTableWidget* grid = Grid(view);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("master.dat"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("mods\\B")); // the winner last
    const int weight = RowNamed(grid, QStringLiteral("Weight"));
    const int cost = RowNamed(grid, QStringLiteral("Cost"));
    ASSERT_GE(weight, 0);
    ASSERT_GE(cost, 0);
    const QString base = QString::number(FieldValue(m_weapon, Common::Weight));
    const QString changed = QString::number(FieldValue(m_weapon, Common::Weight) + 4);
    EXPECT_EQ(grid->item(weight, 0)->text(), base);
    // The automatic merge: A's weight (marked), the winner's cost.
    EXPECT_EQ(grid->item(weight, 1)->text(), QStringLiteral("\u2713 ") + changed);
    EXPECT_EQ(grid->item(weight, 1)->background().color(), QColor(255, 230, 150));
    EXPECT_EQ(grid->item(weight, 2)->text(), base);
    EXPECT_EQ(grid->item(weight, 2)->background().color(), QColor(255, 200, 200)); // lost there
    EXPECT_EQ(grid->item(cost, 2)->text(), QStringLiteral("\u2713 777"));

    // Chosen otherwise, and back: a double-click gives the row that layer's value.
    emit grid->cellDoubleClicked(weight, 2);
    EXPECT_EQ(view.Conflicts()[0].changes[weight].chosen, 1);
    EXPECT_EQ(grid->item(weight, 2)->text(), QStringLiteral("\u2713 ") + base);
    emit grid->cellDoubleClicked(weight, 1);
    EXPECT_EQ(view.Conflicts()[0].changes[weight].chosen, 0);

    f.ui.confirmAnswers = {true};
    view.findChild<QPushButton*>(QStringLiteral("BitBtnWritePatch"))->click();
    ASSERT_EQ(f.ui.questions.size(), 1);
    EXPECT_TRUE(f.ui.questions[0].contains(
        QStringLiteral("Put the line \"Patch\" after the line \"B\" in mods\\mods_order.txt.")))
        << f.ui.questions[0].toStdString();
    EXPECT_EQ(ReadWholeFile(f.GameFolder() + QStringLiteral("/mods/mods_order.txt")), QByteArray("A\r\nB\r\nPatch\r\n"));
    const QByteArray patch = ReadWholeFile(Mod("Patch") + QStringLiteral("/proto/items/00000004.pro"));
    EXPECT_EQ(FieldValue(patch, Common::Weight), FieldValue(m_weapon, Common::Weight) + 4);
    EXPECT_EQ(FieldValue(patch, Common::Cost), 777);
    ASSERT_FALSE(f.ui.messages.isEmpty());
    EXPECT_EQ(f.ui.messages.last(), QStringLiteral("1 merged file(s) written into mods\\Patch."));
    // Read again: the weapon is merged now, and the window shows the patch's copy.
    EXPECT_EQ(Files(*ConflictsReference)->item(0)->text().endsWith(QStringLiteral("[lost]")), false);
    bool merged = false;
    for (int i = 0; i < Files(view)->count(); ++i)
        merged |= Files(view)->item(i)->text() == QStringLiteral("proto\\items\\00000004.pro [merged]");
    EXPECT_TRUE(merged);
}

// Declining the move of the line writes nothing, and mods_order.txt stays as it was.
TEST_F(ConflictsViewTest, DecliningTheNewOrderWritesNothing) {
    TForm_Conflicts& view = Open();
    f.ui.confirmAnswers = {false};
    view.findChild<QPushButton*>(QStringLiteral("BitBtnWritePatch"))->click();
    EXPECT_EQ(f.ui.questions.size(), 1);
    EXPECT_EQ(ReadWholeFile(f.GameFolder() + QStringLiteral("/mods/mods_order.txt")), QByteArray("A\r\nPatch\r\nB\r\n"));
    EXPECT_EQ(QDir(Mod("Patch") + QStringLiteral("/proto/items")).entryList(QDir::Files), QStringList());
}

} // namespace
