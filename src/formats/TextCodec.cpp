#include "formats/TextCodec.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QStringDecoder>
#include <QTextCodec>

#include <algorithm>

namespace {

// Qt's lookup of a codec by name walks every codec it has: done once per code page.
QTextCodec* CodecOf(int page) {
    static QTextCodec* const codecs[] = {QTextCodec::codecForName("windows-1250"), QTextCodec::codecForName("windows-1251"),
                                         QTextCodec::codecForName("windows-1252")};
    return codecs[page - 1250];
}

// Made once per code page with the codec itself, from the text of all 256 bytes: the same text
// as decoding whole, without a converter for each of thousands of short texts.
const GameCodePage::DecodeTable* DecodeTableOf(int page) {
    static const auto tables = [] {
        QByteArray every(256, '\0');
        for (int byte = 0; byte < 256; ++byte)
            every[byte] = char(byte);
        std::array<GameCodePage::DecodeTable, 3> made{};
        for (int i = 0; i < 3; ++i) {
            const QString text = CodecOf(1250 + i)->toUnicode(every);
            Q_ASSERT(text.size() == 256); // one character per byte in every single-byte code page
            for (int byte = 0; byte < 256; ++byte)
                made[size_t(i)][size_t(byte)] = byte < text.size() ? text[byte].unicode() : u'\uFFFD';
        }
        return made;
    }();
    return &tables[size_t(page - 1250)];
}

} // namespace

bool IsUtf8Text(QByteArrayView bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

GameCodePage GameCodePage::Utf8() { return GameCodePage(Utf8Tag{}); }

bool IsGameCodePage(int page) { return page == 1250 || page == 1251 || page == 1252; }

GameCodePage::GameCodePage(int page)
    : m_page(IsGameCodePage(page) ? page : DefaultGameCodePage), m_codec(CodecOf(m_page)), m_decode(DecodeTableOf(m_page)) {}

QString GameCodePage::Decode(const QByteArray& bytes) const {
    if (bytes.isEmpty())
        return {};
    if (IsUtf8())
        return QString::fromUtf8(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar((*m_decode)[quint8(byte)]);
    return text;
}

void GameCodePage::AppendUtf8(QByteArray& out, QByteArrayView bytes) const {
    if (IsUtf8()) {
        out.append(bytes);
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + 3 * bytes.size()); // a character of the basic plane is at most three bytes
    char* at = out.data() + start;
    for (const char byte : bytes) {
        // The code pages' characters are all of the basic plane and none is a surrogate.
        const char16_t c = (*m_decode)[quint8(byte)];
        if (c < 0x80) {
            *at++ = char(c);
        } else if (c < 0x800) {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        } else {
            *at++ = char(0xE0 | (c >> 12));
            *at++ = char(0x80 | ((c >> 6) & 0x3F));
            *at++ = char(0x80 | (c & 0x3F));
        }
    }
    out.truncate(at - out.constData());
}

bool GameCodePage::CanEncode(const QString& text) const { return IsUtf8() || m_codec->canEncode(text); }

QByteArray GameCodePage::Encode(const QString& text) const {
    if (IsUtf8())
        return text.toUtf8();
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QByteArray bytes = m_codec->fromUnicode(text.constData(), int(text.size()), &state);
    if (state.invalidChars > 0)
        throw ConversionError(Msg::Text(Msg::NotInGameCodePage).arg(text));
    return bytes;
}
