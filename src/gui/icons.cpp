/*
 * Draws the program icon and the running indicator at run time with antialiased QPainter strokes
 * on transparent pixmaps.
 */
#include "icons.h"

#include <QPainter>

namespace vedaris {

QIcon programIcon() {
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x00, 0x61, 0xB0));
    painter.setPen(Qt::NoPen);
    // The blue square is inset by 2 pixels on each side, so it is 60 by 60 with corners of radius
    // 12, under a bold white letter 40 pixels high.
    painter.drawRoundedRect(picture.rect().adjusted(2, 2, -2, -2), 12, 12);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("В"));
    return QIcon(picture);
}

QPixmap indicatorPicture(bool running) {
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    painter.setBrush(running ? QColor(0x2E, 0xB8, 0x4B) : QColor(0xB0, 0xB0, 0xB0));
    // A 15-pixel circle at 2.5 is centred in the 20-pixel square (2.5 + 15 + 2.5 = 20), and the
    // half-pixel offset puts the 1-pixel outline on whole pixels.
    painter.drawEllipse(QRectF(2.5, 2.5, 15, 15));
    return picture;
}

}  // namespace vedaris
