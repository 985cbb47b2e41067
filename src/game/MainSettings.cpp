/*
 * Reads and writes the program's settings in the ini file named by `config`. Nothing is held in
 * memory between calls: getters go through IniProfile and strip blanks before they decode or
 * compare, and setters write the form their getter parses. The folder to write into is stored
 * under the game folder's own path as the key, while the recent folders are numbered keys that are
 * read, reordered and rewritten together.
 */
#include "game/MainSettings.h"

#include "platform/IniProfile.h"

#include <QList>

#include <array>
#include <optional>

namespace {

// Strips spaces and tabs only; a value of nothing but blanks leaves begin equal to end and comes
// back empty.
QByteArray Trimmed(const QByteArray& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && blank(value[begin]))
        ++begin;
    while (end > begin && blank(value[end - 1]))
        --end;
    return value.mid(begin, end - begin);
}

// The path becomes the key of an ini line, so one that would end the key early, split the line,
// look like a section or comment, or lose its outer blanks gives nothing. The reader then returns
// an empty string and the writer leaves the file alone.
std::optional<QByteArray> WriteIntoKey(const QString& gameDirectory) {
    const QByteArray key = gameDirectory.toUtf8();
    if (key.isEmpty() || key.contains('=') || key.contains('\n') || key.contains('\r') || key.startsWith('[') ||
        key.startsWith(';') || Trimmed(key) != key)
        return std::nullopt;
    return key;
}

} // namespace

QString MainSetting(const QString& config, const char* key, const QByteArray& defaultValue) {
    const QByteArray value = IniProfile::ReadString(config, QByteArray(MainSection), QByteArray(key), defaultValue);
    return QString::fromUtf8(Trimmed(value));
}

QString RememberedWriteInto(const QString& config, const QString& gameDirectory) {
    const auto key = WriteIntoKey(gameDirectory);
    return key ? QString::fromUtf8(Trimmed(IniProfile::ReadString(config, WriteIntoSection, *key, {}))) : QString();
}

void RememberWriteInto(const QString& config, const QString& gameDirectory, const QString& mod) {
    if (const auto key = WriteIntoKey(gameDirectory))
        IniProfile::WriteString(config, WriteIntoSection, *key, mod.toUtf8());
}

bool RememberedPictureGrid(const QString& config) {
    return Trimmed(IniProfile::ReadString(config, ViewSection, "PictureGrid", {})) == "1";
}

void RememberPictureGrid(const QString& config, bool shown) {
    IniProfile::WriteString(config, ViewSection, "PictureGrid", shown ? "1" : "0");
}

std::optional<WindowPlace> RememberedWindowPlace(const QString& config) {
    const QList<QByteArray> parts = Trimmed(IniProfile::ReadString(config, ViewSection, "Window", {})).split(',');
    // A missing value splits into one empty part, so it fails here too.
    if (parts.size() != 5)
        return std::nullopt;
    std::array<int, 5> numbers{};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[size_t(i)] = Trimmed(parts[i]).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // x and y may be negative, as on a screen left of the main one; a size may not.
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return WindowPlace{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4] == 1};
}

void RememberWindowPlace(const QString& config, const WindowPlace& place) {
    IniProfile::WriteString(config, ViewSection, "Window",
                            QByteArray::number(place.x) + ',' + QByteArray::number(place.y) + ',' +
                                QByteArray::number(place.width) + ',' + QByteArray::number(place.height) + ',' +
                                (place.maximized ? "1" : "0"));
}

namespace {
constexpr char RecentSection[] = "Recent_Games";
}

QStringList RecentGameFolders(const QString& config) {
    QStringList folders;
    for (int i = 1; i <= MaxRecentGames; ++i) {
        const QString folder =
            QString::fromUtf8(Trimmed(IniProfile::ReadString(config, RecentSection, QByteArray::number(i), {})));
        // The first of two equal entries keeps its place, and emptied slots are skipped.
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

void RememberRecentGameFolder(const QString& config, const QString& folder) {
    QStringList folders = RecentGameFolders(config);
    folders.removeAll(folder);
    if (!folder.contains(QLatin1Char('\n')) && !folder.contains(QLatin1Char('\r')))
        folders.prepend(folder);
    IniProfile::WriteBatch batch(config);
    // Every slot is written, so a shorter list empties the old slots after it, and a full list
    // that gains a new folder drops its oldest.
    for (int i = 1; i <= MaxRecentGames; ++i)
        IniProfile::WriteString(config, RecentSection, QByteArray::number(i),
                                i <= folders.size() ? folders[i - 1].toUtf8() : QByteArray());
    batch.Commit();
}

void RememberGameDirectory(const QString& config, const QString& folder) {
    IniProfile::WriteString(config, MainSection, GameDirectoryKey, folder.toUtf8());
}
