/*
 * Draws the coloured button's pictures as painter callbacks in an 18-unit box and turns each into
 * a two-cell strip. GlyphArts pairs every file name with a drawing function, and several names
 * share one function or a lambda around DrawArrow. RenderGlyphStrip paints one of them at the
 * requested scale, copies each pixel into the left cell, and builds the right, disabled cell from
 * the Ink of that pixel and of the pixel one scaled step up and to the left. The shared colours
 * and the Pen and TwoTone helpers keep the strokes of all pictures alike.
 */
#include "tools/piecegen/GlyphArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Round caps and joins keep the ends and corners of these short strokes soft at this small size.
QPen Pen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A stroke drawn twice, wide and dark under narrow and bright, which keeps its shape on
// light and dark faces alike.
void TwoTone(QPainter& p, const QPainterPath& path, const QColor& dark, const QColor& bright) {
    // Both pens are centred on the path, so the 3.6-wide dark stroke shows as a 0.8-unit rim on
    // each side of the 2.0-wide bright one; drawing them in the other order would hide the bright
    // stroke.
    p.strokePath(path, Pen(dark, 3.6));
    p.strokePath(path, Pen(bright, 2.0));
}

// Corners at (0, 5), (4, 9) and (11, 0) times size, moved by (dx, dy); from DrawOk at size 1 the
// tick runs from (3.5, 9.5) down to (7.5, 13.5) and up to (14.5, 4.5).
QPainterPath Tick(qreal dx, qreal dy, qreal size) {
    QPainterPath path;
    path.moveTo(dx + 0 * size, dy + 5 * size);
    path.lineTo(dx + 4 * size, dy + 9 * size);
    path.lineTo(dx + 11 * size, dy + 0 * size);
    return path;
}

const QColor GreenDark(20, 96, 30);
const QColor GreenBright(64, 184, 72);
const QColor RedDark(140, 16, 16);
const QColor RedBright(228, 52, 44);
const QColor BlueDark(22, 74, 148);

// The gradient runs across the given box, not the shape, so DrawArrow passes the whole 18 × 18 box
// and the light corner stays at the top left however the arrow is turned.
QBrush BlueFill(const QRectF& box) {
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, QColor(110, 168, 245));
    gradient.setColorAt(1, QColor(30, 96, 196));
    return gradient;
}

void DrawOk(QPainter& p) {
    TwoTone(p, Tick(3.5, 4.5, 1), GreenDark, GreenBright);
}

void DrawCancel(QPainter& p) {
    QPainterPath cross;
    cross.moveTo(4.5, 4.5);
    cross.lineTo(13.5, 13.5);
    cross.moveTo(13.5, 4.5);
    cross.lineTo(4.5, 13.5);
    TwoTone(p, cross, RedDark, RedBright);
}

void DrawHelp(QPainter& p) {
    const QRectF disc(1.5, 1.5, 15, 15);
    p.setPen(QPen(BlueDark, 1.0));
    p.setBrush(BlueFill(disc));
    p.drawEllipse(disc);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(12);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    const QRectF box = mark.boundingRect();
    // addText puts the text's baseline at the origin, so the mark is moved until its bounding box
    // is centred on (9, 9), the centre of the disc.
    mark.translate(9 - box.center().x(), 9 - box.center().y());
    p.fillPath(mark, Qt::white);
}

void DrawNo(QPainter& p) {
    QPainterPath sign;
    // The diagonal's ends lie 4.4 from the centre on each axis, about 6.2 along the line, so it
    // just meets the circle of radius 6.2.
    sign.addEllipse(QPointF(9, 9), 6.2, 6.2);
    sign.moveTo(4.6, 4.6);
    sign.lineTo(13.4, 13.4);
    TwoTone(p, sign, RedDark, RedBright);
}

void DrawClose(QPainter& p) {
    // A doorway with its door swung open towards the viewer.
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    // The doorway is painted first so the door leaf, its knob and then the arrow cover its left
    // edge at x = 6.5.
    p.setBrush(QColor(70, 70, 78));
    p.drawRect(QRectF(6.5, 2.5, 9, 13.5));
    QPainterPath leaf;
    leaf.moveTo(6.5, 2.5);
    leaf.lineTo(2.5, 4.5);
    leaf.lineTo(2.5, 17.0);
    leaf.lineTo(6.5, 16.0);
    leaf.closeSubpath();
    // The gradient runs across the leaf's width only, light at the outer edge at x = 2.5 and
    // darker at the hinge.
    QLinearGradient wood(QPointF(2.5, 0), QPointF(6.5, 0));
    wood.setColorAt(0, QColor(214, 150, 78));
    wood.setColorAt(1, QColor(150, 92, 36));
    p.setPen(QPen(QColor(88, 50, 16), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(wood);
    p.drawPath(leaf);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 214, 80));
    p.drawEllipse(QPointF(3.9, 10.2), 0.9, 0.9);
    // The arrow of the way out.
    QPainterPath arrow;
    arrow.moveTo(9.5, 9.25);
    arrow.lineTo(16.0, 9.25);
    arrow.moveTo(13.5, 6.75);
    arrow.lineTo(16.0, 9.25);
    arrow.lineTo(13.5, 11.75);
    TwoTone(p, arrow, GreenDark, GreenBright);
}

