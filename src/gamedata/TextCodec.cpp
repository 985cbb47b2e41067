/*
 * Converts between the game's single-byte texts and QString through one codec, looked up on first
 * use and shared by all three functions.
 */
#include "gamedata/TextCodec.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QTextCodec>

namespace {

QTextCodec& GameCodec() {
    static QTextCodec* codec = QTextCodec::codecForName("windows-1250");
    Q_ASSERT(codec);
    return *codec;
}

} // namespace

QString DecodeGameText(const QByteArray& bytes) { return GameCodec().toUnicode(bytes); }

bool CanEncodeGameText(const QString& text) { return GameCodec().canEncode(text); }

QByteArray EncodeGameText(const QString& text) {
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QByteArray bytes = GameCodec().fromUnicode(text.constData(), int(text.size()), &state);
    // The converter counts characters it cannot map, so a lossy result is thrown away here.
    if (state.invalidChars > 0)
        throw ConversionError(Msg::Text(Msg::NotInGameCodePage).arg(text));
    return bytes;
}
