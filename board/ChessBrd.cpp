#include "board/ChessBrd.h"

#include "board/DragImage.h"

#include <QFile>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>

namespace {

constexpr const char* PieceOrder = "PNBRQKpnbrqk";

// A plain set, used only when the program was built without its piece pictures.
QImage FallbackPieceSet() {
    QImage set(240, 160, QImage::Format_RGB32);
    set.fill(Qt::white);
    QPainter p(&set);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    const char* letters = "PNBRQK";
    for (int colour = 0; colour < 2; ++colour) {
        for (int j = 0; j < 6; ++j) {
            const QRect cell(j * 40, colour * 80, 40, 40);
            const QRect mask(j * 40, colour * 80 + 40, 40, 40);
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(colour == 0 ? QColor(250, 250, 240) : QColor(30, 30, 30));
            p.drawEllipse(cell.adjusted(4, 4, -4, -4));
            p.setPen(colour == 0 ? Qt::black : Qt::white);
            p.drawText(cell, Qt::AlignCenter, QString(QLatin1Char(letters[j])));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(mask.adjusted(3, 3, -3, -3));
        }
    }
    return set;
}

QImage BuiltInPieceSet() {
    static const QImage set = [] {
        QImage image(QStringLiteral(":/pieces/BITMAPPIECE.png"));
        return TNewChessBrd::IsValidPieceSet(image) ? image : FallbackPieceSet();
    }();
    return set;
}

// One piece with its mask made transparent (mask black = opaque).
QPixmap CutPiece(const QImage& set, int s, int column, int colourRow) {
    QImage piece =
        set.copy(column * s, 2 * colourRow * s, s, s).convertToFormat(QImage::Format_ARGB32);
    const QImage mask =
        set.copy(column * s, (2 * colourRow + 1) * s, s, s).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < s; ++y) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < s; ++x) {
            // Grey levels of an anti-aliased mask give partly covered pixels.
            const int alpha = 255 - qGray(m[x]);
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    return QPixmap::fromImage(piece.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

TNewChessBrd::TNewChessBrd(QWidget* parent) : QWidget(parent) {
    FCoordFont = QFont(QStringLiteral("Arial"));
    FCoordFont.setPointSize(7);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    resize(8 * FSizeOfSquare + 2 * FSizeOfBorder, 8 * FSizeOfSquare + 2 * FSizeOfBorder);
    BuildPieceImages();
}

TNewChessBrd::~TNewChessBrd() = default;

void TNewChessBrd::ApplyMainWindowStyle() {
    FSizeOfBorder = 16;
    FBorderColor = QColor(128, 128, 128);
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
    SetSizeOfSquare(40);
}

// --- Properties --------------------------------------------------------------------------

void TNewChessBrd::SetSizeOfSquare(int v) {
    FSizeOfSquare = std::max(1, v);
    const int side = 8 * FSizeOfSquare + 2 * FSizeOfBorder;
    resize(side, side);
    RepaintBoard();
}

void TNewChessBrd::SetSizeOfBorder(int v) {
    FSizeOfBorder = std::max(0, v);
    const int side = 8 * FSizeOfSquare + 2 * FSizeOfBorder;
    resize(side, side);
    RepaintBoard();
}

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
    return set.width() > 0 && set.height() > 0 && set.width() * 2 == set.height() * 3;
}

void TNewChessBrd::SetCustomPieceSet(const QImage& set) {
    if (!set.isNull() && !IsValidPieceSet(set))
        return;
    FCustomPieceSet = set;
    BuildPieceImages();
    RepaintBoard();
}

void TNewChessBrd::BuildPieceImages() {
    const QImage set = IsValidPieceSet(FCustomPieceSet) ? FCustomPieceSet : BuiltInPieceSet();
    FPieceSize = set.height() / 4;
    for (int colour = 0; colour < 2; ++colour)
        for (int j = 0; j < 6; ++j)
            FPieceImages[colour * 6 + j] = CutPiece(set, FPieceSize, j, colour);
}

int TNewChessBrd::PieceImageIndex(char letter) const {
    const char* at = letter ? std::strchr(PieceOrder, letter) : nullptr;
    return at ? static_cast<int>(at - PieceOrder) : -1;
}

QPixmap TNewChessBrd::PieceImage(char letter) const {
    const int index = PieceImageIndex(letter);
    return index < 0 ? QPixmap() : FPieceImages[index];
}

// --- Geometry ----------------------------------------------------------------------------

int TNewChessBrd::SquareAtPoint(int x, int y) const {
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
    const int q = std::max(1, (mean - 2 * FSizeOfBorder) / 8);
    FSizeOfSquare = q;
    const int side = 8 * q + 2 * FSizeOfBorder;
    if (width() != side || height() != side)
        resize(side, side);
    FCanvasValid = false;
}

void TNewChessBrd::RepaintBoard() {
    FCanvasValid = false;
    update();
}

void TNewChessBrd::EnsureCanvas() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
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
    for (int s = 1; s <= 64; ++s)
        if (IsLightSquare(s) == light)
            FillSquare(p, s);
}

