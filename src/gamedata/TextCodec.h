#pragma once

#include <QByteArray>
#include <QString>

// The game's texts are single-byte, in code page 1250 (central European; its ASCII half is the
// same as 1252's). They are kept as bytes; these turn them into text for display and back.
QString DecodeGameText(const QByteArray& bytes);

// Throws ConversionError when a character has no byte in the code page (see CanEncodeGameText).
QByteArray EncodeGameText(const QString& text);

bool CanEncodeGameText(const QString& text);
