#pragma once

#include <QByteArray>
#include <QString>

// The [Main] section of quillon.ini: the game folder and the attribute policy.
inline constexpr char MainSection[] = "Main";
inline constexpr char GameDirectoryKey[] = "Fallout2_Directory";
inline constexpr char ReadOnlyAttrKey[] = "ReadOnlyAttr";

// A [Main] value without the spaces and tabs a hand edit may leave around it.
QString MainSetting(const QString& config, const char* key, const QByteArray& defaultValue);
