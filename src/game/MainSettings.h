#pragma once

#include <QByteArray>
#include <QString>

// The [Main] section of quillon.ini: the game folder, the attribute policy, the texts' code page.
inline constexpr char MainSection[] = "Main";
inline constexpr char GameDirectoryKey[] = "Fallout2_Directory";
inline constexpr char ReadOnlyAttrKey[] = "ReadOnlyAttr";
inline constexpr char CodePageKey[] = "CodePage";

// A [Main] value without the spaces and tabs a hand edit may leave around it.
QString MainSetting(const QString& config, const char* key, const QByteArray& defaultValue);
