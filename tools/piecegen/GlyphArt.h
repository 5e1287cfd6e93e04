#pragma once
// The pictures of the coloured button's predefined kinds and a few arrows for list
// buttons. Each is drawn in an 18 × 18 box and stored as a strip of two cells: the normal
// picture and its disabled form (white shifted one pixel right and down under grey), on a
// transparent background, so the button's transparent colour is that of the bottom-left
// pixel.

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

struct TGlyphArt {
    QString Name; // file name without extension, e.g. "BBCOK"
    std::function<void(QPainter&)> Draw;
};

inline constexpr int GlyphCell = 18;

std::vector<TGlyphArt> GlyphArts();

// The two-cell strip at scale 1 (36 × 18) or 2 (72 × 36).
QImage RenderGlyphStrip(const TGlyphArt& art, int scale);
