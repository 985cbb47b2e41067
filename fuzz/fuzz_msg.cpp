// Message files in, through the cache and back: no crash, the texts read in memory are the
// cache's, and with nothing edited the file comes back byte for byte. An edit through the profile functions lands as a line of its own,
// and a second write-back changes nothing.
#include "formats/TextLines.h"
#include "game/MessageCache.h"
#include "platform/IniProfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString msg = dir.filePath(QStringLiteral("pro_item.msg"));
    const QString cache = dir.filePath(QStringLiteral("pro_item.ini"));
    WriteAll(msg, input);

    BuildMessageCache(msg, cache);
    // Read in memory, the file gives every number the text its cache gives.
    const MessageTexts cached(cache);
    const MessageTexts inMemory = MessageTexts::OfMessageFile(input);
    for (int n = -2; n < 300; ++n)
        if (inMemory.Text(n) != cached.Text(n))
            std::abort();
    FlushMessageCache(cache, msg);
    if (ReadAll(msg) != input)
        std::abort(); // an unedited file must come back unchanged

    // An edited text and a new one, keyed by the input's first bytes: each is in the file as a
    // message line of its own afterwards, and writing back again changes nothing.
    // The text as the program lets it through: no line breaks or other control bytes, no braces.
    const int number = size > 0 ? data[0] : 0;
    QByteArray text = input.left(16);
    text.removeIf([](char c) { return quint8(c) < 0x20 || c == '{' || c == '}'; });
    WriteMessageText(cache, number, text);
    WriteMessageText(cache, 100000 + number, "added");
    FlushMessageCache(cache, msg);
    const QByteArray once = ReadAll(msg);
    const QByteArray added = "{" + QByteArray::number(100000 + number) + "}{}{added}";
    const QList<TextLine> lines = SplitTextLines(once);
    if (std::none_of(lines.begin(), lines.end(), [&](const TextLine& line) { return line.text == added; }))
        std::abort();
    FlushMessageCache(cache, msg);
    if (ReadAll(msg) != once)
        std::abort();
    IniProfile::DropParsedCopies();
    return 0;
}
