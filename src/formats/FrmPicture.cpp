#include "formats/FrmPicture.h"

#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/Messages.h"
#include "platform/NativeFile.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QSize ItemPreviewSize(215, 147);
constexpr QSize WornPreviewSize(137, 129);
constexpr QPoint NotFoundTextPosition(66, 62);

struct FrameSize {
    int width;
    int height;
};

FrameSize FrameSizeOf(const QByteArray& header) {
    const auto be16 = [&header](int at) { return (int(quint8(header[at])) << 8) | int(quint8(header[at + 1])); };
    return {be16(0), be16(2)};
}

// The pixels of the frame that fall inside the preview once the frame is centred; the
// halvings truncate toward zero, so an odd difference puts the extra pixel right and below.
struct Placement {
    int left;                   // preview x of frame column 0
    int top;                    // preview y of frame row 0
    int firstColumn, endColumn; // visible frame columns [first, end)
    int firstRow, endRow;       // visible frame rows [first, end)
    bool Empty() const { return firstColumn >= endColumn || firstRow >= endRow; }
    // Bytes of pixel data needed to draw every visible pixel.
    qint64 PixelBytesNeeded(int frameWidth) const { return Empty() ? 0 : qint64(endRow - 1) * frameWidth + endColumn; }
};

Placement Place(FrameSize frame, QSize preview, QPoint shift = {}) {
    Placement p{};
    p.left = (preview.width() - frame.width) / 2;
    p.top = (preview.height() - frame.height) / 2;
    // Moved by the offsets as far as the frame stays whole in the picture: an offset is not
    // worth cutting off what the user is looking for.
    if (frame.width <= preview.width())
        p.left = qBound(0, p.left + shift.x(), preview.width() - frame.width);
    if (frame.height <= preview.height())
        p.top = qBound(0, p.top + shift.y(), preview.height() - frame.height);
    p.firstColumn = qMax(0, -p.left);
    p.endColumn = qMin(frame.width, preview.width() - p.left);
    p.firstRow = qMax(0, -p.top);
    p.endRow = qMin(frame.height, preview.height() - p.top);
    return p;
}

std::array<QRgb, 256> BuildColourTable() {
    std::array<QRgb, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = PreviewPalette[i < int(PreviewPalette.size()) ? i : 0];
        table[i] = qRgb(e.red, e.green, e.blue);
    }
    return table;
}

const std::array<QRgb, 256>& ColourTable() {
    static const std::array<QRgb, 256> table = BuildColourTable();
    return table;
}

// The same with index 0 transparent, as the game draws it over the map.
const std::array<QRgb, 256>& TransparentColourTable() {
    static const std::array<QRgb, 256> table = [] {
        std::array<QRgb, 256> colours = BuildColourTable();
        colours[0] = qRgba(0, 0, 0, 0);
        return colours;
    }();
    return table;
}

qint32 Be32(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return qint32(value);
}

qint16 Be16(const QByteArray& bytes, qsizetype at) {
    return qint16((quint16(quint8(bytes[at])) << 8) | quint8(bytes[at + 1]));
}

// The first frame of the first direction: its header's place in the file (the direction's
// offset into the frame data, which starts at byte 62) and the shift the game moves it by, the
// direction's and the frame's own. A direction offset outside the file is taken as 0.
struct FirstFrame {
    qsizetype at = FrmLayout::FrameWidthOffset;
    QPoint shift;
};

FirstFrame FirstFrameOf(const QByteArray& frm) {
    constexpr qsizetype ShiftX = 10, ShiftY = 22, DirectionOffset = 34, FrameHeaderBytes = 12;
    FirstFrame first;
    if (frm.size() < FrmLayout::PixelsOffset)
        return first;
    const qint64 offset = Be32(frm, DirectionOffset);
    if (offset > 0 && offset <= frm.size() - FrmLayout::PixelsOffset)
        first.at += qsizetype(offset);
    const qsizetype frame = first.at;
    if (frame + FrameHeaderBytes <= frm.size())
        first.shift = QPoint(Be16(frm, ShiftX) + Be16(frm, frame + 8), Be16(frm, ShiftY) + Be16(frm, frame + 10));
    return first;
}

