/*
 * Paints the splash in layers on one painter that is scaled by the requested factor: a graded sky
 * with a glow and seeded stars, a board mapped into perspective, pieces placed on that board with
 * shadows, and a darkening vignette on top. All geometry is in the 342 × 269 unit space, so scale
 * only changes the pixel size of the image. The transform from BoardPlane is shared by the board
 * and the pieces, which keeps each piece on its square. The about pictures reuse the square
 * colours and the piece renderer on a single rounded tile.
 */
#include "tools/artgen/SplashArt.h"

#include "tools/piecegen/PieceSheet.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

namespace {

constexpr int SplashWidth = 342;
constexpr int SplashHeight = 269;

// The main window's board colours, so that the splash looks like the program.
const QColor LightSquare(255, 255, 128);
const QColor DarkSquare(160, 160, 128);
const QColor Wood(92, 60, 34);
const QColor DarkWood(52, 32, 18);

// Columns of the piece set.
enum { Pawn = 0, Knight = 1, Bishop = 2, Rook = 3, Queen = 4, King = 5 };

// Column indexes the piece-set enum above, and Black chooses the colour of that piece.
struct TStanding {
    int Column;
    bool Black;
    int File; // 0 = a
    int Rank; // 0 = 8th rank (far side) .. 7 = 1st rank (near side)
};

// Blends each channel linearly, so t = 0 gives a and t = 1 gives b. The result is always opaque
// because no alpha is passed.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

void DrawSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0.0, QColor(24, 30, 26));
    sky.setColorAt(0.55, QColor(70, 76, 56));
    sky.setColorAt(1.0, QColor(176, 164, 108));
    p.fillRect(QRectF(0, 0, SplashWidth, SplashHeight), sky);
    QRadialGradient glow(QPointF(236, 122), 150);
    glow.setColorAt(0.0, QColor(255, 236, 160, 150));
    glow.setColorAt(1.0, QColor(255, 236, 160, 0));
    p.fillRect(QRectF(0, 0, SplashWidth, SplashHeight), glow);
    // A few faint stars, placed by a fixed rule so the picture never changes.
    p.setPen(Qt::NoPen);
    // A linear congruential step drives each star, and the same seed gives the same sky on every
    // run.
    uint32_t seed = 7;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % SplashWidth;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % 70;
        // Stars higher up are brighter: at y = 0 alpha ranges from 60 to 179, and at y = 69 it
        // stays at 60 or 61.
        const int alpha = 60 + int((seed >> 4) % 120) * (70 - int(y)) / 70;
        p.setBrush(QColor(255, 255, 220, alpha));
        p.drawEllipse(QPointF(x + 0.5, y + 0.5), 0.7, 0.7);
    }
}

// Maps the 9 × 9 frame square onto a trapezoid whose far edge (104..300 at y 126) is narrower than
// its near edge (4..338 at y 232). This is what gives the board its perspective.
QTransform BoardPlane() {
    // Board coordinates: squares 0..8 each way, the frame half a square around them.
    QPolygonF plane;
    plane << QPointF(-0.5, -0.5) << QPointF(8.5, -0.5) << QPointF(8.5, 8.5) << QPointF(-0.5, 8.5);
    QPolygonF seen;
    seen << QPointF(104, 126) << QPointF(300, 126) << QPointF(338, 232) << QPointF(4, 232);
    QTransform transform;
    QTransform::quadToQuad(plane, seen, transform);
    return transform;
}

// The front edge and table are drawn in screen units under the mapped near edge. The frame and
// squares are then drawn in board units through the plane.
void DrawBoard(QPainter& p, const QTransform& plane) {
    // The front edge of the board and the table's shadow below it.
    const QPointF nearLeft = plane.map(QPointF(-0.5, 8.5));
    const QPointF nearRight = plane.map(QPointF(8.5, 8.5));
    QLinearGradient front(0, nearLeft.y(), 0, nearLeft.y() + 9);
    front.setColorAt(0, Wood);
    front.setColorAt(1, DarkWood);
    p.fillRect(QRectF(nearLeft.x(), nearLeft.y(), nearRight.x() - nearLeft.x(), 9), front);
    QLinearGradient table(0, nearLeft.y() + 9, 0, SplashHeight);
    table.setColorAt(0, QColor(20, 16, 12));
    table.setColorAt(1, QColor(44, 40, 30));
    p.fillRect(QRectF(0, nearLeft.y() + 9, SplashWidth, SplashHeight), table);

    // The save/restore pair keeps the plane transform from leaking into DrawPieces. That function
    // maps its points through plane itself, so a leaked transform would apply the mapping twice.
    p.save();
    p.setTransform(plane, true);
    p.setPen(Qt::NoPen);
    QLinearGradient frame(0, -0.5, 0, 8.5);
    frame.setColorAt(0, Mix(Wood, QColor(150, 140, 100), 0.35));
    frame.setColorAt(1, Wood);
    p.fillRect(QRectF(-0.5, -0.5, 9, 9), frame);
    for (int rank = 0; rank < 8; ++rank) {
        // The far ranks fade a little into the evening light.
        const double haze = 0.28 * (7 - rank) / 7.0;
        for (int file = 0; file < 8; ++file) {
            const QColor square = (rank + file) % 2 == 0 ? LightSquare : DarkSquare;
            p.fillRect(QRectF(file, rank, 1, 1), Mix(square, QColor(190, 178, 120), haze));
        }
    }
    // The pen width is in board units, so the outline thins toward the far edge along with the
    // squares.
    p.setPen(QPen(DarkWood, 0.04));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, 8, 8));
    p.restore();
}

