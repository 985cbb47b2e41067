#pragma once

#include <QString>

inline QString ApplicationTitle() { return QStringLiteral("Quillon"); }
inline QString VersionText() { return QStringLiteral(QUILLON_VERSION_TEXT); }
// "Quillon 0.1.0": the caption of the main window, the splash and the auxiliary windows.
inline QString CaptionText() { return ApplicationTitle() + QLatin1Char(' ') + VersionText(); }