void DrawAbort(QPainter& p) {
    QPainterPath octagon;
    for (int i = 0; i < 8; ++i) {
        // Corners at radius 7.6 about (9, 9), starting at 22.5 degrees, so each corner sits 22.5
        // degrees off an axis and the eight sides come out horizontal, vertical or diagonal.
        const QPointF corner = QTransform().rotate(22.5 + 45 * i).map(QPointF(7.6, 0));
        const QPointF point = corner + QPointF(9, 9);
        if (i == 0) {
            octagon.moveTo(point);
        } else {
            octagon.lineTo(point);
        }
    }
    octagon.closeSubpath();
    p.setPen(QPen(RedDark, 1.0));
    p.setBrush(RedBright);
    p.drawPath(octagon);
    // The bar spans 4.5 to 13.5 and 7.75 to 10.25, centred on (9, 9); being white, it has no ink
    // and becomes a hole in the disabled cell.
    p.fillRect(QRectF(4.5, 7.75, 9, 2.5), Qt::white);
}

void DrawRetry(QPainter& p) {
    // A clockwise circle with the gap at the top and the arrowhead at its upper left end.
    const QRectF circle(3.5, 3.5, 11, 11);
    // Must match where the arc ends: it starts at 60 degrees and sweeps −270, ending at −210,
    // which is 150 degrees counted anticlockwise from three o'clock as Qt's arc angles are.
    const qreal endAngle = 150;
    QPainterPath arc;
    arc.arcMoveTo(circle, 60);
    arc.arcTo(circle, 60, -270);
    const QPointF end = arc.currentPosition();
    // With y growing downwards a point of the circle is the centre plus r·(cos θ, −sin θ); moving
    // clockwise means θ falls, giving the direction (sin θ, cos θ), here (0.5, −0.87), up and to
    // the right.
    const qreal radians = endAngle * M_PI / 180;
    const QPointF forward(std::sin(radians), std::cos(radians)); // clockwise tangent
    const QPointF side(-forward.y(), forward.x());
    QPainterPath head;
    head.moveTo(end + forward * 2.6);
    head.lineTo(end - forward * 1.4 + side * 3.2);
    head.lineTo(end - forward * 1.4 - side * 3.2);
    head.closeSubpath();
    // Dark arc, then the filled head, then the bright arc, so the bright line runs on into the
    // head's base instead of being cut by its outline.
    p.strokePath(arc, Pen(GreenDark, 3.6));
    p.setPen(QPen(GreenDark, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(GreenBright);
    p.drawPath(head);
    p.strokePath(arc, Pen(GreenBright, 2.0));
}

void DrawIgnore(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.0));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(7.5, 10.5, 3, 5.5));
    QPainterPath jump;
    jump.moveTo(2.5, 14.5);
    // The curve leaps from (2.5, 14.5) over the grey block to (15.5, 14.0), where two short lines
    // form an open arrowhead.
    jump.cubicTo(3.5, 3.0, 14.5, 3.0, 15.5, 14.0);
    jump.moveTo(12.6, 11.8);
    jump.lineTo(15.5, 14.0);
    jump.lineTo(17.0, 10.6);
    p.strokePath(jump, Pen(BlueDark, 3.4));
    p.strokePath(jump, Pen(QColor(80, 150, 240), 1.8));
}

void DrawAll(QPainter& p) {
    // At size 0.8 each tick is 8.8 wide and 7.2 high, so the first spans x 1.5 to 10.3 and
    // overlaps the second, from 7.5 to 16.3.
    TwoTone(p, Tick(1.5, 6.0, 0.8), GreenDark, GreenBright);
    TwoTone(p, Tick(7.5, 6.0, 0.8), GreenDark, GreenBright);
}

