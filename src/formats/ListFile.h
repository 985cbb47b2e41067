#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// List files name one game file per line; a line's position is the file's number. Readers
// take each line from its first character, cut to at most `maxChars` characters (the rest of
// the line is skipped); a negative `maxChars` takes whole lines. A line end at the very end
// of the file adds no line. Throws IoError when the file cannot be read.
QList<QByteArray> ReadListLines(const QString& path, int maxChars = -1);
// The same of a list file's bytes (one an archive holds).
QList<QByteArray> ListLinesOf(const QByteArray& data, int maxChars = -1);

// Number of lines; 0 when the file does not exist.
int CountListLines(const QString& path);

// The rows of a picture list (inven.lst, the art items.lst): every line as it is, empty lines
// and trailing blanks kept. Nothing when the file does not exist; the caller warns.
std::optional<QList<QByteArray>> ReadPictureList(const QString& path);

// The relative paths of the picture lists and the warnings for a missing one.
inline constexpr const char InventoryPictureListPath[] = "\\data\\art\\inven\\inven.lst";
inline constexpr const char GroundPictureListPath[] = "\\data\\art\\items\\items.lst";
