/*
 * Draws the chess board into an off-screen picture and copies that picture to the screen on each
 * paint. The board's geometry comes from the border width and the square size, which resizing and
 * the size setters keep in step so the widget stays square. RedrawCanvas paints the border,
 * coordinates, frame, squares, grid lines and every piece that is not being dragged. DrawSquare,
 * DrawPiece and DrawGridLines then patch single parts of that picture, and redraw it whole first
 * when it no longer matches the widget's size. The first full repaint also rebuilds the piece
 * images and starts the engine.
 */
#include "board/ChessBrd.h"

#include "board/DragImage.h"
#include "engine/ChessThread.h"
#include "resources/BuiltInImages.h"

#include <QFile>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>

namespace {

// A letter's position here is the slot of its image in FPieceImages: white pieces take 0 to 5 and
// black 6 to 11, matching the six columns of a piece set.
constexpr const char* PieceOrder = "PNBRQKpnbrqk";

// One piece with its mask made transparent (mask black = opaque). s is the cell size in
// logical pixels; a set drawn for a dense screen has cells of s times its pixel ratio.
QPixmap CutPiece(const QImage& set, int s, int column, int colourRow) {
    // A set holds four rows of six cells: row 2*colourRow is the drawing and the row under it is
    // its mask. With s 40 and ratio 2, px is 80 and the black drawings start at y 160.
    const qreal ratio = set.devicePixelRatio();
    const int px = qRound(s * ratio);
    QImage piece =
        set.copy(column * px, 2 * colourRow * px, px, px).convertToFormat(QImage::Format_ARGB32);
    const QImage mask = set.copy(column * px, (2 * colourRow + 1) * px, px, px)
                            .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < px; ++y) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < px; ++x) {
            // Grey levels of an anti-aliased mask give partly covered pixels.
            const int alpha = 255 - qGray(m[x]);
            // Mask black gives alpha 255 and mask white gives alpha 0, so the piece keeps its
            // colour and only its coverage comes from the mask.
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    // Setting the ratio makes an 80-pixel piece drawn at ratio 2 measure 40 logical pixels.
    QPixmap pixmap = QPixmap::fromImage(piece.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

TNewChessBrd::TNewChessBrd(QWidget* parent) : QWidget(parent) {
    FCoordFont = QFont(QStringLiteral("Arial"));
    FCoordFont.setPointSize(7);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // The first size comes from the default square and border sizes, 8*40+2*24 = 368 pixels a
    // side. The engine thread is created last, and the engine setters reach into it without
    // checking, so it must exist before any of them run.
    resize(8 * FSizeOfSquare + 2 * FSizeOfBorder, 8 * FSizeOfSquare + 2 * FSizeOfBorder);
    BuildPieceImages();
    CreateEngineThread();
}

// The worker goes first: it may be waiting for this board.
TNewChessBrd::~TNewChessBrd() {
    DestroyEngineThread();
}

void TNewChessBrd::ApplyMainWindowStyle() {
    // The border is set directly so that the SetSizeOfSquare call at the end resizes once with the
    // new border: 8*40+2*16 = 352 pixels a side.
    FSizeOfBorder = 16;
    FBorderColor = QColor(128, 128, 128);
    // A 31 by 30 grey tile with black on alternate pixels, shifted by one pixel on each row, so
    // the border shows a checker of dots.
    QPixmap pattern(31, 30);
    pattern.fill(QColor(128, 128, 128));
    {
        QPainter p(&pattern);
        p.setPen(Qt::black);
        for (int y = 0; y < 30; ++y)
            for (int x = (y % 2); x < 31; x += 2)
                p.drawPoint(x, y);
    }
    FBorderBitmap = pattern;
    FSquareColorDark = QColor(160, 160, 128);
    FSquareColorLight = QColor(255, 255, 128);
    FDisplayCoords = West | South;
    FCoordFont = QFont(QStringLiteral("Arial"));
    FCoordFont.setPixelSize(11);
    FCoordFont.setBold(true);
    FCoordFontColor = Qt::white;
    AnimateMoves = true;
    AnimationDelay = 10;
    // These reach the engine thread that the constructor created.
    SetSearchDepth(5);
    SetMaxPositions(30000000);
    DrawLevel = -100;
    ResignLevel = -500;
    SetSizeOfSquare(40);
}

// --- Properties --------------------------------------------------------------------------

void TNewChessBrd::SetSizeOfSquare(int v) {
    // The square size is at least 1, so the divisions in SquareAtPoint and resizeEvent stay
    // defined.
    FSizeOfSquare = std::max(1, v);
    const int side = 8 * FSizeOfSquare + 2 * FSizeOfBorder;
    resize(side, side);
    RepaintBoard();
}

void TNewChessBrd::SetSizeOfBorder(int v) {
    // A negative border counts as none.
    FSizeOfBorder = std::max(0, v);
    const int side = 8 * FSizeOfSquare + 2 * FSizeOfBorder;
    resize(side, side);
    RepaintBoard();
}

// Each generated setter stores the value and redraws the whole board through RepaintBoard.
#define BORVIDY_SETTER(Name, Type)                                                                 \
    void TNewChessBrd::Set##Name(Type v) {                                                         \
        F##Name = v;                                                                               \
        RepaintBoard();                                                                            \
    }
BORVIDY_SETTER(BorderColor, const QColor&)
BORVIDY_SETTER(BorderBitmap, const QPixmap&)
BORVIDY_SETTER(SquareColorDark, const QColor&)
BORVIDY_SETTER(SquareColorLight, const QColor&)
BORVIDY_SETTER(SquareDark, const QPixmap&)
BORVIDY_SETTER(SquareLight, const QPixmap&)
BORVIDY_SETTER(BoardLines, bool)
BORVIDY_SETTER(LineStyle, const QPen&)
BORVIDY_SETTER(DisplayCoords, CoordSet)
BORVIDY_SETTER(WhiteOnTop, bool)
#undef BORVIDY_SETTER

void TNewChessBrd::SetCoordFont(const QFont& f, const QColor& colour) {
    FCoordFont = f;
    FCoordFontColor = colour;
    RepaintBoard();
}

bool TNewChessBrd::IsValidPieceSet(const QImage& set) {
    // A set is six cells wide and four high, so width*2 must equal height*3. A 240 by 160 image
    // passes with 40-pixel cells, and a null image fails.
    return set.width() > 0 && set.height() > 0 && set.width() * 2 == set.height() * 3;
}

void TNewChessBrd::SetCustomPieceSet(const QImage& set) {
    // A null image is stored and makes BuildPieceImages fall back to the built-in set. A non-null
    // image of the wrong shape leaves the current set untouched.
    if (!set.isNull() && !IsValidPieceSet(set))
        return;
    FCustomPieceSet = set;
    BuildPieceImages();
    RepaintBoard();
}

void TNewChessBrd::BuildPieceImages() {
    const QImage set =
        IsValidPieceSet(FCustomPieceSet) ? FCustomPieceSet : BuiltInPieceSet(devicePixelRatioF());
    // A sharper drawing for a dense screen measures the same in logical pixels.
    FPieceSize = qRound(set.height() / set.devicePixelRatio()) / 4;
    // With a 480 by 320 set at ratio 2, FPieceSize is 320/2/4 = 40, and each of the 12 images is
    // cut from 80 physical pixels.
    for (int colour = 0; colour < 2; ++colour)
        for (int j = 0; j < 6; ++j)
            FPieceImages[colour * 6 + j] = CutPiece(set, FPieceSize, j, colour);
}

int TNewChessBrd::PieceImageIndex(char letter) const {
    // A zero letter is kept away from strchr, which would match the string's terminator and give
    // index 12, past the last image. Any letter not in PieceOrder gives -1.
    const char* at = letter ? std::strchr(PieceOrder, letter) : nullptr;
    return at ? static_cast<int>(at - PieceOrder) : -1;
}

QPixmap TNewChessBrd::PieceImage(char letter) const {
    const int index = PieceImageIndex(letter);
    return index < 0 ? QPixmap() : FPieceImages[index];
}

// --- Geometry ----------------------------------------------------------------------------

int TNewChessBrd::SquareAtPoint(int x, int y) const {
    // Squares count from 1 to 64 in screen order from the top-left, eight per row, and both axes
    // flip when white is on top. With border 16 and square 40, point (101,141) gives column 2, row
    // 3 and square 27.
    const int xr = x - FSizeOfBorder;
    const int yr = y - FSizeOfBorder;
    const int span = 8 * FSizeOfSquare;
    if (xr < 0 || yr < 0 || xr >= span || yr >= span || FSizeOfSquare <= 0)
        return None;
    int column = std::min(xr / FSizeOfSquare, 7);
    int row = std::min(yr / FSizeOfSquare, 7);
    if (FWhiteOnTop) {
        column = 7 - column;
        row = 7 - row;
    }
    return row * 8 + column + 1;
}

// Mirrors SquareAtPoint's layout through FileOf and RankOf and gives the square's top-left pixel
// inside the border.
QPoint TNewChessBrd::SquareOrigin(int s) const {
    int column = FileOf(s) - 1;
    int row = 8 - RankOf(s);
    if (FWhiteOnTop) {
        column = 8 - FileOf(s);
        row = RankOf(s) - 1;
    }
    return {FSizeOfBorder + column * FSizeOfSquare, FSizeOfBorder + row * FSizeOfSquare};
}

// --- Drawing -----------------------------------------------------------------------------

void TNewChessBrd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The board stays square and follows the mean of its last width and height.
    const int mean = (width() + height()) / 2;
    // With border 16, a 400 by 360 widget gives mean 380, square (380-32)/8 = 43 and side 376. The
    // resize to 376 by 376 comes back here with mean 376, the same square and no further resize.
    const int q = std::max(1, (mean - 2 * FSizeOfBorder) / 8);
    FSizeOfSquare = q;
    const int side = 8 * q + 2 * FSizeOfBorder;
    if (width() != side || height() != side)
        resize(side, side);
    // This only marks the picture stale; the next paint or patch redraws it at the new size.
    FCanvasValid = false;
}

