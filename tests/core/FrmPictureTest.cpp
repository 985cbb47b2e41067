#include "formats/FrmPicture.h"
#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/Messages.h"
#include "support/FrmBuilder.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

constexpr QSize ItemPreview(215, 147);
constexpr QSize WornPreview(137, 129);
const QRgb Background = qRgb(65, 110, 155);
const QRgb Marker = qRgb(1, 2, 3); // never a palette colour

// A distinct index for every frame pixel (never 0, never beyond the table).
quint8 PatternIndex(int x, int y) {
    // The remainder runs from 0 to 230, so the index runs from 1 to 231, the table's last entry. A
    // step right adds 7 and a step down adds 13, so a picture placed one pixel off shows other
    // indexes.
    return quint8(1 + (x * 7 + y * 13) % 231);
}

QImage Preview(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Marker);
    return image;
}

// Turns the outcome into one string to compare: the error's text, or a fixed text when nothing was
// thrown. Exceptions of other types pass through and fail the test.
QString IoErrorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const IoError& e) {
        return e.Text();
    }
    return QStringLiteral("(no IoError)");
}

TEST(PreviewPaletteTest, HoldsTheBuiltInColoursAndDrawsIndexesBeyondItAsTheBackground) {
    struct Case {
        int index;
        QRgb colour;
    } cases[] = {
        {0, qRgb(65, 110, 155)},   {1, qRgb(236, 236, 236)},  {48, qRgb(252, 176, 240)},  {133, qRgb(252, 0, 0)},
        {215, qRgb(60, 248, 0)},   {228, qRgb(0, 0, 0)},      {230, qRgb(139, 139, 139)}, {231, qRgb(192, 192, 192)},
        {232, qRgb(65, 110, 155)}, {255, qRgb(65, 110, 155)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewColour(c.index), c.colour) << c.index;
    EXPECT_EQ(PreviewPalette.size(), 232u);
}

struct PlacementCase {
    QSize preview;
    int width;
    int height;
    int left; // preview position of the frame's top-left pixel
    int top;
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " in " << c.preview.width() << "x" << c.preview.height();
}

class FrmPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Every preview pixel is either the frame pixel that the centring puts there or background.
TEST_P(FrmPlacementTest, CentresWithTruncatingHalvingsAndClipsOnAllSides) {
    const PlacementCase& c = GetParam();
    QImage preview = Preview(c.preview);
    DrawFrmFrame(preview, FrmBuilder(c.width, c.height).Fill(PatternIndex).Bytes());
    int framePixelsSeen = 0;
    for (int y = 0; y < c.preview.height(); ++y) {
        for (int x = 0; x < c.preview.width(); ++x) {
            // Maps the preview pixel back into the frame. With left at -42, preview column 0 shows
            // frame column 42, so the first 42 columns are cut.
            const int fx = x - c.left;
            const int fy = y - c.top;
            const bool inFrame = fx >= 0 && fx < c.width && fy >= 0 && fy < c.height;
            const QRgb expected = inFrame ? PreviewColour(PatternIndex(fx, fy)) : Background;
            ASSERT_EQ(preview.pixel(x, y), expected) << "at " << x << "," << y;
            framePixelsSeen += inFrame;
        }
    }
    EXPECT_GT(framePixelsSeen, 0);
}

// Positions are (preview - frame) / 2 in integers, which drops the fraction towards zero: (215 -
// 40) / 2 = 87, and (215 - 300) / 2 = -42. Halving the two sizes apart would give 107 - 150 = -43.
// For a frame one pixel too wide, -1 / 2 is 0, so only the right edge is cut.
const PlacementCase PlacementCases[] = {
    {ItemPreview, 40, 30, 87, 58},     // top-left pixel at (87, 58)
    {ItemPreview, 300, 200, -42, -26}, // starts at (-42, -26), not (-43, -27)
    {ItemPreview, 1, 1, 107, 73},      // a single pixel in the middle
    {ItemPreview, 215, 147, 0, 0},     // exactly the preview
    {ItemPreview, 216, 148, 0, 0},     // one too many: the halving of -1 is 0, the last column is cut
    {ItemPreview, 217, 149, -1, -1},   // two too many: one cut on each side
    {ItemPreview, 1000, 3, -392, 72},  // wide and flat
    {WornPreview, 142, 103, -2, 13},   // the real worn pictures wider than their preview
    {WornPreview, 24, 18, 56, 55},     // a placeholder picture
};

INSTANTIATE_TEST_SUITE_P(Sizes, FrmPlacementTest, ::testing::ValuesIn(PlacementCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             const PlacementCase& c = info.param;
                             return QStringLiteral("Frame%1x%2In%3x%4")
                                 .arg(c.width)
                                 .arg(c.height)
                                 .arg(c.preview.width())
                                 .arg(c.preview.height())
                                 .toStdString();
                         });

TEST(FrmPictureTest, FortyByThirtyPictureCornersLandWhereExpected) {
    QImage preview = Preview(ItemPreview);
    DrawFrmFrame(preview, FrmBuilder(40, 30).Pixel(0, 0, 133).Pixel(39, 29, 215).Bytes());
    EXPECT_EQ(preview.pixel(87, 58), qRgb(252, 0, 0));
    EXPECT_EQ(preview.pixel(126, 87), qRgb(60, 248, 0));
    EXPECT_EQ(preview.pixel(86, 58), Background);
    EXPECT_EQ(preview.pixel(127, 87), Background);
    EXPECT_EQ(preview.pixel(88, 58), Background); // index 0 is the background colour
}

TEST(FrmPictureTest, PixelsOfIndexZeroAndBeyondTheTableLeaveAPlainField) {
    for (const quint8 index : {quint8(0), quint8(232), quint8(255)}) {
        QImage preview = Preview(ItemPreview);
        // 300 x 200 is larger than the preview both ways, so each preview pixel comes from the
        // frame and the comparison covers the whole field.
        DrawFrmFrame(preview, FrmBuilder(300, 200).Fill([index](int, int) { return index; }).Bytes());
        QImage plain(ItemPreview, QImage::Format_RGB32);
        plain.fill(Background);
        EXPECT_EQ(preview, plain) << int(index);
    }
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
    const char* error;     // nullptr: draws without error
    bool previewUntouched; // the header could not be read: nothing drawn
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFrmTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFrmTest, EndsInAClearErrorWithThePixelsTheFileHoldsDrawn) {
    const DamagedCase& c = GetParam();
    QImage preview = Preview(ItemPreview);
    const QString text = IoErrorText([&] { DrawFrmFrame(preview, c.bytes); });
    EXPECT_EQ(text, c.error ? QString::fromUtf8(c.error) : QStringLiteral("(no IoError)"));
    if (c.previewUntouched) {
        EXPECT_EQ(preview.pixel(0, 0), Marker);
        EXPECT_EQ(preview.pixel(107, 73), Marker);
        return;
    }
    // In all the remaining cases the corner lies outside the frame or beyond the bytes held, so it
    // must be background.
    EXPECT_EQ(preview.pixel(0, 0), Background);
    // The same bytes from a file give the same preview and the same error.
    TempFolder dir;
    const QString path = dir.Write(QStringLiteral("damaged.frm"), c.bytes);
    QImage fromFile = Preview(ItemPreview);
    EXPECT_EQ(IoErrorText([&] { DrawFrmPreview(fromFile, path); }), text);
    EXPECT_EQ(fromFile, preview);
}

QByteArray Cut(const QByteArray& bytes, int size) {
    return bytes.left(size);
}
const QByteArray Frame40x30 = FrmBuilder(40, 30).Fill(PatternIndex).Bytes();

// The cuts follow the header: width is at byte 62, height at 64, and pixels begin at 74. A file of
// 65 bytes lacks the last byte of the height, so nothing is drawn; one of 66 has both sizes, so
// the background is filled before the error. A frame with a zero side needs no pixels and draws
// without error, even if the file stops at 66. Of 65535 x 2 pixels only the first row is held,
// which is still an error.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFrmTest,
    ::testing::Values(
        DamagedCase{"Empty", {}, "Read beyond end of file", true},
        DamagedCase{"HeaderOnly", Cut(Frame40x30, 62), "Read beyond end of file", true},
        DamagedCase{"NoHeight", Cut(Frame40x30, 65), "Read beyond end of file", true},
        DamagedCase{"NoPixels", Cut(Frame40x30, 66), "Read beyond end of file", false},
        DamagedCase{"OnePixelShort", Cut(Frame40x30, 74 + 40 * 30 - 1), "Read beyond end of file", false},
        DamagedCase{"ZeroWidth", FrmWithPixelBytes(0, 30, 0), nullptr, false},
        DamagedCase{"ZeroHeight", FrmWithPixelBytes(40, 0, 5), nullptr, false},
        DamagedCase{"ZeroSizesShortHeader", Cut(FrmWithPixelBytes(0, 0, 0), 66), nullptr, false},
        DamagedCase{"HugeFrameFewPixels", FrmWithPixelBytes(65535, 65535, 100), "Read beyond end of file", false},
        DamagedCase{"HugeWidthOneRow", FrmWithPixelBytes(65535, 2, 65535), "Read beyond end of file", false}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(FrmPictureTest, ACutShortPictureShowsThePixelsBeforeTheCut) {
    // Rows 0-9 whole and 5 pixels of row 10 are in the file; the rest is background.
    const QByteArray bytes = Cut(Frame40x30, 74 + 40 * 10 + 5);
    QImage preview = Preview(ItemPreview);
    EXPECT_EQ(IoErrorText([&] { DrawFrmFrame(preview, bytes); }), QStringLiteral("Read beyond end of file"));
    for (int fy = 0; fy < 30; ++fy) {
        for (int fx = 0; fx < 40; ++fx) {
            const bool held = fy < 10 || (fy == 10 && fx < 5);
            ASSERT_EQ(preview.pixel(87 + fx, 58 + fy), held ? PreviewColour(PatternIndex(fx, fy)) : Background)
                << fx << "," << fy;
        }
    }
}

TEST(FrmPictureTest, AHugeFrameWithItsPixelsIsClippedToTheCentre) {
    // 2000 x 1000 pixels: the preview shows columns 892-1106 and rows 426-572.
    QImage preview = Preview(ItemPreview);
    DrawFrmFrame(preview, FrmBuilder(2000, 1000).Fill(PatternIndex).Bytes());
    // (215 - 2000) / 2 = -892 and (147 - 1000) / 2 = -426, so the first preview pixel shows frame
    // pixel (892, 426); the last is 214 columns and 146 rows further on.
    EXPECT_EQ(preview.pixel(0, 0), PreviewColour(PatternIndex(892, 426)));
    EXPECT_EQ(preview.pixel(214, 146), PreviewColour(PatternIndex(1106, 572)));
}

TEST(FrmPictureTest, AnImageOfANarrowerFormatIsDrawnAsWell) {
    // The image is not filled first, so the background found in the last corner must come from the
    // drawing.
    QImage preview(ItemPreview, QImage::Format_RGB888);
    DrawFrmFrame(preview, FrmBuilder(40, 30).Pixel(0, 0, 133).Bytes());
    EXPECT_EQ(preview.size(), ItemPreview);
    EXPECT_EQ(preview.pixel(87, 58), qRgb(252, 0, 0));
    EXPECT_EQ(preview.pixel(214, 146), Background);
}

class FrmFileTest : public ::testing::Test {
protected:
    TempFolder m_dir;
};

TEST_F(FrmFileTest, NotFoundPreviewForAnEmptyPathAMissingFileOrAFolder) {
    // A folder whose name ends like a picture's: it is not enough that the path exists, it has to
    // be a file.
    ASSERT_TRUE(QDir().mkpath(m_dir.File(QStringLiteral("art/items/folder.frm"))));
    const QString paths[] = {QString(),
                             QStringLiteral("   "),
                             m_dir.File(QStringLiteral("art/items/absent.frm")),
                             m_dir.File(QStringLiteral("absent/absent.frm")),
                             m_dir.File(QStringLiteral("art/items/")),
                             m_dir.File(QStringLiteral("art/items/folder.frm"))};
    QImage expected = Preview(WornPreview);
    DrawNotFoundPreview(expected);
    for (const QString& path : paths) {
        QImage preview = Preview(WornPreview);
        DrawFrmPreview(preview, path);
        EXPECT_EQ(preview, expected) << path.toStdString();
    }
}

// From x 66, y 62 where the picture has room for the words; a narrower one (a worn picture)
// moves them left so that they show whole, never cut off at its edge.
TEST(NotFoundPreviewTest, WritesItsTextFromX66Y62OrFurtherLeftWhereItWouldNotFit) {
    struct Text {
        int left, right, top, pixels;
    };
    const auto text = [](QSize size) {
        QImage preview = Preview(size);
        DrawNotFoundPreview(preview);
        Text found{size.width(), -1, size.height(), 0};
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (preview.pixel(x, y) != Background) {
                    ++found.pixels;
                    found.left = std::min(found.left, x);
                    found.right = std::max(found.right, x);
                    found.top = std::min(found.top, y);
                }
        return found;
    };
    const Text wide = text(ItemPreview);
    ASSERT_GT(wide.pixels, 20) << "no text drawn";
    // Glyphs start a little inside their cell; nothing is drawn above or left of the corner.
    EXPECT_GE(wide.left, 66);
    EXPECT_LE(wide.left, 70);
    EXPECT_GE(wide.top, 62);
    EXPECT_LE(wide.top, 72);
    const Text worn = text(WornPreview);
    EXPECT_EQ(worn.pixels, wide.pixels); // every glyph whole
    EXPECT_EQ(worn.right - worn.left, wide.right - wide.left);
    EXPECT_LT(worn.right, WornPreview.width() - 1);
    EXPECT_EQ(worn.top, wide.top);
    EXPECT_EQ(QString::fromUtf8(Msg::FrmFileNotFound), QStringLiteral("FRM file not found"));
}

TEST_F(FrmFileTest, DrawsAFileFoundWithoutTheTrailingBlanksOfItsRow) {
    const QString path = FrmBuilder(40, 30).Pixel(0, 0, 133).WriteTo(m_dir.File(QStringLiteral("knife.frm")));
    QImage preview = Preview(ItemPreview);
    DrawFrmPreview(preview, path + QStringLiteral("   "));
    EXPECT_EQ(preview.pixel(87, 58), qRgb(252, 0, 0));
    EXPECT_EQ(preview.pixel(0, 0), Background);
}

TEST_F(FrmFileTest, DrawingSetsTheFileToArchiveAlone) {
    const QString path = FrmBuilder(4, 4).WriteTo(m_dir.File(QStringLiteral("a.frm")));
    // Set first, so that only the drawing can account for the file being writable afterwards.
    FileAttributes::SetReadOnlyAlone(path);
    QImage preview = Preview(ItemPreview);
    DrawFrmPreview(preview, path);
    EXPECT_FALSE(FileAttributes::IsReadOnly(path));
}

TEST(PictureFileNameTest, NamesTheFileOfAListRow) {
    struct Case {
        PicturePreview which;
        const char* row;
        const char* file;
    } cases[] = {
        {PicturePreview::Inventory, "knife.frm", "knife.frm"},
        {PicturePreview::Inventory, "knife.frm   ", "knife.frm"},
        {PicturePreview::Ground, "MOTOR.FRM", "MOTOR.FRM"},
        {PicturePreview::MaleWorn, "hapowr,21,1", "hapowraa.frm"},
        {PicturePreview::FemaleWorn, "reserv", "reservaa.frm"},
        {PicturePreview::FemaleWorn, "ab", "abaa.frm"},
        // no row selected: nothing to extract, not "aa.frm"
        {PicturePreview::MaleWorn, "", ""},
        {PicturePreview::Inventory, "", ""},
        {PicturePreview::Ground, "    ", ""},
    };
    // Worn rows lose what follows the name and gain "aa.frm", so "hapowr,21,1" gives
    // "hapowraa.frm"; the other two kinds only lose trailing blanks and keep their case.
    for (const Case& c : cases)
        EXPECT_EQ(PictureFileName(c.which, QString::fromUtf8(c.row)), QString::fromUtf8(c.file)) << c.row;
}

TEST(PictureFileNameTest, EachPreviewHasItsSizeAndFolder) {
    struct Case {
        PicturePreview which;
        QSize size;
        const char* folder;
    } cases[] = {
        {PicturePreview::Inventory, {215, 147}, "art\\inven\\"},
        {PicturePreview::Ground, {215, 147}, "art\\items\\"},
        {PicturePreview::MaleWorn, {137, 129}, "art\\critters\\"},
        {PicturePreview::FemaleWorn, {137, 129}, "art\\critters\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewSize(c.which), c.size);
        EXPECT_EQ(PictureFolder(c.which), QString::fromUtf8(c.folder));
    }
}

// The stored (not compressed) pictures of the real archives, read straight from their
// directories: a DAT2 directory at the end, records of name, type, sizes and offset.
QByteArray StoredDatEntry(const QString& archive, const QString& name) {
    const QByteArray dat = ReadWholeFile(archive);
    const auto le32 = [&dat](qint64 at) { return qFromLittleEndian<quint32>(dat.constData() + at); };
    // The last eight bytes hold the directory's size and then the file's, and the directory ends
    // just before them. With 1000 bytes and a directory of 92 it starts at 1000 - 8 - 92 = 900.
    qint64 at = dat.size() - 8 - le32(dat.size() - 8);
    const quint32 count = le32(at);
    at += 4;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 length = le32(at);
        const QByteArray entryName = dat.mid(at + 4, length);
        at += 4 + length;
        // Thirteen bytes follow the name: the type, the unpacked and packed sizes at 1 and 5, the
        // offset at 9. For a stored entry both sizes are equal, so the first serves.
        const char type = dat[at];
        const quint32 size = le32(at + 1);
        const quint32 offset = le32(at + 9);
        at += 13;
        // Type 0 is a stored entry. A packed one of the same name is passed over, and the caller
        // gets empty bytes.
        if (QString::fromLatin1(entryName).compare(name, Qt::CaseInsensitive) == 0 && type == 0)
            return dat.mid(offset, size);
    }
    return {};
}

TEST(FrmPictureRealDataTest, DecodesTheStoredPicturesOfTheGame) {
    const QDir game(QStringLiteral(QUILLON_REALDATA_DIR));
    if (!game.exists())
        GTEST_SKIP() << "no real game data";
    struct Case {
        const char* archive;
        const char* entry;
        QSize preview;
    } cases[] = {
        {"master.dat", "ART\\ITEMS\\EPAFN002.FRM", ItemPreview},
        {"master.dat", "ART\\MISC\\BIGSTORED.FRM", WornPreview},
        {"critter.dat", "art\\critters\\hapowraa.frm", WornPreview},
    };
    for (const Case& c : cases) {
        const QByteArray frm = StoredDatEntry(game.filePath(QString::fromUtf8(c.archive)), QString::fromUtf8(c.entry));
        // An entry not found comes back empty and stops here; past this line the header's 74 bytes
        // can be read.
        ASSERT_GT(frm.size(), 74) << c.entry;
        // The frame header's own pixel count agrees with the sizes the preview reads.
        const int width = qFromBigEndian<quint16>(frm.constData() + 62);
        const int height = qFromBigEndian<quint16>(frm.constData() + 64);
        EXPECT_EQ(qFromBigEndian<quint32>(frm.constData() + 66), quint32(width * height)) << c.entry;
        QImage preview = Preview(c.preview);
        EXPECT_NO_THROW(DrawFrmFrame(preview, frm)) << c.entry;
        int shown = 0;
        for (int y = 0; y < c.preview.height(); ++y)
            for (int x = 0; x < c.preview.width(); ++x)
                shown += preview.pixel(x, y) != Background;
        // Only pixels other than background were counted, so a picture decoded to an empty field
        // fails even though nothing was thrown.
        EXPECT_GT(shown, width * height / 10) << c.entry;
    }
}

} // namespace

namespace {

// Works on its own copy of the bytes and returns it. The values are big-endian and 16 bits wide:
// the six directions' x shifts start at 10 and their y shifts at 22, twelve bytes on, so these are
// the first direction's. The frame's own offsets at 70 and 72 are the last fields before the
// pixels.
QByteArray WithShift(QByteArray frm, qint16 directionX, qint16 directionY, qint16 frameX, qint16 frameY) {
    qToBigEndian(directionX, frm.data() + 10);
    qToBigEndian(directionY, frm.data() + 22);
    qToBigEndian(frameX, frm.data() + 70);
    qToBigEndian(frameY, frm.data() + 72);
    return frm;
}

// Where the frame's top-left pixel (index 133) lands in a 100 x 80 picture.
QPoint TopLeftOf(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == PreviewColour(133))
                return {x, y};
    return {-1, -1};
}

} // namespace

