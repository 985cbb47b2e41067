// What a game folder may hold that must not trip the catalogue: prototypes deployed as links,
// and list lines or picture rows that would lead outside the game's data folder.
#include "ItemWindowFixture.h"
#include "session/ProgramState.h"

#include <QDir>
#include <QTest>

namespace {

using namespace ProtoLayout;

class GameFolderBoundsTest : public ItemWindowTest {
protected:
    QString Outside(const char* name) const { return f.Root() + QLatin1Char('/') + QLatin1String(name); }
    static void SetWritable(const QString& path, bool writable) {
        QFile::setPermissions(path, writable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::ReadOwner);
    }
};

// A mod manager deploys prototypes as links to its own files: listed by the type filter and
// read by the ammunition table like files. A link to a folder or to nothing is not a prototype.
TEST_F(GameFolderBoundsTest, PrototypesThatAreLinksAreListedLikeFiles) {
    QDir().mkpath(Outside("mods"));
    WriteWholeFile(Outside("mods/bolts.pro"), ProtoBuilder(ItemType::Ammo).Item(400).Bytes());
    ASSERT_TRUE(QFile::link(Outside("mods/bolts.pro"), Proto(ProtoFileName(400))));
    ASSERT_TRUE(QFile::link(Outside("mods/gone.pro"), Proto(ProtoFileName(401))));
    ASSERT_TRUE(QFile::link(Outside("mods"), Proto(ProtoFileName(402))));
    for (int n : {400, 401, 402})
        AppendToItemList(ProtoFileName(n).toLatin1());
    const QString msg = f.GameFolder() + QStringLiteral("/data/text/english/game/pro_item.msg");
    WriteWholeFile(msg, ReadWholeFile(msg) + "{40000}{}{Linked Bolts}\r\n");

    Start();
    Choose("Ammo1");
    EXPECT_EQ(Rows(), QStringList({"00000005.pro|Pipe Shells", "00000012.pro|Scrap Slugs", "00000400.pro|Linked Bolts"}));
    // 25 standard rows, the linked one above 382, "None".
    QComboBox* ammo = Form().ComboBoxDefaultAmmo;
    ASSERT_EQ(ammo->count(), 27);
    EXPECT_EQ(ammo->itemText(25), QStringLiteral("Linked Bolts"));
    SelectFile(ProtoFileName(400));
    EXPECT_TRUE(Window().View().item.IsOnView());
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
}

// A line of items.lst that leads outside the items folder (lines are read to their first 12
// characters, as the game's tools wrote them): listed, but nothing is read, made read-only or
// taken out of the archives for it, and selecting it shows no item.
TEST_F(GameFolderBoundsTest, AnItemListLineLeadingOutsideTouchesNothingThere) {
    const QByteArray outside = ProtoBuilder(ItemType::Weapon).Item(9).Set(Common::MessageNumber, 100).Bytes();
    const QString path = f.GameFolder() + QStringLiteral("/data/o.pro");
    WriteWholeFile(path, outside);
    SetWritable(path, true);
    AppendToItemList("..\\..\\o.pro");
    Start();
    Choose("All1"); // policy "1": every listed prototype read-only
    const int row = Rows().indexOf(QStringLiteral("..\\..\\o.pro|"));
    ASSERT_GE(row, 0) << Rows().join('\n').toStdString();
    SelectRow(row);
    EXPECT_FALSE(Window().View().item.IsOnView());
    EXPECT_EQ(ReadWholeFile(path), outside);
    EXPECT_TRUE(Writable(path));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    EXPECT_EQ(f.ui.processEnds, 0);
}

// A picture row that leads outside the picture folder: the not-found preview; the file there
// is neither read nor made writable, and the archives are not asked for it.
TEST_F(GameFolderBoundsTest, APictureRowLeadingOutsideShowsTheNotFoundPreview) {
    const QString list = f.GameFolder() + QStringLiteral("/data/art/inven/inven.lst");
    WriteWholeFile(list, ReadWholeFile(list) + "..\\..\\..\\..\\outside.frm\r\n");
    WriteWholeFile(Outside("outside.frm"), ReadWholeFile(f.GameFolder() + QStringLiteral("/data/art/inven/sample00.frm")));
    SetWritable(Outside("outside.frm"), false);
    Start();
    SelectRow(1);
    QComboBox* pictures = Form().ComboBoxInventoryFrame;
    QTest::keyClick(pictures, Qt::Key_End);
    ASSERT_EQ(pictures->currentText(), QStringLiteral("..\\..\\..\\..\\outside.frm"));
    EXPECT_EQ(Picture(Form().Image1), NotFoundPreview(PicturePreview::Inventory));
    EXPECT_FALSE(Writable(Outside("outside.frm")));
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    EXPECT_EQ(f.ui.processEnds, 0);
}

} // namespace
