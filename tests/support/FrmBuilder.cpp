/*
 * Composes a picture from a computed 74-byte header and a buffer of palette indexes. The
 * constructor fixes the size, the setters change pixels in place and return the builder for
 * chaining, and Bytes puts a fresh header before the current pixels. FrmWithPixelBytes uses the
 * same header code but takes its own data length, so the two can disagree.
 */
#include "support/FrmBuilder.h"

#include "support/TempFolder.h"

#include <stdexcept>

namespace {

// Bits above `width` bytes are dropped. The value 300 in two bytes becomes 1, 44.
void PutBigEndian(QByteArray& bytes, int at, int width, quint32 value) {
    for (int i = 0; i < width; ++i)
        bytes[at + i] = char(quint8(value >> (8 * (width - 1 - i))));
}

QByteArray Headers(int width, int height) {
    QByteArray bytes(74, '\0');
    // Unsigned on purpose: 65535 x 65535 overflows an int but fits here, even with the 12 added
    // below.
    const quint32 frameBytes = quint32(width) * quint32(height);
    PutBigEndian(bytes, 0, 4, 4);                // version
    PutBigEndian(bytes, 4, 2, 10);               // frames per second
    PutBigEndian(bytes, 6, 2, 0);                // action frame
    PutBigEndian(bytes, 8, 2, 1);                // frames per direction
    PutBigEndian(bytes, 58, 4, 12 + frameBytes); // size of the frame area
    PutBigEndian(bytes, 62, 2, quint32(width));
    PutBigEndian(bytes, 64, 2, quint32(height));
    PutBigEndian(bytes, 66, 4, frameBytes);
    return bytes;
}

} // namespace

FrmBuilder::FrmBuilder(int width, int height)
    : m_width(width), m_height(height), m_pixels(qsizetype(width) * height, '\0') {
    if (width < 0 || width > 0xFFFF || height < 0 || height > 0xFFFF)
        throw std::invalid_argument("FRM sizes are 16-bit");
}

FrmBuilder& FrmBuilder::Pixel(int x, int y, quint8 index) {
    // Callers keep x and y inside the frame; in a picture 40 wide, (3, 2) is byte 83, while x = 40
    // would name the next row's first pixel.
    m_pixels[qsizetype(y) * m_width + x] = char(index);
    return *this;
}

FrmBuilder& FrmBuilder::Fill(const std::function<quint8(int x, int y)>& indexAt) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            Pixel(x, y, indexAt(x, y));
    return *this;
}

FrmBuilder& FrmBuilder::Pixels(const QByteArray& pixels) {
    if (pixels.size() != m_pixels.size())
        throw std::invalid_argument("FRM pixels must be width x height bytes");
    m_pixels = pixels;
    return *this;
}

QByteArray FrmBuilder::Bytes() const {
    return Headers(m_width, m_height) + m_pixels;
}

QString FrmBuilder::WriteTo(const QString& path) const {
    WriteWholeFile(path, Bytes());
    return path;
}

QByteArray FrmWithPixelBytes(int width, int height, qint64 pixelBytes) {
    return Headers(width, height) + QByteArray(qsizetype(pixelBytes), '\0');
}
