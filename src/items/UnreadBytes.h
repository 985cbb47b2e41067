#pragma once

#include "formats/ProtoKinds.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The bytes of a prototype that no field of its kind and subtype reads (the items' unused
// words, what a longer file holds past its kind's size), so that a text copy of a prototype
// keeps every byte: written as "0x0C:0000000000000000 0x28:00000000", each run of such bytes
// as its offset and its bytes in hex.

struct ByteRun {
    int offset = 0;
    int length = 0;
};

// The runs of the first `size` bytes of a prototype of the kind and subtype that no field
// reads (the subtype's own code is read), in offset order.
QList<ByteRun> UnreadRuns(ProtoKind kind, int subtype, qsizetype size);

// Those bytes of a prototype as text; empty when every byte is read.
QString UnreadBytesText(ProtoKind kind, const QByteArray& bytes);

// `bytes` with the runs that `text` gives. A run may be part of an unread run but may not reach
// into a byte a field reads or past the prototype's end; anything else throws ConversionError.
QByteArray WithUnreadBytes(ProtoKind kind, QByteArray bytes, const QString& text);
