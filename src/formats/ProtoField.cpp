/*
 * Moves big-endian numbers between files and 32-bit values, and turns number text into those
 * values. For a write, the text goes through ParseProtoNumber, then the 32-bit range check of
 * StrToProtoValue, and WriteProtoField splits the result into bytes. Both read functions end in
 * ReadField and differ in the open mode and in the attribute change before it. No state is kept
 * between calls.
 */
#include "formats/ProtoField.h"

#include "platform/Errors.h"
#include "platform/FileAttributes.h"
#include "platform/Messages.h"
#include "platform/NativeFile.h"

#include <limits>
#include <stdexcept>

namespace {

void CheckWidth(int width) {
    // Callers pass constants of the layout; anything else is a bug of ours, not a user error.
    if (width < 1 || width > 4)
        throw std::invalid_argument("prototype field width must be 1 to 4");
}

} // namespace

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<qint64> ParseProtoNumber(const QString& valueText) {
    qsizetype n = valueText.size();
    qsizetype i = 0;
    while (i < n && valueText[i].isSpace())
        ++i;
    while (n > i && valueText[n - 1].isSpace())
        --n;
    bool negative = false;
    if (i < n && (valueText[i] == u'-' || valueText[i] == u'+'))
        negative = valueText[i++] == u'-';

    bool hex = false;
    if (i < n && valueText[i] == u'$') {
        hex = true;
        i += 1;
    } else if (i + 1 < n && valueText[i] == u'0' && (valueText[i + 1] == u'x' || valueText[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i == n)
        return std::nullopt; // empty text, a lone sign or a lone prefix

    // The decimal limit is 2^63, one above the largest qint64, because the smallest qint64 has
    // that magnitude; without a minus sign that value is refused after the loop.
    const quint64 limit = hex ? 0xFFFFFFFFull : 0x8000000000000000ull;
    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = HexDigitValue(valueText[i]);
        if (digit < 0 || (!hex && digit > 9))
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    if (hex) {
        // Hexadecimal is a bit pattern: it may fill all 32 bits, and a sign negates the pattern.
        const quint32 bits = quint32(magnitude);
        // The cast to qint32 extends the sign: "$80000000" gives -2147483648, and "-$1" becomes
        // FFFFFFFF, which is -1.
        return qint32(negative ? 0u - bits : bits);
    }
    if (!negative && magnitude == limit)
        return std::nullopt;
    // Negated while unsigned, since a signed negation of 2^63 would overflow.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

qint32 StrToProtoValue(const QString& valueText) {
    const std::optional<qint64> number = ParseProtoNumber(valueText);
    // Hexadecimal text that parses is in range by now, so "$FFFFFFFF" passes as -1 while decimal
    // "4294967295" throws.
    if (!number || *number < std::numeric_limits<qint32>::min() || *number > std::numeric_limits<qint32>::max())
        throw ConversionError(Msg::Text(Msg::NotAValidInteger).arg(valueText));
    return qint32(*number);
}

namespace {

qint32 ReadField(const QString& path, qint64 offset, int width, NativeFile::Mode mode) {
    CheckWidth(width);
    NativeFile file(path, mode);
    const QByteArray bytes = file.ReadAt(offset, width);
    file.Close();
    // Unsigned, with each byte cast to quint8, so that a byte of 80 or more does not spread its
    // sign over the earlier ones; 01 2C gives 300.
    quint32 value = 0;
    for (const char byte : bytes)
        value = (value << 8) | quint8(byte);
    // Widths below 4 stay unsigned; width 4 is the two's-complement value.
    return qint32(value);
}

} // namespace

qint32 ReadProtoField(const QString& path, qint64 offset, int width) {
    // Checked before the attributes change, so a bad width leaves the file as it was.
    CheckWidth(width);
    FileAttributes::SetArchiveAlone(path);
    return ReadField(path, offset, width, NativeFile::Mode::ReadWrite);
}

qint32 PeekProtoField(const QString& path, qint64 offset, int width) {
    return ReadField(path, offset, width, NativeFile::Mode::Read);
}

void WriteProtoField(const QString& path, qint64 offset, int width, const QString& valueText) {
    CheckWidth(width);
    const quint32 value = quint32(StrToProtoValue(valueText));
    QByteArray bytes(width, '\0');
    // Most significant byte first: 300 in width 2 shifts by 8 for 01, then by 0 for 2C.
    for (int i = 0; i < width; ++i)
        bytes[i] = char(quint8(value >> (8 * (width - 1 - i))));
    NativeFile file(path, NativeFile::Mode::ReadWrite);
    file.WriteAt(offset, bytes);
    file.Close();
}