// Draws the frame from `pixels`, the pixel bytes that were read (possibly only up to the last
// visible pixel); `pixelBytesInFile` is how many the file holds after the header. Pixels the
// file holds are drawn; then a file that ends before the frame does is an error, as reading
// the frame byte by byte would have met the end of the file there.
void DrawFrame(QImage& preview, FrameSize frame, const QByteArray& pixels, qint64 pixelBytesInFile,
               QPoint shift = {}, const std::array<QRgb, 256>& colours = ColourTable()) {
    preview.fill(colours[0]);
    const Placement p = Place(frame, preview.size(), shift);
    const qint64 available = qMin<qint64>(pixels.size(), pixelBytesInFile);
    const auto* source = reinterpret_cast<const quint8*>(pixels.constData());
    for (int y = p.firstRow; y < p.endRow && !p.Empty(); ++y) {
        const qint64 rowStart = qint64(y) * frame.width;
        if (rowStart + p.firstColumn >= available)
            break;
        const int endColumn = int(qMin<qint64>(p.endColumn, available - rowStart));
        auto* line = reinterpret_cast<QRgb*>(preview.scanLine(y + p.top));
        for (int x = p.firstColumn; x < endColumn; ++x)
            line[x + p.left] = colours[source[rowStart + x]];
    }
    if (qint64(frame.width) * frame.height > pixelBytesInFile)
        throw IoError(Msg::Text(Msg::ReadBeyondEndOfFile));
}

// The drawing writes whole 32-bit pixels into the scan lines.
void EnsureRgb32(QImage& preview) {
    if (preview.format() != QImage::Format_RGB32 && preview.format() != QImage::Format_ARGB32)
        preview = preview.convertToFormat(QImage::Format_RGB32);
}

QString WithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

} // namespace

