#pragma once

#include <QString>

#include <optional>

// The only access to prototype fields: one big-endian number of 1 to 4 bytes at a byte offset
// of a file, one complete file operation per call (open, position, transfer, close). The same
// reader serves the size fields of FRM pictures. Paths are native paths.
//
// Widths 1 to 3 read as unsigned values, width 4 as a 32-bit two's-complement value. A write
// stores the `width` least significant bytes of the value and drops the rest without notice
// (300 in width 1 stores 2C). Failures throw IoError with the fixed texts of NativeFile.

// Reads the field. First sets the file to archive alone: callers rely on a read file being
// writable next.
qint32 ReadProtoField(const QString& path, qint64 offset, int width);

// Reads the field as ReadProtoField does, but leaves the attributes alone: for callers that
// set the file's attributes themselves right after.
qint32 PeekProtoField(const QString& path, qint64 offset, int width);

// Converts `valueText` first (a failure leaves the file untouched and unopened), then writes.
// Attributes are left alone. An offset at or past the end extends the file; the gap is zeros.
void WriteProtoField(const QString& path, qint64 offset, int width, const QString& valueText);

// The one number rule of every view: blanks around the text (spaces, tabs, as a spreadsheet's
// cell may hold them), an optional sign, then decimal digits; or a hexadecimal number after "$"
// or "0x", a bit pattern of up to 32 bits ("$FFFFFFFF" is -1). Nothing for any other text, the
// empty one included, or a decimal number beyond 64 bits.
std::optional<qint64> ParseProtoNumber(const QString& valueText);

// A field value by the number rule, within the 32-bit signed range; anything else throws
// ConversionError "'<text>' is not a valid integer value".
qint32 StrToProtoValue(const QString& valueText);

// The value of one hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(QChar c);
