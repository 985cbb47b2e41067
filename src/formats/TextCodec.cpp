#include "formats/TextCodec.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <QTextCodec>

#include <atomic>

namespace {

QTextCodec* CodecOf(int page) { return QTextCodec::codecForName("windows-" + QByteArray::number(page)); }

std::atomic<QTextCodec*> g_codec{nullptr};
std::atomic<int> g_page{DefaultGameCodePage};

QTextCodec& GameCodec() {
    QTextCodec* codec = g_codec.load();
    if (!codec) {
        codec = CodecOf(DefaultGameCodePage);
        g_codec.store(codec);
    }
    return *codec;
}

} // namespace

bool IsGameCodePage(int page) { return page == 1250 || page == 1251 || page == 1252; }

void SetGameCodePage(int page) {
    if (!IsGameCodePage(page))
        page = DefaultGameCodePage;
    g_codec.store(CodecOf(page));
    g_page.store(page);
}

int GameCodePage() { return g_page.load(); }

QString DecodeGameText(const QByteArray& bytes) { return GameCodec().toUnicode(bytes); }

bool CanEncodeGameText(const QString& text) { return GameCodec().canEncode(text); }

QByteArray EncodeGameText(const QString& text) {
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QByteArray bytes = GameCodec().fromUnicode(text.constData(), int(text.size()), &state);
    if (state.invalidChars > 0)
        throw ConversionError(Msg::Text(Msg::NotInGameCodePage).arg(text));
    return bytes;
}