// The picture is brought up to date at once, not at the next paint: the move code draws
// single squares into it straight after a new position, and a square drawn into a stale
// picture would leave the rest of the old position on screen. Before the first paint the
// first paint draws everything anyway.
void TNewChessBrd::RepaintBoard() {
    if (FPaintedOnce) {
        FullRepaint();
        return;
    }
    FCanvasValid = false;
    update();
}

bool TNewChessBrd::CanvasCurrent() const {
    // The sizes are compared in physical pixels, so a change in the screen's pixel ratio also
    // makes the picture stale.
    return FCanvasValid && FCanvas.size() == size() * devicePixelRatioF();
}

void TNewChessBrd::EnsureCanvas() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // A new pixmap is made only when the size changes; RedrawCanvas then paints over it in full.
    if (FCanvas.size() != pixels) {
        FCanvas = QPixmap(pixels);
        FCanvas.setDevicePixelRatio(ratio);
    }
}

void TNewChessBrd::FillSquare(QPainter& p, int s) {
    const QRect r(SquareOrigin(s), QSize(FSizeOfSquare, FSizeOfSquare));
    const bool light = IsLightSquare(s);
    const QPixmap& tile = light ? FSquareLight : FSquareDark;
    if (!tile.isNull())
        p.fillRect(r, QBrush(tile)); // tiled from the control's top-left corner
    else
        p.fillRect(r, light ? FSquareColorLight : FSquareColorDark);
}

