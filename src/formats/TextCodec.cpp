#include "formats/TextCodec.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QTextCodec>

namespace {

// Qt's lookup of a codec by name walks every codec it has: done once per code page.
QTextCodec* CodecOf(int page) {
    static QTextCodec* const codecs[] = {QTextCodec::codecForName("windows-1250"), QTextCodec::codecForName("windows-1251"),
                                         QTextCodec::codecForName("windows-1252")};
    return codecs[page - 1250];
}

} // namespace

bool IsGameCodePage(int page) { return page == 1250 || page == 1251 || page == 1252; }

GameCodePage::GameCodePage(int page)
    : m_page(IsGameCodePage(page) ? page : DefaultGameCodePage), m_codec(CodecOf(m_page)) {}

QString GameCodePage::Decode(const QByteArray& bytes) const { return m_codec->toUnicode(bytes); }

bool GameCodePage::CanEncode(const QString& text) const { return m_codec->canEncode(text); }

QByteArray GameCodePage::Encode(const QString& text) const {
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QByteArray bytes = m_codec->fromUnicode(text.constData(), int(text.size()), &state);
    if (state.invalidChars > 0)
        throw ConversionError(Msg::Text(Msg::NotInGameCodePage).arg(text));
    return bytes;
}
