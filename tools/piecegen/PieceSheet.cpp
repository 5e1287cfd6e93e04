/*
 * Paints the piece drawings into pixel images and arranges them into the piece sheet and the
 * promotion strip. RenderPiece scales the 100-unit art to the cell and paints white and black
 * pieces in different ways, ending with one dark outline round the silhouette. RenderPieceSheet
 * calls it for each of the twelve pieces and writes each piece cell together with a mask cell
 * derived from alpha; RenderPromotionStrip reuses it for four white pieces.
 */
#include "tools/piecegen/PieceSheet.h"

#include "tools/piecegen/PieceArt.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor OutlineColor(20, 20, 20);
const QColor DetailOnBlack(226, 224, 218);

// Widths in units of the 100-unit box: 3.75 units is 1.5 pixels in a 40-pixel cell.
constexpr qreal OutlineWidth = 3.75;
constexpr qreal BlackDetailWidth = 2.6;
constexpr qreal BlackRimWidth = 5.0; // the dark band inside a black piece's outline (twice)

QPen Pen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QBrush WhiteFill() {
    QLinearGradient gradient(QPointF(20, 10), QPointF(80, 90));
    gradient.setColorAt(0, QColor(255, 255, 252));
    gradient.setColorAt(0.55, QColor(244, 240, 230));
    gradient.setColorAt(1, QColor(214, 206, 190));
    return gradient;
}

QBrush BlackFill() {
    QLinearGradient gradient(QPointF(20, 10), QPointF(80, 90));
    gradient.setColorAt(0, QColor(92, 90, 88));
    gradient.setColorAt(0.5, QColor(48, 47, 46));
    gradient.setColorAt(1, QColor(22, 22, 22));
    return gradient;
}

} // namespace

QImage RenderPiece(int column, bool black, int cell) {
    QImage image(cell, cell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At a cell of 40 pixels the scale is 0.4, so the plinth's bottom at y = 90 lands 36 pixels
    // down.
    painter.scale(cell / 100.0, cell / 100.0);

    const TPieceArt art = PieceArt(column);
    const QPainterPath silhouette = art.Silhouette();
    if (!black) {
        for (const QPainterPath& part : art.Parts) {
            painter.fillPath(part, WhiteFill());
            // Each part is filled and outlined before the next, so a later part's outline is drawn
            // over the earlier ones.
            painter.strokePath(part, Pen(OutlineColor, OutlineWidth));
        }
        painter.strokePath(art.Details, Pen(OutlineColor, OutlineWidth * 0.8));
        painter.fillPath(art.Dots, OutlineColor);
    } else {
        for (const QPainterPath& part : art.Parts) {
            painter.fillPath(part, BlackFill());
            painter.strokePath(part, Pen(DetailOnBlack, BlackDetailWidth));
        }
        painter.save();
        // Clipped to the silhouette, only the inner half of the 5.0-wide stroke shows: a dark band
        // 2.5 units wide, one pixel in a 40-pixel cell.
        painter.setClipPath(silhouette);
        painter.strokePath(silhouette, Pen(OutlineColor, BlackRimWidth));
        // Restoring drops the clip before the details and dots, which would otherwise also be cut
        // to the silhouette.
        painter.restore();
        painter.strokePath(art.Details, Pen(DetailOnBlack, BlackDetailWidth));
        painter.fillPath(art.Dots, DetailOnBlack);
    }
    // Centred on the edge, half of this stroke falls outside the silhouette, covering the black
    // rim's outer edge and the white parts' outlines alike.
    painter.strokePath(silhouette, Pen(OutlineColor, OutlineWidth));
    painter.end();
    return image;
}

QImage RenderPieceSheet(int cell) {
    QImage sheet(6 * cell, 4 * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    for (int colour = 0; colour < 2; ++colour) {
        for (int column = 0; column < 6; ++column) {
            const QImage piece =
                RenderPiece(column, colour == 1, cell).convertToFormat(QImage::Format_ARGB32);
            const int x0 = column * cell;
            // White pieces take rows 0 and 1 and black pieces rows 2 and 3, each piece row
            // followed by its mask row.
            const int pieceRow = 2 * colour * cell;
            const int maskRow = (2 * colour + 1) * cell;
            for (int y = 0; y < cell; ++y) {
                const QRgb* src = reinterpret_cast<const QRgb*>(piece.constScanLine(y));
                QRgb* dst = reinterpret_cast<QRgb*>(sheet.scanLine(pieceRow + y)) + x0;
                QRgb* mask = reinterpret_cast<QRgb*>(sheet.scanLine(maskRow + y)) + x0;
                for (int x = 0; x < cell; ++x) {
                    const int alpha = qAlpha(src[x]);
                    dst[x] = alpha == 0 ? (OutlineColor.rgb() & 0x00ffffffu) : src[x];
                    // With the threshold at 96, a pixel of alpha 95 is white in the mask and one
                    // of alpha 96 is black.
                    mask[x] = alpha >= MaskAlphaThreshold ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                }
            }
        }
    }
    return sheet;
}

QImage RenderPromotionStrip(int cell) {
    QImage strip(4 * cell, cell, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    const int columns[4] = {4, 3, 2, 1}; // queen, rook, bishop, knight
    for (int i = 0; i < 4; ++i) {
        // Each piece is composited onto the transparent strip, keeping its anti-aliased edges.
        painter.drawImage(i * cell, 0, RenderPiece(columns[i], false, cell));
    }
    painter.end();
    return strip;
}