void TNewChessBrd::PaintSquares(QPainter& p, bool light) {
    // One colour class at a time: every dark square first, then every light one.
    for (int s = 1; s <= 64; ++s)
        if (IsLightSquare(s) == light)
            FillSquare(p, s);
}

void TNewChessBrd::FullRepaint() {
    // The OnPaint handler, if set, runs before each full redraw.
    if (OnPaint)
        OnPaint(this);
    // On the first paint the images are rebuilt so the built-in set matches the pixel ratio the
    // shown widget has.
    if (!FPaintedOnce)
        BuildPieceImages();
    RedrawCanvas();
    if (!FPaintedOnce) {
        // The flag is set before StartEngine, so a repaint started from inside StartEngine reaches
        // FullRepaint without starting the engine a second time.
        FPaintedOnce = true;
        StartEngine();
    }
}

void TNewChessBrd::RedrawCanvas() {
    EnsureCanvas();
    // The board is square, so the width serves for both sides.
    const int w = width();
    const int b = FSizeOfBorder;
    QPainter p(&FCanvas);

    const QRect inner(b, b, w - 2 * b, w - 2 * b);
    // The fill is clipped to the ring between the outer edge and the square area, so it leaves the
    // squares alone.
    QRegion border(QRect(0, 0, w, w));
    border -= inner;
    p.setClipRegion(border);
    if (!FBorderBitmap.isNull())
        p.fillRect(rect(), QBrush(FBorderBitmap));
    else
        p.fillRect(rect(), FBorderColor);
    p.setClipping(false);

    p.setFont(FCoordFont);
    p.setPen(FCoordFontColor);
    const QFontMetrics fm(FCoordFont);
    // z approximates the font size in points, turning a pixel size into points at 72 points per 96
    // pixels. Pixel size 11 gives z 8; with border 16 and square 40, the margin m is then 5 and
    // the centring offset c is 16.
    const int z =
        FCoordFont.pointSize() > 0 ? FCoordFont.pointSize() : FCoordFont.pixelSize() * 72 / 96;
    const int m = (b - z) / 2 + 1;
    const int c = (FSizeOfSquare - z) / 2;
    // h lifts the file letters by a quarter of the line height.
    const int h = fm.height() / 4;
    // With white on top the files run H to A, and the ranks run 1 to 8 from the top.
    const char* letters = FWhiteOnTop ? "HGFEDCBA" : "ABCDEFGH";
    const auto text = [&](int x, int y, const QString& t) {
        p.drawText(QRect(x, y, 4 * b + FSizeOfSquare, fm.height() + 4),
                   Qt::AlignLeft | Qt::AlignTop, t);
    };
    for (int i = 0; i < 8; ++i) {
        const QString number = QString::number(FWhiteOnTop ? i + 1 : 8 - i);
        const QString letter(QLatin1Char(letters[i]));
        const int along = i * FSizeOfSquare + b + c;
        if (FDisplayCoords & West)
            text(m, along, number);
        if (FDisplayCoords & East)
            text(w - b + m, along, number);
        if (FDisplayCoords & North)
            text(along, m - h, letter);
        if (FDisplayCoords & South)
            text(along, w - b + m - h, letter);
    }

    p.setPen(FLineStyle);
    p.setBrush(Qt::NoBrush);
    // The outer edge and a frame one pixel outside the squares are drawn with FLineStyle.
    const QPoint outer[] = {{0, 0}, {w - 1, 0}, {w - 1, w - 1}, {0, w - 1}, {0, 0}};
    p.drawPolyline(outer, 5);
    const QPoint frame[] = {
        {b - 1, b - 1}, {w - b, b - 1}, {w - b, w - b}, {b - 1, w - b}, {b - 1, b - 1}};
    p.drawPolyline(frame, 5);

    PaintSquares(p, false);
    PaintSquares(p, true);
    p.end();
    // The picture is marked valid before the grid lines and pieces are drawn. DrawGridLines and
    // DrawPiece redraw the whole picture when it is not current, and would otherwise call back
    // into this method.
    FCanvasValid = true;
    DrawGridLines();
    // Cells is read at 1 to 64; blank or zero cells and the lifted square get no piece.
    for (int s = 1; s <= 64; ++s)
        if (Cells[s] != ' ' && Cells[s] != '\0' && s != FLiftedSquare)
            DrawPiece(s, Cells[s]);
    update();
}

