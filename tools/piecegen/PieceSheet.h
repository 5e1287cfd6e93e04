#pragma once
// Renders the built-in piece set: a sheet of 6 × 4 cells of cell × cell pixels, columns
// pawn, knight, bishop, rook, queen, king; row 0 the white pieces, row 1 their masks, row 2
// the black pieces, row 3 their masks (mask black = opaque, white = transparent).

#include <QImage>

// One piece on a transparent background, anti-aliased.
QImage RenderPiece(int column, bool black, int cell);

// The whole sheet; the piece cells keep their anti-aliased edges in the alpha channel (the
// colour under a transparent pixel is the outline colour, for readers that drop the alpha)
// and the mask cells are pure black and white.
QImage RenderPieceSheet(int cell);

// The promotion picker's pictures: the white queen, rook, bishop and knight side by side in
// cells of cell × cell on a transparent background.
QImage RenderPromotionStrip(int cell);

// Alpha from which a pixel of a piece counts as opaque in its mask.
inline constexpr int MaskAlphaThreshold = 96;
