/*
 * Opens the item table from the main window and reads and edits it through the model of its table
 * view. Cells are found by file name and column caption, so Type and the tests do not depend on
 * fixed positions. SetUp has to find the view before a helper is used, and a test that reopens the
 * table must set m_table again.
 */
#pragma once

#include "app/ItemWindowFixture.h"
#include "windows/ItemTableModel.h"
#include "windows/TForm_ItemTable.h"

#include <QCoreApplication>
#include <QTableView>

// The item table of the sample game's main window: weapons 4 ("Rusty Cleaver", cost 100,
// minimum damage 6) and 11 ("Pipe Pistol", cost 275, minimum damage 3).
class ItemTableTest : public ItemWindowTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
        Choose("ItemTable1");
        ASSERT_NE(ItemTableReference, nullptr);
        m_table = ItemTableReference->findChild<QTableView*>(QStringLiteral("TableViewItems"));
        ASSERT_NE(m_table, nullptr);
    }
    // A test may have closed the table already, hence the check. Pending edits are dropped before
    // the window is deleted.
    void TearDown() override {
        if (ItemTableReference) {
            ItemTableReference->Sheet().Revert();
            delete ItemTableReference;
        }
    }

    // Rows are those on view, so a sort, a filter or another tab can make a row number found
    // earlier stale.
    QAbstractItemModel* Model() { return m_table->model(); }
    int Column(const QString& caption) {
        for (int c = 0; c < Model()->columnCount(); ++c)
            if (Model()->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        ADD_FAILURE() << "no column " << caption.toStdString();
        return -1;
    }
    // Unlike Column, a missing file is not reported here; the caller gets -1.
    int Row(const QString& file) {
        for (int r = 0; r < Model()->rowCount(); ++r)
            if (Model()->index(r, 0).data().toString() == file)
                return r;
        return -1;
    }
    QModelIndex Cell(const QString& file, const QString& caption) { return Model()->index(Row(file), Column(caption)); }
    // Types a value into a cell as the editor would commit it.
    bool Type(const QString& file, const QString& caption, const QString& value) {
        const bool taken = Model()->setData(Cell(file, caption), value, Qt::EditRole);
        QCoreApplication::processEvents(); // a refusal is said once the editor has closed
        return taken;
    }
    template <typename T> T* Control(const char* name) {
        // Looks the control up on each call, so it also works on a reopened table. A missing
        // control is reported, but null is still returned.
        T* control = ItemTableReference ? ItemTableReference->findChild<T*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QStringList Files() {
        QStringList files;
        for (int r = 0; r < Model()->rowCount(); ++r)
            files << Model()->index(r, 0).data().toString();
        return files;
    }
    QByteArray Weapon4() { return ReadWholeFile(Proto(QStringLiteral("00000004.pro"))); }

    QTableView* m_table = nullptr;
};
