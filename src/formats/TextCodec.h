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

class GameCodePage {
public:
    GameCodePage() : GameCodePage(DefaultGameCodePage) {}
    // Any number but those of the game's code pages gives the default.
    explicit GameCodePage(int page);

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
    int m_page;
    QTextCodec* m_codec; // Qt keeps its codecs for the life of the program
    const DecodeTable* m_decode;
};