void TNewChessBrd::FullRepaint() {
    if (OnPaint)
        OnPaint(this);
    if (!FPaintedOnce)
        BuildPieceImages();
    EnsureCanvas();
    const int w = width();
    const int b = FSizeOfBorder;
    QPainter p(&FCanvas);

    const QRect inner(b, b, w - 2 * b, w - 2 * b);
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
    const int z =
        FCoordFont.pointSize() > 0 ? FCoordFont.pointSize() : FCoordFont.pixelSize() * 72 / 96;
    const int m = (b - z) / 2 + 1;
    const int c = (FSizeOfSquare - z) / 2;
    const int h = fm.height() / 4;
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
    const QPoint outer[] = {{0, 0}, {w - 1, 0}, {w - 1, w - 1}, {0, w - 1}, {0, 0}};
    p.drawPolyline(outer, 5);
    const QPoint frame[] = {
        {b - 1, b - 1}, {w - b, b - 1}, {w - b, w - b}, {b - 1, w - b}, {b - 1, b - 1}};
    p.drawPolyline(frame, 5);

    PaintSquares(p, false);
    PaintSquares(p, true);
    p.end();
    FCanvasValid = true;
    DrawGridLines();
    for (int s = 1; s <= 64; ++s)
        if (Cells[s] != ' ' && Cells[s] != '\0')
            DrawPiece(s, Cells[s]);
    update();

    if (!FPaintedOnce) {
        FPaintedOnce = true;
        StartEngine();
    }
}

void TNewChessBrd::paintEvent(QPaintEvent* event) {
    if (!FCanvasValid || FCanvas.size() != size() * devicePixelRatioF())
        FullRepaint();
    QPainter p(this);
    p.drawPixmap(event->rect(), FCanvas,
                 QRectF(QPointF(event->rect().topLeft()) * FCanvas.devicePixelRatio(),
                        QSizeF(event->rect().size()) * FCanvas.devicePixelRatio()));
}

void TNewChessBrd::DrawSquare(int s) {
    if (!FCanvasValid || s < 1 || s > 64)
        return;
    QPainter p(&FCanvas);
    FillSquare(p, s);
    update(QRect(SquareOrigin(s), QSize(FSizeOfSquare, FSizeOfSquare)));
}

void TNewChessBrd::DrawPiece(int s, char letter) {
    const int index = PieceImageIndex(letter);
    if (!FCanvasValid || s < 1 || s > 64 || index < 0)
        return;
    const int d = (FSizeOfSquare - FPieceSize) / 2;
    const QPoint at = SquareOrigin(s) + QPoint(d, d);
    QPainter p(&FCanvas);
    p.drawPixmap(at, FPieceImages[index]);
    update(QRect(at, QSize(FPieceSize, FPieceSize)));
}

void TNewChessBrd::DrawGridLines() {
    if (!FCanvasValid || !FBoardLines)
        return;
    QPainter p(&FCanvas);
    p.setPen(QPen(FLineStyle.color()));
    const int o = FSizeOfBorder;
    for (int i = 1; i <= 7; ++i) {
        const int at = o + i * FSizeOfSquare;
        p.drawLine(at, o, at, height() - o);
        p.drawLine(o, at, width() - o, at);
    }
    update();
}
