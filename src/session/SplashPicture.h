#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The splash window's picture: Quillon's own, drawn rather than shipped.
QPixmap SplashPicture(QSize size);
// The words the picture shows under the title.
QString SplashSubtitleText();
