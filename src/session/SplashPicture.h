#pragma once

#include <QPixmap>
#include <QSize>

// The splash window's picture: Quillon's own, drawn rather than shipped.
QPixmap SplashPicture(QSize size);
