#pragma once

#include "formats/ProtoLayout.h"

#include <QByteArray>
#include <QString>

// Builds an item prototype in memory: the file size of its type, zeros, the ItemType byte set;
// fields are stored big-endian at the layout's offsets. Chain the setters, then Bytes() or
// WriteTo():
//
//     ProtoBuilder(ItemType::Weapon).Item(7).Set(ProtoLayout::Weapon::MinDamage, 3).WriteTo(path);
class ProtoBuilder {
public:
    explicit ProtoBuilder(ItemType type);

    // Pid = n and MessageNumber = 100 x n, as a new item numbered n has them.
    ProtoBuilder& Item(int number);
    // The `field.width` least significant bytes of `value`, most significant first.
    ProtoBuilder& Set(const ProtoLayout::Field& field, qint64 value);
    ProtoBuilder& Set(int offset, int width, qint64 value);
    ProtoBuilder& SetBytes(int offset, const QByteArray& bytes);
    // Cuts or extends (with zeros) the file, for files that do not match their type.
    ProtoBuilder& Resize(int size);

    const QByteArray& Bytes() const { return m_bytes; }
    // Writes the file, creating its folders; returns `path`.
    QString WriteTo(const QString& path) const;

private:
    QByteArray m_bytes;
};

// The name of item n's file: n with leading zeros to 8 digits + ".pro".
QString ProtoFileName(int number);