// An object's picture moves by its direction's shift and its frame's offset, as far as the
// frame stays whole; a frame larger than the picture stays centred.
TEST(FrmOffsetsTest, MoveTheFrameAsFarAsItStaysWhole) {
    // In 100 x 80 a 20 x 10 frame is centred at (40, 35). The second case moves it by 3 + 2 and -4
    // + 1, to (45, 32). The frame stays whole up to 100 - 20 = 80 across and 80 - 10 = 70 down,
    // where the third case is held.
    const struct {
        int width, height;
        qint16 dx, dy, fx, fy;
        QPoint topLeft;
    } cases[] = {
        {20, 10, 0, 0, 0, 0, {40, 35}},      // centred
        {20, 10, 3, -4, 2, 1, {45, 32}},     // shift and offset add up
        {20, 10, 500, 0, 0, 300, {80, 70}},  // held at the right and bottom edges
        {20, 10, 0, 0, -900, -900, {0, 0}},  // and at the left and top
        {120, 10, 30, 0, 0, 0, {-10, 35}},   // wider than the picture: centred across, whatever the offset
    };
    for (const auto& c : cases) {
        // The fill sets 133 at the origin itself, so the mark is there whichever of the two calls
        // comes last; index 1 gives the rest a colour of its own.
        const QByteArray frm = WithShift(FrmBuilder(c.width, c.height).Pixel(0, 0, 133).Fill([](int x, int y) {
            return quint8(x == 0 && y == 0 ? 133 : 1);
        }).Bytes(), c.dx, c.dy, c.fx, c.fy);
        QImage picture = Preview({100, 80});
        DrawFrmFrame(picture, frm, FramePlacement::AtOffsets);
        // A frame starting at column -10 has its marked pixel cut off, so the search finds
        // nothing.
        const QPoint expected = c.topLeft.x() < 0 ? QPoint(-1, -1) : c.topLeft;
        EXPECT_EQ(TopLeftOf(picture), expected) << c.width << "x" << c.height << " " << c.dx << "," << c.dy;
        // Centred placement ignores them.
        DrawFrmFrame(picture, frm);
        // The same image is drawn on again, so a mark left from the first drawing, such as the one
        // at (0, 0), would be found first.
        EXPECT_EQ(TopLeftOf(picture), c.width <= 100 ? QPoint((100 - c.width) / 2, (80 - c.height) / 2) : QPoint(-1, -1));
    }
}

