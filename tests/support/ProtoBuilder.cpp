/*
 * Fills a zeroed prototype through one path: the Field overload of Set calls the offset overload,
 * which encodes the number and passes it to SetBytes. A later setter therefore overwrites an
 * earlier one where their bytes overlap.
 */
#include "support/ProtoBuilder.h"

#include "support/TempFolder.h"

ProtoBuilder::ProtoBuilder(ItemType type) : m_bytes(ProtoLayout::FileSize(type), '\0') {
    Set(ProtoLayout::Common::ItemTypeCode, static_cast<int>(type));
}

ProtoBuilder& ProtoBuilder::Item(int number) {
    Set(ProtoLayout::Common::Pid, number);
    return Set(ProtoLayout::Common::MessageNumber, ProtoLayout::NewItem::MessageNumberOf(number));
}

ProtoBuilder& ProtoBuilder::Set(const ProtoLayout::Field& field, qint64 value) {
    return Set(field.offset, field.width, value);
}

ProtoBuilder& ProtoBuilder::Set(int offset, int width, qint64 value) {
    QByteArray bytes(width, '\0');
    // The unsigned cast gives negative values their two's complement bytes: -1 in four bytes is FF
    // FF FF FF.
    for (int i = 0; i < width; ++i)
        bytes[i] = char(quint8(quint64(value) >> (8 * (width - 1 - i))));
    return SetBytes(offset, bytes);
}

ProtoBuilder& ProtoBuilder::SetBytes(int offset, const QByteArray& bytes) {
    // A write past the end grows the file, with zeros in the gap. The replace below swaps equal
    // lengths, so later fields stay put.
    if (m_bytes.size() < offset + bytes.size())
        m_bytes.resize(offset + bytes.size(), '\0');
    m_bytes.replace(offset, bytes.size(), bytes);
    return *this;
}

ProtoBuilder& ProtoBuilder::Resize(int size) {
    m_bytes.resize(size, '\0');
    return *this;
}

QString ProtoBuilder::WriteTo(const QString& path) const {
    WriteWholeFile(path, m_bytes);
    return path;
}

QString ProtoFileName(int number) {
    return QStringLiteral("%1.pro").arg(number, 8, 10, QLatin1Char('0'));
}