// clang-format off
const std::array<PaletteEntry, 232> PreviewPalette = {{
    // 0-7
    {65, 110, 155}, {236, 236, 236}, {220, 220, 220}, {204, 204, 204},
    {188, 188, 188}, {176, 176, 176}, {160, 160, 160}, {144, 144, 144},
    // 8-15
    {128, 128, 128}, {116, 116, 116}, {100, 100, 100}, {84, 84, 84},
    {72, 72, 72}, {56, 56, 56}, {40, 40, 40}, {32, 32, 32},
    // 16-23
    {252, 236, 236}, {236, 216, 216}, {220, 196, 196}, {208, 176, 176},
    {192, 160, 160}, {176, 144, 144}, {164, 128, 128}, {148, 112, 112},
    // 24-31
    {132, 96, 96}, {120, 84, 84}, {104, 68, 68}, {88, 56, 56},
    {76, 44, 44}, {60, 36, 36}, {44, 24, 24}, {32, 16, 16},
    // 32-39
    {236, 236, 252}, {216, 216, 236}, {196, 196, 220}, {176, 176, 208},
    {160, 160, 192}, {144, 144, 176}, {128, 128, 164}, {112, 112, 148},
    // 40-47
    {96, 96, 132}, {84, 84, 120}, {68, 68, 104}, {56, 56, 88},
    {44, 44, 76}, {36, 36, 60}, {24, 24, 44}, {16, 16, 32},
    // 48-55
    {252, 176, 240}, {196, 96, 168}, {104, 36, 96}, {76, 20, 72},
    {56, 12, 52}, {40, 16, 36}, {36, 4, 36}, {28, 12, 24},
    // 56-63
    {252, 252, 200}, {252, 252, 124}, {228, 216, 12}, {204, 184, 28},
    {184, 156, 40}, {164, 136, 48}, {144, 120, 36}, {124, 104, 24},
    // 64-71
    {108, 88, 16}, {88, 72, 8}, {72, 56, 4}, {52, 40, 0},
    {32, 24, 0}, {216, 252, 156}, {180, 216, 132}, {152, 184, 112},
    // 72-79
    {120, 152, 92}, {92, 120, 72}, {64, 88, 52}, {40, 56, 32},
    {112, 96, 80}, {84, 72, 52}, {56, 48, 32}, {104, 120, 80},
    // 80-87
    {112, 120, 32}, {112, 104, 40}, {96, 96, 36}, {76, 68, 36},
    {56, 48, 32}, {156, 172, 156}, {120, 148, 120}, {88, 124, 88},
    // 88-95
    {64, 104, 64}, {56, 88, 88}, {48, 76, 72}, {40, 68, 60},
    {32, 60, 44}, {28, 48, 36}, {20, 40, 24}, {16, 32, 16},
    // 96-103
    {24, 48, 24}, {16, 36, 12}, {8, 28, 4}, {4, 20, 0},
    {4, 12, 0}, {140, 156, 156}, {120, 148, 152}, {100, 136, 148},
    // 104-111
    {80, 124, 144}, {64, 108, 140}, {48, 88, 140}, {44, 76, 124},
    {40, 68, 108}, {32, 56, 92}, {28, 48, 76}, {24, 40, 64},
    // 112-119
    {156, 164, 164}, {56, 72, 104}, {80, 88, 88}, {88, 104, 132},
    {56, 64, 80}, {188, 188, 188}, {172, 164, 152}, {160, 144, 124},
    // 120-127
    {148, 124, 96}, {136, 104, 76}, {124, 88, 52}, {112, 72, 36},
    {100, 60, 20}, {88, 48, 8}, {252, 204, 204}, {252, 176, 176},
    // 128-135
    {252, 152, 152}, {252, 124, 124}, {252, 100, 100}, {252, 72, 72},
    {252, 48, 48}, {252, 0, 0}, {224, 0, 0}, {196, 0, 0},
    // 136-143
    {168, 0, 0}, {144, 0, 0}, {116, 0, 0}, {88, 0, 0},
    {64, 0, 0}, {252, 224, 200}, {252, 196, 148}, {252, 184, 120},
    // 144-151
    {252, 172, 96}, {252, 156, 72}, {252, 148, 44}, {252, 136, 20},
    {252, 124, 0}, {220, 108, 0}, {192, 96, 0}, {164, 80, 0},
    // 152-159
    {132, 68, 0}, {104, 52, 0}, {76, 36, 0}, {48, 24, 0},
    {248, 212, 164}, {216, 176, 120}, {200, 160, 100}, {188, 144, 84},
    // 160-167
    {172, 128, 68}, {156, 116, 52}, {140, 100, 40}, {124, 88, 28},
    {112, 76, 20}, {96, 64, 8}, {80, 52, 4}, {64, 40, 0},
    // 168-175
    {52, 32, 0}, {252, 228, 184}, {232, 200, 152}, {212, 172, 124},
    {196, 144, 100}, {176, 116, 76}, {160, 92, 56}, {144, 76, 44},
    // 176-183
    {132, 60, 32}, {120, 44, 24}, {108, 32, 16}, {92, 20, 8},
    {72, 12, 4}, {60, 4, 0}, {252, 232, 220}, {248, 212, 188},
    // 184-191
    {244, 192, 160}, {240, 176, 132}, {240, 160, 108}, {240, 148, 92},
    {216, 128, 84}, {192, 112, 72}, {168, 96, 64}, {144, 80, 56},
    // 192-199
    {120, 64, 48}, {96, 48, 36}, {72, 36, 28}, {56, 24, 20},
    {100, 228, 100}, {20, 152, 20}, {0, 164, 0}, {80, 80, 72},
    // 200-207
    {0, 108, 0}, {140, 140, 132}, {28, 28, 28}, {104, 80, 56},
    {48, 40, 32}, {140, 112, 96}, {72, 56, 40}, {12, 12, 12},
    // 208-215
    {60, 60, 60}, {108, 116, 108}, {120, 132, 120}, {136, 148, 136},
    {148, 164, 148}, {88, 104, 96}, {96, 112, 104}, {60, 248, 0},
    // 216-223
    {56, 212, 8}, {52, 180, 16}, {48, 148, 20}, {40, 116, 24},
    {252, 252, 252}, {240, 236, 208}, {208, 184, 136}, {152, 124, 80},
    // 224-231
    {104, 88, 60}, {80, 64, 36}, {52, 40, 28}, {24, 16, 12},
    {0, 0, 0}, {0, 0, 0}, {139, 139, 139}, {192, 192, 192},
}};
// clang-format on

QRgb PreviewColour(int index) {
    return ColourTable()[quint8(index)];
}

QSize PreviewSize(PicturePreview which) {
    return which == PicturePreview::MaleWorn || which == PicturePreview::FemaleWorn ? WornPreviewSize : ItemPreviewSize;
}

QString PictureFolder(PicturePreview which) {
    switch (which) {
    case PicturePreview::Inventory:
        return QStringLiteral("art\\inven\\");
    case PicturePreview::Ground:
        return QStringLiteral("art\\items\\");
    case PicturePreview::MaleWorn:
    case PicturePreview::FemaleWorn:
        return QStringLiteral("art\\critters\\");
    }
    return {};
}

