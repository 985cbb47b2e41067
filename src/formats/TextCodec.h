#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

class QTextCodec;

// The game's texts are single-byte, in code page 1250 (central European; its ASCII half is the
// same as 1252's) unless the user chose 1251 (Cyrillic) or 1252 (western European). They are
// kept as bytes; a code page turns them into text for display and back, so bytes nobody edited
// pass through whatever the code page. The game folder (GameFolder.h) carries the one in use.
inline constexpr int DefaultGameCodePage = 1250;
bool IsGameCodePage(int page);

// Whether a text file's bytes are UTF-8 and not plain ASCII: such a message file keeps its texts
// in UTF-8; any other is in the game's code page.
bool IsUtf8Text(QByteArrayView bytes);

class GameCodePage {
public:
    GameCodePage() : GameCodePage(DefaultGameCodePage) {}
    // Any number but those of the game's code pages gives the default.
    explicit GameCodePage(int page);

    // UTF-8, in which mod repositories keep their message files: not a code page the game reads,
    // but the one such a file's texts are read and written in (IsUtf8Text). Number() 65001.
    static GameCodePage Utf8();
    bool IsUtf8() const { return m_decode == nullptr; }

    int Number() const { return m_page; }
    QString Decode(const QByteArray& bytes) const;
    // Decode(bytes).toUtf8() appended to `out`, with no text made between.
    void AppendUtf8(QByteArray& out, QByteArrayView bytes) const;
    // Throws ConversionError when a character has no byte in the code page (see CanEncode).
    QByteArray Encode(const QString& text) const;
    bool CanEncode(const QString& text) const;

    // What each byte decodes to: these code pages are single-byte and stateless.
    using DecodeTable = std::array<char16_t, 256>;

private:
    struct Utf8Tag {};
    explicit GameCodePage(Utf8Tag) : m_page(65001), m_codec(nullptr), m_decode(nullptr) {}
    int m_page;
    QTextCodec* m_codec; // Qt keeps its codecs for the life of the program
    const DecodeTable* m_decode;
};
