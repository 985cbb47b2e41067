#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The [Main] section of quillon.ini: the game folder, the attribute policy, the texts' code page.
inline constexpr char MainSection[] = "Main";
inline constexpr char GameDirectoryKey[] = "Fallout2_Directory";
inline constexpr char ReadOnlyAttrKey[] = "ReadOnlyAttr";
inline constexpr char CodePageKey[] = "CodePage";

// A [Main] value without the spaces and tabs a hand edit may leave around it.
QString MainSetting(const QString& config, const char* key, const QByteArray& defaultValue);

// [Write_Into]: the layer the window writes into, one line per game folder ("<game folder>=<mod>",
// the mod as --mod takes it). A game folder whose name an INI key cannot hold (an "=", a line
// break, a leading "[" or ";") keeps no choice: the window then writes into data\.
inline constexpr char WriteIntoSection[] = "Write_Into";
QString RememberedWriteInto(const QString& config, const QString& gameDirectory);
// Empty `mod`: data\. Throws IoError as IniProfile::WriteString does.
void RememberWriteInto(const QString& config, const QString& gameDirectory, const QString& mod);

// [View] PictureGrid: whether the catalogues show their rows as a grid of pictures (View >
// "Picture grid"); "1" yes, anything else or nothing no.
inline constexpr char ViewSection[] = "View";
bool RememberedPictureGrid(const QString& config);
// Throws IoError as IniProfile::WriteString does.
void RememberPictureGrid(const QString& config, bool shown);

// [View] Window: the main window's place and size when not maximized, and whether it is
// ("x,y,width,height,maximized"); nothing when never kept or not four whole numbers.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool maximized = false;
};
std::optional<WindowPlace> RememberedWindowPlace(const QString& config);
// Throws IoError as IniProfile::WriteString does.
void RememberWindowPlace(const QString& config, const WindowPlace& place);

// [Recent_Games]: the game folders the window opened, the latest first ("1=<folder>" ...), at
// most MaxRecentGames; a folder an INI value cannot hold (a line break) is kept in none.
inline constexpr int MaxRecentGames = 8;
QStringList RecentGameFolders(const QString& config);
// `folder` first, the others after it in their order. Throws IoError as IniProfile::WriteString does.
void RememberRecentGameFolder(const QString& config, const QString& folder);
// [Main] Fallout2_Directory: the game folder the next start opens. Throws IoError.
void RememberGameDirectory(const QString& config, const QString& folder);