QString PictureFileName(PicturePreview which, const QString& rowText) {
    const QString row = WithoutTrailingBlanks(rowText);
    // No row selected (a stored number beyond the list, every new armor's worn pictures): there
    // is no file to look for, and "aa.frm" alone must not be sought in the archives.
    if (row.isEmpty())
        return {};
    if (which == PicturePreview::MaleWorn || which == PicturePreview::FemaleWorn)
        return row.left(6) + QStringLiteral("aa.frm");
    return row;
}

QImage NewPreviewImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(PreviewColour(0));
    return image;
}

void DrawNotFoundPreview(QImage& preview) {
    EnsureRgb32(preview);
    const QColor background = QColor::fromRgb(PreviewColour(0));
    preview.fill(background);
    QPainter painter(&preview);
    painter.setPen(Qt::black);
    painter.setBackground(background);
    painter.setBackgroundMode(Qt::OpaqueMode);
    // Where a narrow picture (a worn one) has no room for the words there, they move left
    // until they fit whole.
    const QString text = Msg::Text(Msg::FrmFileNotFound);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    const int left = std::max(0, std::min(NotFoundTextPosition.x(), preview.width() - width - 2));
    const QRect room(QPoint(left, NotFoundTextPosition.y()), preview.rect().bottomRight());
    painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void DrawFrmFrame(QImage& preview, const QByteArray& frmBytes, FramePlacement placement) {
    EnsureRgb32(preview);
    if (frmBytes.size() < FrmLayout::FrameHeightOffset + 2)
        throw IoError(Msg::Text(Msg::ReadBeyondEndOfFile));
    const FirstFrame first = placement == FramePlacement::AtOffsets ? FirstFrameOf(frmBytes) : FirstFrame{};
    const FrameSize frame = FrameSizeOf(frmBytes.mid(first.at, 4));
    const qsizetype start = first.at + (FrmLayout::PixelsOffset - FrmLayout::FrameWidthOffset);
    const QByteArray pixels = QByteArray::fromRawData(frmBytes.constData() + qMin<qsizetype>(frmBytes.size(), start),
                                                      qMax<qsizetype>(0, frmBytes.size() - start));
    DrawFrame(preview, frame, pixels, pixels.size(), first.shift);
}

QImage FrmThumbnail(const QByteArray& frmBytes, QSize box) {
    if (frmBytes.size() < FrmLayout::PixelsOffset)
        return {};
    const qsizetype at = FirstFrameOf(frmBytes).at;
    const FrameSize frame = FrameSizeOf(frmBytes.mid(at, 4));
    if (frame.width == 0 || frame.height == 0)
        return {};
    // A frame claiming more than any real one is cut around its centre: what is allocated
    // stays bounded whatever the header says.
    constexpr int Largest = 1024;
    QImage whole(qMin(frame.width, Largest), qMin(frame.height, Largest), QImage::Format_ARGB32);
    const qsizetype start = at + (FrmLayout::PixelsOffset - FrmLayout::FrameWidthOffset);
    const QByteArray pixels = QByteArray::fromRawData(frmBytes.constData() + start, frmBytes.size() - start);
    try {
        DrawFrame(whole, frame, pixels, pixels.size(), {}, TransparentColourTable());
    } catch (const IoError&) {
        // A truncated frame shows the rows it holds.
    }
    if (whole.width() <= box.width() && whole.height() <= box.height())
        return whole;
    return whole.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void DrawFrmPreview(QImage& preview, const QString& picturePath) {
    EnsureRgb32(preview);
    const QString path = WithoutTrailingBlanks(picturePath);
    const QFileInfo info(path);
    // A folder is not a picture file: the Windows existence test this mirrors says no to it.
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        DrawNotFoundPreview(preview);
        return;
    }
    FileAttributes::SetArchiveAlone(path);
    // The file is read once, and only up to the last pixel the preview shows: a damaged header
    // may claim a frame far larger than the file, and a huge frame is mostly cut off anyway.
    NativeFile file(path, NativeFile::Mode::Read);
    const FrameSize frame = FrameSizeOf(file.ReadAt(FrmLayout::FrameWidthOffset, 4));
    const qint64 needed = Place(frame, preview.size()).PixelBytesNeeded(frame.width);
    const QByteArray pixels = file.ReadUpTo(FrmLayout::PixelsOffset, needed);
    const qint64 pixelBytesInFile = qMax<qint64>(0, file.Size() - FrmLayout::PixelsOffset);
    file.Close();
    DrawFrame(preview, frame, pixels, pixelBytesInFile);
}
