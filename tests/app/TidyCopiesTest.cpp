// Options > "Tidy unchanged copies...": the window lists what of the layer written into equals
// the layers below, asks, removes it through the game layer's removal and says what it did.
#include "ItemWindowFixture.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

// The sample game's every file loose under data\, as an older version's first start left it.
class TidyCopiesTest : public ItemWindowTest {
protected:
    QString Data(const QString& relative) const { return f.GameFolder() + QStringLiteral("/data/") + relative; }
    // Every file under data\, by inner path.
    QStringList DataFiles() const {
        QStringList files;
        QDirIterator it(Data({}), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(Data({})).relativeFilePath(it.next()).replace(QLatin1Char('/'), QLatin1Char('\\'));
        files.sort(Qt::CaseInsensitive);
        return files;
    }
    static QByteArray Changed(QByteArray bytes) {
        bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x01);
        return bytes;
    }
};

TEST_F(TidyCopiesTest, TheCopiesAreListedAskedForAndRemovedAndTheChangedItemStays) {
    const QByteArray changed = Changed(ReadWholeFile(Proto(QStringLiteral("00000005.pro"))));
    WriteWholeFile(Proto(QStringLiteral("00000005.pro")), changed);
    QStringList copies = DataFiles();
    copies.removeOne(QStringLiteral("proto\\items\\00000005.pro"));
    Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    // Beside the changed item, the window's caches of the message files it reads (*.ini).
    QStringList others = DataFiles();
    for (const QString& copy : copies)
        others.removeOne(copy);
    EXPECT_EQ(others.filter(QStringLiteral(".ini")).size(), others.size() - 1)
        << others.join(QLatin1Char(' ')).toStdString();
    f.ui.confirmAnswers = {true};
    Choose("TidyCopies1");

    ASSERT_EQ(f.ui.questions.size(), 1);
    EXPECT_EQ(f.ui.questions[0],
              QStringLiteral("These %1 file(s) of data are the same as the copy the layers below give: they change "
                             "nothing in the game and hide every later version of the mods below. Remove them?\n\n")
                      .arg(copies.size()) +
                  copies.mid(0, 20).join(QLatin1Char('\n')) +
                  QStringLiteral("\n... and %1 more").arg(copies.size() - 20));
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_EQ(f.ui.messages[0], QStringLiteral("%1 unchanged file(s) removed from data; %2 other file(s) kept.")
                                    .arg(copies.size())
                                    .arg(others.size()));
    EXPECT_FALSE(QFileInfo::exists(Proto(QStringLiteral("00000010.pro"))));
    EXPECT_EQ(ReadWholeFile(Proto(QStringLiteral("00000005.pro"))), changed);

    // The game was read again: every item is listed and shows from the layers below.
    EXPECT_EQ(Rows().size(), 14);
    SelectFile(QStringLiteral("00000010.pro"));
    EXPECT_TRUE(Window().View().item.IsOnView());
    EXPECT_EQ(f.ui.messages.size(), 1) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TidyCopiesTest, NoRemovesNothing) {
    Start();
    const QStringList before = DataFiles();
    const QString onView = Window().View().item.path;
    f.ui.confirmAnswers = {false};
    Choose("TidyCopies1");
    EXPECT_EQ(f.ui.questions.size(), 1);
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(DataFiles(), before);
    EXPECT_EQ(Window().View().item.path, onView);
}

// A name saved this session goes into pro_item.msg before the removal, which then finds the
// message file changed since it was listed and keeps it, the name in it.
TEST_F(TidyCopiesTest, TheSessionsSavedTextsReachTheMessageFileWhichThenStays) {
    Start();
    ASSERT_TRUE(Window().View().item.IsOnView());
    Form().Edit_item_name->setText(QStringLiteral("Zippo"));
    Window().MarkItemEdited();
    Window().Guarded([this] { Window().BitBtnSaveClick(); });
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('\n')).toStdString();
    const QString texts = Data(QStringLiteral("text/english/game/pro_item.msg"));
    const QByteArray textsBefore = ReadWholeFile(texts);

    f.ui.confirmAnswers = {true};
    Choose("TidyCopies1");
    ASSERT_EQ(f.ui.questions.size(), 1);
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(f.ui.messages[0].endsWith(QLatin1String(
        "\ntext\\english\\game\\pro_item.msg: not removed: it changed since it was compared with master.dat")))
        << f.ui.messages[0].toStdString();
    EXPECT_NE(ReadWholeFile(texts), textsBefore);
    EXPECT_TRUE(ReadWholeFile(texts).contains("Zippo"));
    EXPECT_EQ(Form().Edit_item_name->text(), QStringLiteral("Zippo"));
}

} // namespace
