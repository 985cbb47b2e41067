// The real objects' pictures as the game draws them: for every scenery, wall, tile and misc
// prototype, whether the game has its picture (its FID's line of the art list, the FRM through
// the load order, mods\rpu.dat first), and three pictures drawn pixel for pixel.
#include "formats/DatDirectory.h"
#include "formats/FrmPicture.h"
#include "formats/ListFile.h"
#include "formats/ProtoKinds.h"
#include "game/CatalogueThumbnails.h"
#include "game/GameFolder.h"
#include "game/GameItems.h"
#include "game/ObjectArt.h"
#include "game/unpack.h"
#include "support/RecordingUiServices.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class RealDataPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDir(QStringLiteral(QUILLON_REALDATA_DIR)).exists())
            GTEST_SKIP() << "no real game data at " << QUILLON_REALDATA_DIR;
        ForgetDatDirectories();
        m_game.directory = QStringLiteral(QUILLON_REALDATA_DIR);
    }

    QStringList Lines(const QString& folder, const QString& name) {
        QStringList lines;
        for (const QByteArray& line : ListLinesOf(ReadGameFile(m_game, folder, name, m_ui).value_or(QByteArray())))
            lines.append(QString::fromLatin1(line));
        return lines;
    }
    QStringList PrototypeNames(ProtoKind kind) {
        QStringList names;
        const QString folder = QLatin1String(InfoOf(kind).folder);
        for (const QByteArray& line : ListLinesOf(
                 ReadGameFile(m_game, ProtoFolder(kind), folder + QStringLiteral(".lst"), m_ui).value_or(QByteArray()),
                 ListedNameLength))
            names.append(QString::fromLatin1(line));
        return names;
    }
    static QString ProtoFolder(ProtoKind kind) {
        return QStringLiteral("proto\\") + QLatin1String(InfoOf(kind).folder) + QLatin1Char('\\');
    }
    QByteArray Prototype(ProtoKind kind, const QString& name) {
        return ReadGameFile(m_game, ProtoFolder(kind), name, m_ui).value_or(QByteArray());
    }

    GameFolder m_game;
    RecordingUiServices m_ui;
};

// Worked out once by hand from the art lists (the FID's type must be the kind's, its index a
// line of the list) and the archives' directories, and kept.
TEST_F(RealDataPicturesTest, EachKindHasAsManyPicturesAsItsArtListAndTheArchivesGive) {
    const struct {
        ProtoKind kind;
        int pictured;
        int notFound;
    } cases[] = {{ProtoKind::Scenery, 422, 1878}, {ProtoKind::Walls, 310, 1634}, {ProtoKind::Tiles, 3781, 110},
                 {ProtoKind::Misc, 0, 50}};
    ThumbnailCache cache;
    for (const auto& c : cases) {
        const ArtList list = CatalogueArtListOf(c.kind);
        const QStringList art = Lines(list.folder, list.name);
        int pictured = 0, notFound = 0;
        for (const QString& name : PrototypeNames(c.kind)) {
            const QImage picture = CatalogueThumbnail(cache, m_game, c.kind, name, Prototype(c.kind, name), art, {64, 48});
            ++(picture.isNull() ? notFound : pictured);
        }
        EXPECT_EQ(pictured, c.pictured) << InfoOf(c.kind).name;
        EXPECT_EQ(notFound, c.notFound) << InfoOf(c.kind).name;
    }
    EXPECT_LE(cache.BytesHeld(), qint64(32) << 20);
}

// One picture of each kind as its page draws it (220 x 160, at the frame's offsets), compared
// with a reference drawn once and kept beside the tests. QUILLON_WRITE_REFERENCES=1 writes them.
TEST_F(RealDataPicturesTest, ASceneryAWallAndATileAreDrawnAsTheReferences) {
    const struct {
        ProtoKind kind;
        const char* prototype;
        const char* reference;
    } cases[] = {{ProtoKind::Scenery, "00000571.pro", "scenery-00000571.png"},
                 {ProtoKind::Walls, "00001634.pro", "walls-00001634.png"},
                 {ProtoKind::Tiles, "00003281.pro", "tiles-00003281.png"}};
    for (const auto& c : cases) {
        const ArtList list = CatalogueArtListOf(c.kind);
        const ArtFile art = CataloguePictureOf(c.kind, Prototype(c.kind, QLatin1String(c.prototype)),
                                               Lines(list.folder, list.name));
        const auto frm = ReadGameFile(m_game, art.folder, art.name, m_ui);
        ASSERT_TRUE(frm) << c.prototype << " " << art.name.toStdString();
        QImage picture = NewPreviewImage({220, 160});
        DrawFrmFrame(picture, *frm, FramePlacement::AtOffsets);
        const QString reference = QStringLiteral(QUILLON_CORE_TEST_DATA "/") + QLatin1String(c.reference);
        if (qEnvironmentVariableIsSet("QUILLON_WRITE_REFERENCES"))
            picture.save(reference);
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << "no reference " << reference.toStdString();
        EXPECT_TRUE(picture == expected) << c.prototype << " differs from " << c.reference;
    }
}

} // namespace
