#pragma once

#include <QByteArray>

#include <array>

// The worn-picture rows of the armor page (male and female lists alike): row k is worn picture
// k. Only a row's first six characters are used, the critter picture's base name.
inline constexpr int WornPictureCount = 103;
extern const std::array<const char*, WornPictureCount> WornPictureRows;

// "hapowr" for row 1; empty outside the rows.
QByteArray WornPictureBaseName(int row);
