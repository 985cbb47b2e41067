#pragma once

#include <QByteArray>
#include <QString>

class GameCodePage;

class QTextDocument;

// Text files of the game's kind (in the code page of its texts, lines ended by CR LF) as a plain-text box
// shows and edits them. The box knows one line end only, so every CR LF, LF or lone CR becomes
// one; on the way back every line end is written as CR LF. A CR LF file that was not edited
// therefore comes back byte for byte, the last line with or without its line end as it was.
namespace PlainTextFile {

// The text of the file's bytes, line ends as '\n'.
QString FromBytes(const QByteArray& bytes, const GameCodePage& codePage);

// The file's bytes for a text with '\n' line ends. A character the code page has no byte for is
// refused with a ConversionError naming its line: it would otherwise turn into '?' in the file.
QByteArray ToBytes(const QString& text, const GameCodePage& codePage);

// The text of the file; throws IoError "File not found: <path>" or "Unable to read <path>".
QString Read(const QString& path, const GameCodePage& codePage);

// Replaces the file with the text in one step; nothing is written when a character cannot be
// stored (ConversionError) or the file cannot be written (IoError, the old file unchanged).
void Save(const QString& path, const QString& text, const GameCodePage& codePage);

// The text of a plain-text box's document, line ends as '\n', every character as typed (the
// document's own plain-text copy would turn non-breaking spaces into blanks).
QString TextOf(const QTextDocument& document);

} // namespace PlainTextFile