void DrawPieces(QPainter& p, const QTransform& plane, int scale) {
    const TStanding pieces[] = {
        {Rook, true, 0, 0},  {King, true, 6, 0},    {Pawn, true, 5, 1},  {Queen, true, 3, 2},
        {Pawn, true, 4, 3},  {Knight, false, 5, 5}, {Pawn, false, 3, 4}, {Bishop, false, 2, 6},
        {King, false, 4, 7}, {Rook, false, 7, 7},
    };
    // Far pieces first, so that nearer ones stand in front of them.
    for (const TStanding& s : pieces) {
        // The foot sits at the file's centre, 0.62 of the way down the square. The width is the
        // mapped width of the square at that depth, so nearer pieces come out larger.
        const QPointF foot = plane.map(QPointF(s.File + 0.5, s.Rank + 0.62));
        const double width = QLineF(plane.map(QPointF(s.File, s.Rank + 0.62)),
                                    plane.map(QPointF(s.File + 1, s.Rank + 0.62)))
                                 .length();
        const double size = width * 1.32;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QPointF(foot.x() + width * 0.08, foot.y() - width * 0.02), width * 0.36,
                      width * 0.12);
        // The piece is rendered at its final device size, because the painter's scale would
        // otherwise stretch a smaller bitmap.
        const int pixels = int(std::lround(size * scale));
        const QImage piece = RenderPiece(s.Column, s.Black, pixels);
        // The drawings stand on y = 90 of their 100-unit box.
        const QRectF target(foot.x() - size / 2, foot.y() - size * 0.9, size, size);
        p.drawImage(target, piece);
    }
}

void Vignette(QPainter& p) {
    // The shade is clear out to 60 % of the 230 radius. A corner lies about 218 units from the
    // centre, which is about 87 % of the way through the ramp, so it gets alpha near 95 rather
    // than the full 110.
    QRadialGradient shade(QPointF(SplashWidth / 2.0, SplashHeight / 2.0), 230);
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.fillRect(QRectF(0, 0, SplashWidth, SplashHeight), shade);
}

} // namespace

QImage RenderSplash(int scale) {
    // An opaque format is enough here because the sky fills every pixel before anything else is
    // drawn.
    QImage image(SplashWidth * scale, SplashHeight * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // After this call, every coordinate below is in splash units rather than pixels.
    p.scale(scale, scale);
    DrawSky(p);
    const QTransform plane = BoardPlane();
    DrawBoard(p, plane);
    DrawPieces(p, plane, scale);
    Vignette(p);
    p.end();
    return image;
}

// A which of 1 gives the black picture, and any other value gives the white one.
QImage RenderAboutPicture(int which, int scale) {
    const int side = 64;
    // The background starts transparent so that the tile's rounded corners show through.
    QImage image(side * scale, side * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    const bool black = which == 1;
    // The tile is inset by one unit so that the 1.5-unit border pen stays inside the image.
    const QRectF tile(1, 1, side - 2, side - 2);
    QLinearGradient face(0, 0, side, side);
    const QColor colour = black ? DarkSquare : LightSquare;
    face.setColorAt(0, colour.lighter(112));
    face.setColorAt(1, colour.darker(112));
    p.setPen(QPen(DarkWood, 1.5));
    p.setBrush(face);
    p.drawRoundedRect(tile, 5, 5);
    QImage knight = RenderPiece(Knight, black, 56 * scale);
    if (black) {
        // Mirrored horizontally so that the black knight faces the other way.
        knight = knight.mirrored(true, false);
    }
    p.drawImage(QRectF(4, 6, 56, 56), knight);
    p.end();
    return image;
}
