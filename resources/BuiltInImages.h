#pragma once
// The pictures compiled into the program: the built-in piece set, the promotion pictures
// and the button glyphs.
// Linking borvidy_resources is enough to make them available under ":/pieces/",
// ":/pictures/" and ":/glyphs/"; these helpers pick the drawing that suits the screen.

#include <QImage>
#include <QString>

// The built-in piece set "BITMAPPIECE": 240 × 160, 6 × 4 cells of 40 × 40 (columns pawn,
// knight, bishop, rook, queen, king; rows white pieces, their masks, black pieces, their
// masks). For a device pixel ratio of 1.5 or more it is the 480 × 320 drawing of the same
// set with its device pixel ratio set to 2, which measures 240 × 160 logical pixels.
QImage BuiltInPieceSet(qreal devicePixelRatio = 1);

// A button glyph by its name ("BBCOK" ... "BBCALL", "ARROWLEFT", "ARROWRIGHT", "ARROWUP",
// "ARROWDOWN"): a strip of two 18 × 18 cells, the normal picture and its disabled form,
// on a transparent background. The larger drawing for a ratio of 1.5 or more, as above.
// A null image for an unknown name.
QImage BuiltInGlyph(const QString& name, qreal devicePixelRatio = 1);

// A picture by its name: "PROMOTION", the promotion picker's white queen, rook, bishop and
// knight in four 32 × 32 cells side by side on a transparent background. The larger
// drawing for a ratio of 1.5 or more, as above; a null image for an unknown name.
QImage BuiltInPicture(const QString& name, qreal devicePixelRatio = 1);

// The resource path of a picture at scale 1, e.g. ":/glyphs/BBCOK.png".
QString BuiltInPiecePath();
QString BuiltInGlyphPath(const QString& name);
QString BuiltInPicturePath(const QString& name);
