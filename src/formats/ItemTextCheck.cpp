#include "formats/ItemTextCheck.h"

#include "formats/TextCodec.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

QByteArray CheckedItemText(const QString& text, const QString& boxName, const GameCodePage& codePage) {
    if (text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}')))
        throw ConversionError(Msg::Text(Msg::TextHoldsBrace).arg(boxName));
    // A line break would end the message's line early; the game reads tabs and other control
    // characters into the text as they are.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            throw ConversionError(Msg::Text(Msg::TextHoldsControl).arg(boxName));
    if (!codePage.CanEncode(text)) {
        // Name the first character that has no byte, a surrogate pair as one character.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            if (!codePage.CanEncode(character))
                throw ConversionError(Msg::Text(Msg::TextNotInCodePage).arg(boxName, character));
            i += length - 1;
        }
        throw ConversionError(Msg::Text(Msg::TextNotInCodePage).arg(boxName, text));
    }
    const QByteArray bytes = codePage.Encode(text);
    if (bytes.size() > MaxItemTextBytes)
        throw ConversionError(Msg::Text(Msg::TextTooLong).arg(boxName).arg(bytes.size()));
    return bytes;
}
