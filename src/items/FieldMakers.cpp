/*
 * Turns a sound ID byte into the text of its box and back, so that a text shown for a byte from 0
 * to 255 reads back as the same byte.
 */
#include "items/FieldMakers.h"

#include "formats/ProtoField.h"

namespace FieldMakers {

namespace {
bool IsPrintable(qint32 code) { return code > 0x20 && code < 0x7F; }
} // namespace

QString SoundCharacterText(qint32 code) {
    if (IsPrintable(code))
        return QString(QChar(char16_t(code)));
    // The zero matters: a lone "7" would read back as the character '7', byte 55, while "07" gives
    // 7.
    return QString::number(code).rightJustified(2, QLatin1Char('0'));
}

qint32 SoundCharacterOfText(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.size() == 1 && IsPrintable(typed.front().unicode()))
        return typed.front().unicode();
    const std::optional<qint64> number = ParseProtoNumber(typed);
    if (!number)
        throw ConversionError(Msg::Text(Msg::NotAValidInteger).arg(typed));
    if (*number < 0 || *number > 255)
        throw ConversionError(Msg::Text(Msg::ValueOutOfRange).arg(typed).arg(0).arg(255));
    return qint32(*number);
}

} // namespace FieldMakers
