/*
 * Paints a 150 × 200 portrait in one pass: a vertical gradient from the seed's light colour at the
 * top to its dark one at the bottom, then either a person for Depth 0 or a king piece with a cross
 * and a row of stars, one star for each unit of a positive Depth.
 */
#include "tools/seedplayers/Portrait.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

QImage Portrait(const TSeed& seed) {
    QImage image(150, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, seed.Light);
    sky.setColorAt(1, seed.Dark);
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(40, 40, 30), 3));
    if (seed.Depth == 0) {
        p.setBrush(QColor(235, 200, 170));
        p.drawEllipse(QRectF(45, 38, 60, 72));
        p.setBrush(QColor(70, 60, 50));
        QPainterPath hair;
        hair.moveTo(45, 70);
        hair.cubicTo(40, 20, 110, 20, 105, 70);
        hair.cubicTo(95, 45, 60, 45, 45, 70);
        p.drawPath(hair);
        p.setBrush(QColor(60, 90, 140));
        QPainterPath body;
        body.moveTo(15, 200);
        body.cubicTo(20, 130, 130, 130, 135, 200);
        body.closeSubpath();
        p.drawPath(body);
    } else {
        p.setBrush(QColor(245, 245, 235));
        QPainterPath king;
        king.moveTo(40, 170);
        king.lineTo(110, 170);
        king.lineTo(100, 150);
        king.cubicTo(125, 110, 110, 80, 75, 95);
        king.cubicTo(40, 80, 25, 110, 50, 150);
        king.closeSubpath();
        p.drawPath(king);
        p.drawRect(QRectF(32, 170, 86, 14));
        p.drawLine(QPointF(75, 60), QPointF(75, 92));
        p.drawLine(QPointF(63, 72), QPointF(87, 72));
        // The stars are filled without an outline pen. A Depth below zero takes this branch too,
        // and the loop below then draws no stars.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 230, 90));
        for (int i = 0; i < seed.Depth; ++i) {
            // The row is centred on x = 75 with 22 pixels between stars. For Depth 3 the centres
            // are at 53, 75 and 97.
            const double x = 75 + (i - (seed.Depth - 1) / 2.0) * 22;
            QPainterPath star;
            // The ten points alternate between radius 9 (even k) and radius 4 (odd k), 36° apart,
            // starting straight up from the centre at y = 28.
            for (int k = 0; k < 10; ++k) {
                const double r = k % 2 ? 4.0 : 9.0;
                const double a = -M_PI / 2 + k * M_PI / 5;
                const QPointF pt(x + r * std::cos(a), 28 + r * std::sin(a));
                k ? star.lineTo(pt) : star.moveTo(pt);
            }
            p.drawPath(star);
        }
    }
    return image;
}
