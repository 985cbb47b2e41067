#pragma once

#include <QByteArray>
#include <QString>

// The game's texts are single-byte, in code page 1250 (central European; its ASCII half is the
// same as 1252's) unless the user chose 1251 (Cyrillic) or 1252 (western European). They are
// kept as bytes; these turn them into text for display and back, so bytes nobody edited pass
// through whatever the code page.
inline constexpr int DefaultGameCodePage = 1250;
bool IsGameCodePage(int page);
// Any other number sets the default.
void SetGameCodePage(int page);
int GameCodePage();

QString DecodeGameText(const QByteArray& bytes);

// Throws ConversionError when a character has no byte in the code page (see CanEncodeGameText).
QByteArray EncodeGameText(const QString& text);

bool CanEncodeGameText(const QString& text);
