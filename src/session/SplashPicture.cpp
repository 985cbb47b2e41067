/*
 * Paints the splash picture in layers, each over the one before: background, feather, title,
 * subtitle. Positions are fractions of the requested size, so the layout scales with it; the
 * feather's pen width stays fixed.
 */
#include "session/SplashPicture.h"

#include "platform/Messages.h"
#include "session/Version.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QString SplashSubtitleText() { return Msg::Text(Msg::SplashSubtitle).arg(VersionText()); }

QPixmap SplashPicture(QSize size) {
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(0x3a, 0x2e, 0x1c));
    sky.setColorAt(1.0, QColor(0x12, 0x0e, 0x08));
    // A new QPixmap has undefined content, so this fill must cover all of it before the rest is
    // drawn.
    p.fillRect(picture.rect(), sky);

    // A quill: a long feather over the title.
    QPainterPath feather;
    feather.moveTo(size.width() * 0.78, size.height() * 0.08);
    feather.cubicTo(size.width() * 0.98, size.height() * 0.22, size.width() * 0.70, size.height() * 0.55,
                    size.width() * 0.52, size.height() * 0.62);
    // The second curve returns to the starting point, which closes the outline for the brush.
    feather.cubicTo(size.width() * 0.62, size.height() * 0.42, size.width() * 0.66, size.height() * 0.22,
                    size.width() * 0.78, size.height() * 0.08);
    p.setPen(QPen(QColor(0xe8, 0xd8, 0xa8), 1.5));
    p.setBrush(QColor(0xc8, 0xa8, 0x60, 200));
    p.drawPath(feather);
    // The shaft goes on from the lower point where the two curves meet.
    p.drawLine(QPointF(size.width() * 0.52, size.height() * 0.62), QPointF(size.width() * 0.44, size.height() * 0.74));

    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(size.height() / 5);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xf0, 0xc0, 0x40));
    p.drawText(QRect(0, int(size.height() * 0.62), size.width(), size.height() / 4), Qt::AlignCenter,
               ApplicationTitle());

    QFont subtitle(QStringLiteral("Sans Serif"));
    // Whole-number division with a floor: a height of 160 gives 10 pixels, while 140 gives 8 and
    // is raised to 9.
    subtitle.setPixelSize(qMax(9, size.height() / 16));
    p.setFont(subtitle);
    p.setPen(QColor(0xd8, 0xc8, 0x98));
    p.drawText(QRect(0, int(size.height() * 0.84), size.width(), size.height() / 8), Qt::AlignCenter,
               SplashSubtitleText());
    return picture;
}
