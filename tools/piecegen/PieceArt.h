#pragma once
// The drawing of one chess piece in a 100 × 100 box (y grows downwards, the pieces stand
// on y = 90): the parts are painted back to front, each filled and outlined, so that the
// outline of a later part shows where it meets the earlier ones; the details are strokes
// and the dots small filled shapes painted over the parts.

#include <QPainterPath>
#include <vector>

struct TPieceArt {
    std::vector<QPainterPath> Parts;
    QPainterPath Details;
    QPainterPath Dots;

    // The whole outer shape: the union of the parts.
    QPainterPath Silhouette() const;
};

// Column of the piece set: 0 pawn, 1 knight, 2 bishop, 3 rook, 4 queen, 5 king.
TPieceArt PieceArt(int column);