void TNewChessBrd::paintEvent(QPaintEvent* event) {
    // A paint also catches the first showing and any resize since the last redraw.
    if (!FPaintedOnce || !CanvasCurrent())
        FullRepaint();
    QPainter p(this);
    // Only the exposed rectangle is copied, with its source scaled into the picture's physical
    // pixels.
    p.drawPixmap(event->rect(), FCanvas,
                 QRectF(QPointF(event->rect().topLeft()) * FCanvas.devicePixelRatio(),
                        QSizeF(event->rect().size()) * FCanvas.devicePixelRatio()));
}

// A single square or piece goes into an up-to-date picture only: one that a resize left
// behind is redrawn whole first, from the position as it stands.
void TNewChessBrd::DrawSquare(int s) {
    if (s < 1 || s > 64)
        return;
    if (!CanvasCurrent())
        RedrawCanvas();
    QPainter p(&FCanvas);
    // Filling erases any piece on the square, so callers draw the piece again afterwards if one
    // belongs there.
    FillSquare(p, s);
    update(QRect(SquareOrigin(s), QSize(FSizeOfSquare, FSizeOfSquare)));
}

void TNewChessBrd::DrawPiece(int s, char letter) {
    const int index = PieceImageIndex(letter);
    if (s < 1 || s > 64 || index < 0)
        return;
    if (!CanvasCurrent())
        RedrawCanvas();
    // Centres the piece: a 40-pixel square with 36-pixel pieces gives an offset of 2.
    const int d = (FSizeOfSquare - FPieceSize) / 2;
    const QPoint at = SquareOrigin(s) + QPoint(d, d);
    QPainter p(&FCanvas);
    p.drawPixmap(at, FPieceImages[index]);
    update(QRect(at, QSize(FPieceSize, FPieceSize)));
}

void TNewChessBrd::DrawGridLines() {
    if (!FBoardLines)
        return;
    if (!CanvasCurrent()) {
        RedrawCanvas(); // draws the lines as well
        return;
    }
    QPainter p(&FCanvas);
    // Only the colour of FLineStyle is used, on a plain solid pen.
    p.setPen(QPen(FLineStyle.color()));
    const int o = FSizeOfBorder;
    // Covers the seven inner boundaries, each drawn both down and across between the inner edges
    // of the border.
    for (int i = 1; i <= 7; ++i) {
        const int at = o + i * FSizeOfSquare;
        p.drawLine(at, o, at, height() - o);
        p.drawLine(o, at, width() - o, at);
    }
    update();
}
