#include "app/ItemEditorFixture.h"
#include "game/MessageCache.h"
#include "game/unpack.h"
#include "platform/GamePath.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

// Loads every catalogue row, enters the pending-edit state by typing the weight again, saves,
// and checks that the prototype holds exactly what it held, whatever rows its lists show for
// values they have no row of their own for, and that the name and the description in the cache
// are unchanged.
void SaveEveryRowUnchanged(ItemEditorTest& test, TForm_Main& form, const QString& itemsFolder,
                           RecordingUiServices& ui, const QString& cache) {
    Ui::TForm_Main& f = form.Form();
    QTreeWidget* catalogue = f.ListViewFiles;
    int saved = 0;
    for (int row = 0; row < catalogue->topLevelItemCount(); ++row) {
        const QString name = catalogue->topLevelItem(row)->text(0);
        const QString path = NativePath(itemsFolder + QLatin1Char('/') + name);
        const QByteArray before = ReadWholeFile(path);
        catalogue->setCurrentItem(catalogue->topLevelItem(row));
        // A picture stored uncompressed in the archive is announced when the preview takes it out.
        ui.messages.removeAll(QStringLiteral("zmieniono nazwe pliku"));
        ASSERT_TRUE(ui.messages.isEmpty()) << name.toStdString() << ": " << ui.messages.join('\n').toStdString();
        const QByteArray texts = ReadMessageText(cache, form.View().item.item.MessageNumber()) + "|" +
                                 ReadMessageText(cache, form.View().item.item.MessageNumber() + 1);
        ItemEditorTest::Type(f.EditWeight, f.EditWeight->text());
        ItemEditorTest::Done(form);
        ASSERT_TRUE(ui.messages.isEmpty()) << name.toStdString() << ": " << ui.messages.join('\n').toStdString();
        ASSERT_TRUE(ItemEditorTest::Normal(form)) << name.toStdString();
        EXPECT_EQ(ReadWholeFile(path).toHex(' '), before.toHex(' ')) << name.toStdString();
        EXPECT_EQ(ReadMessageText(cache, form.View().item.item.MessageNumber()) + "|" + ReadMessageText(cache, form.View().item.item.MessageNumber() + 1),
                  texts)
            << name.toStdString();
        ++saved;
    }
    EXPECT_GT(saved, 0);
    (void)test;
}

class RoundTripTest : public ItemEditorTest {};

// Prototypes of every type whose fields hold the values that test the save: no row, the
// rows that stand for two values, negative numbers, any handedness digit, attack mode 9.
QByteArray GeneratedItem(int number, ItemType type, QRandomGenerator& random) {
    ProtoBuilder proto(type);
    proto.Item(number);
    const qint64 specials[] = {-1, -2, 0, 1, 5, 12, 32, 37, 38, 50, 51, 102, 103, 119, 120, 300, 0x7FFFFFFF};
    const qint64 kinds[] = {0, 0x01000000, 0x03000000, 0x05000000, 0x07000000, 0xFFFF0000};
    for (int at = 8; at + 4 <= ProtoLayout::FileSize(type); at += 4) {
        if (at == 32)
            continue; // the type
        qint64 value;
        switch (random.bounded(4)) {
        case 0:
            value = specials[random.bounded(int(std::size(specials)))];
            break;
        case 1:
            value = kinds[random.bounded(int(std::size(kinds)))] | random.bounded(130);
            break;
        case 2:
            value = random.bounded(140);
            break;
        default:
            value = qint32(random.generate());
        }
        proto.Set(at, 4, value);
    }
    // Odd field boundaries of the layout, and attack-mode digits that are decimal digits.
    proto.Set(56, 1, random.bounded(256));
    if (type == ItemType::Weapon) {
        proto.Set(24, 2, random.bounded(0x10000));
        proto.Set(26, 1, random.bounded(256));
        proto.Set(27, 1, random.bounded(10) * 16 + random.bounded(10));
        proto.Set(121, 1, std::array{0, 32, 33, 65, 95, 96, 200}[random.bounded(7)]);
    }
    if (type == ItemType::Drug)
        proto.Set(121, 4, random.bounded(5000));
    return proto.Bytes();
}

TEST_F(RoundTripTest, GeneratedItemsOfEveryTypeComeBackByteForByte) {
    WriteSampleGame(f.GameFolder(), {.items = 70, .looseFiles = true});
    QRandomGenerator random(20240601);
    for (int n = 1; n <= 70; ++n) {
        const ItemType type = ProtoLayout::AllItemTypes[size_t((n - 1) % 7)];
        WriteWholeFile(Proto(n), GeneratedItem(n, type, random));
    }
    auto form = Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    SaveEveryRowUnchanged(*this, *form, Items(), f.ui, Cache());
}

TEST_F(RoundTripTest, EveryRealPrototypeComesBackAsTheArchiveHoldsIt) {
    const QDir real(QStringLiteral(QUILLON_REALDATA_DIR));
    if (!real.exists())
        GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
    const QString game = f.Root() + QStringLiteral("/realgame");
    QDir().mkpath(game);
    for (const QString& file : real.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(real.filePath(file), game + QLatin1Char('/') + file));
    WriteWholeFile(f.ConfigPath(), "[Main]\r\nFallout2_Directory=" + game.toUtf8() + "\r\nReadOnlyAttr=1\r\n");

    // Every prototype taken out of the archive first, so that the file before the load is known.
    const QString master = game + QStringLiteral("/master.dat");
    const QString items = game + QStringLiteral("/data/proto/items");
    QDir().mkpath(items);
    int extracted = 0;
    for (const TDanePliku& entry : ListDatEntries(master)) {
        if (!entry.Name.startsWith(QStringLiteral("PROTO\\ITEMS\\"), Qt::CaseInsensitive) ||
            !entry.Name.endsWith(QStringLiteral(".PRO"), Qt::CaseInsensitive))
            continue;
        ExtractDatEntry(master, entry.Name, QString::number(entry.UnpackedSize), QString::number(entry.PackedSize),
                        QString::number(entry.Offset), entry.EntryType, game + QStringLiteral("\\data\\proto\\items\\"),
                        f.ui);
        ++extracted;
    }
    f.ui.messages.clear(); // "zmieniono nazwe pliku" for the stored entries
    ASSERT_GT(extracted, 500);

    auto form = Start();
    ASSERT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join('\n').toStdString();
    ASSERT_EQ(form->Form().ListViewFiles->topLevelItemCount(), 596);
    SaveEveryRowUnchanged(*this, *form, items, f.ui, game + QStringLiteral("/data/text/english/game/pro_item.ini"));
}

} // namespace