TEST(FrmThumbnailTest, FitsTheBoxKeepingItsShapeWithIndexZeroTransparent) {
    const QImage small = FrmThumbnail(FrmBuilder(30, 20).Pixel(5, 5, 133).Bytes(), {64, 48});
    ASSERT_EQ(small.size(), QSize(30, 20)); // never scaled up
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
    EXPECT_EQ(small.pixel(5, 5), PreviewColour(133));
    const QImage large = FrmThumbnail(FrmBuilder(320, 120).Fill(PatternIndex).Bytes(), {64, 48});
    // 320 / 64 = 5 and 120 / 48 = 2.5; the larger factor rules, and 120 / 5 = 24.
    EXPECT_EQ(large.size(), QSize(64, 24));
}

// Damaged headers: what is allocated is bounded by the picture, what is drawn by the bytes.
TEST(FrmThumbnailTest, DamagedFilesDrawAsFarAsTheyCanOrNotAtAll) {
    // One byte short of the 74-byte header: a null image is returned and nothing is thrown.
    EXPECT_TRUE(FrmThumbnail(QByteArray(73, '\0'), {64, 48}).isNull());
    EXPECT_TRUE(FrmThumbnail(FrmWithPixelBytes(0, 50, 100), {64, 48}).isNull());
    const QImage huge = FrmThumbnail(FrmWithPixelBytes(65535, 65535, 5000), {64, 48});
    EXPECT_EQ(huge.size(), QSize(48, 48));
    // A frame cut short after two of its ten rows shows those rows, the rest transparent.
    QByteArray cut = FrmBuilder(10, 10).Fill([](int, int) { return quint8(133); }).Bytes();
    cut.chop(80);
    // 100 pixels less 80 leave 20, two rows of ten. DrawFrmFrame ends such a file in an IoError;
    // the thumbnail returns what it has.
    const QImage partial = FrmThumbnail(cut, {64, 48});
    EXPECT_EQ(partial.pixel(9, 1), PreviewColour(133));
    EXPECT_EQ(qAlpha(partial.pixel(0, 2)), 0);
}
