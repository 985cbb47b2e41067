#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Builds a one-frame FRM picture: the 62-byte file header (version 4, one frame), the 12-byte
// frame header (width at byte 62, height at 64, big-endian) and the pixels from byte 74, one
// palette index a byte, row by row from the top.
//
//     FrmBuilder(40, 30).Fill([](int x, int y) { return quint8(x + y); }).WriteTo(path);
class FrmBuilder {
public:
    FrmBuilder(int width, int height); // every pixel index 0

    FrmBuilder& Pixel(int x, int y, quint8 index);
    FrmBuilder& Fill(const std::function<quint8(int x, int y)>& indexAt);
    // Row-major pixels; must hold width x height bytes.
    FrmBuilder& Pixels(const QByteArray& pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    QByteArray Bytes() const;
    // Writes the file, creating its folders; returns `path`.
    QString WriteTo(const QString& path) const;

private:
    int m_width;
    int m_height;
    QByteArray m_pixels;
};

// An FRM header that claims a `width` x `height` frame, followed by exactly `pixelBytes` zero
// bytes, whatever the frame needs: damaged and cut-short pictures.
QByteArray FrmWithPixelBytes(int width, int height, qint64 pixelBytes);