// A block arrow pointing right, turned by the given angle about the box centre.
void DrawArrow(QPainter& p, qreal angle) {
    QPainterPath arrow;
    arrow.moveTo(2.5, 7);
    arrow.lineTo(8.5, 7);
    arrow.lineTo(8.5, 3);
    arrow.lineTo(15.5, 9);
    arrow.lineTo(8.5, 15);
    arrow.lineTo(8.5, 11);
    arrow.lineTo(2.5, 11);
    arrow.closeSubpath();
    // Moving (9, 9) to the origin, rotating and moving it back turns the arrow about the box
    // centre; with y downwards, 90 degrees turns the right-pointing arrow down.
    const QTransform turn = QTransform().translate(9, 9).rotate(angle).translate(-9, -9);
    const QPainterPath turned = turn.map(arrow);
    p.setPen(QPen(BlueDark, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(BlueFill(QRectF(0, 0, 18, 18)));
    p.drawPath(turned);
}

// The ink of a drawn pixel for the disabled form: dark and coloured pixels count, white
// and near-white ones (the question mark, the bar of the stop sign) are holes.
qreal Ink(QRgb pixel) {
    const qreal alpha = qAlpha(pixel) / 255.0;
    if (alpha == 0) {
        return 0;
    }
    const qreal gray = qGray(pixel);
    // Pixels with a grey level of 180 or darker count fully, 230 or lighter not at all; a level of
    // 205 gives half the pixel's alpha.
    return alpha * std::clamp((230.0 - gray) / 50.0, 0.0, 1.0);
}

} // namespace

// BBCYES reuses the OK tick, and the four arrows are one drawing turned by a quarter turn each.
std::vector<TGlyphArt> GlyphArts() {
    return {
        {QStringLiteral("BBCOK"), DrawOk},
        {QStringLiteral("BBCCANCEL"), DrawCancel},
        {QStringLiteral("BBCHELP"), DrawHelp},
        {QStringLiteral("BBCYES"), DrawOk},
        {QStringLiteral("BBCNO"), DrawNo},
        {QStringLiteral("BBCCLOSE"), DrawClose},
        {QStringLiteral("BBCABORT"), DrawAbort},
        {QStringLiteral("BBCRETRY"), DrawRetry},
        {QStringLiteral("BBCIGNORE"), DrawIgnore},
        {QStringLiteral("BBCALL"), DrawAll},
        {QStringLiteral("ARROWRIGHT"), [](QPainter& p) { DrawArrow(p, 0); }},
        {QStringLiteral("ARROWDOWN"), [](QPainter& p) { DrawArrow(p, 90); }},
        {QStringLiteral("ARROWLEFT"), [](QPainter& p) { DrawArrow(p, 180); }},
        {QStringLiteral("ARROWUP"), [](QPainter& p) { DrawArrow(p, 270); }},
    };
}

QImage RenderGlyphStrip(const TGlyphArt& art, int scale) {
    const int cell = GlyphCell * scale;
    QImage normal(cell, cell, QImage::Format_ARGB32_Premultiplied);
    normal.fill(Qt::transparent);
    {
        // The painter lives in its own block so it has finished with the image before its pixels
        // are read below.
        QPainter painter(&normal);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        art.Draw(painter);
    }
    // The disabled cell uses only white and the button shadow's grey, so that the button
    // can give them its own highlight and shadow colours.
    QImage strip(2 * cell, cell, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const QRgb pixel = normal.pixel(x, y); // straight, not premultiplied
            strip.setPixel(x, y, pixel);
            const qreal grey = Ink(pixel);
            // The white copy is the ink of the pixel scale pixels up and left, so it appears
            // shifted right and down by one unit of the 18-unit box; pixels in the first rows and
            // columns have none.
            const qreal white =
                (x >= scale && y >= scale) ? Ink(normal.pixel(x - scale, y - scale)) : 0;
            // Grey laid over white: with grey 0.3 and white 0.8 the alpha is 0.3 + 0.8 × 0.7 =
            // 0.86.
            const qreal alpha = grey + white * (1 - grey);
            if (alpha <= 0) {
                continue;
            }
            // Where grey covers at least half, or there is no white under it, the pixel is grey
            // 128; otherwise it is white 255, as in the 0.3 over 0.8 case.
            const int level = grey >= 0.5 || white == 0 ? 128 : 255;
            strip.setPixel(cell + x, y, qRgba(level, level, level, qRound(alpha * 255)));
        }
    }
    // The bottom-left pixel names the transparent colour; keep it clear.
    strip.setPixel(0, cell - 1, qRgba(0, 0, 0, 0));
    return strip;
}
