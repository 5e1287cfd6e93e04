/*
 * Builds the vector outlines of the six chess pieces in a 100-unit box. Each piece function fills
 * Parts in painting order and, for some pieces, Details strokes and Dots; the small path helpers
 * build rounded boxes, circles and closed polygons. Every body ends at y = 81, where the plinth
 * from Base begins. Silhouette merges the parts into one outer shape, and PieceArt maps a column
 * number to its piece.
 */
#include "tools/piecegen/PieceArt.h"

namespace {

// Takes the two opposite corners rather than a size, and rounds both axes by the same radius.
QPainterPath RoundBox(qreal left, qreal top, qreal right, qreal bottom, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(left, top), QPointF(right, bottom)), radius, radius);
    return path;
}

QPainterPath Circle(qreal x, qreal y, qreal radius) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), radius, radius);
    return path;
}

// Each point after the first is joined by a line, and closeSubpath joins the last back to the
// first.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first) {
            path.moveTo(p);
            first = false;
        } else {
            path.lineTo(p);
        }
    }
    path.closeSubpath();
    return path;
}

// The plinth every piece stands on.
QPainterPath Base(qreal left, qreal right) {
    // Spans y 81 to 90 with corners of radius 3; each piece passes its own left and right edges.
    return RoundBox(left, 81, right, 90, 3);
}

// The head circle spans y 24 to 48; the collar from 49 to 56 is added after the body, whose top
// lies at 54, so the collar's outline crosses the neck.
TPieceArt Pawn() {
    TPieceArt art;
    art.Parts.push_back(Circle(50, 36, 12));
    QPainterPath body;
    body.moveTo(35, 81);
    body.cubicTo(35, 70, 41, 62, 44, 54);
    body.lineTo(56, 54);
    body.cubicTo(59, 62, 65, 70, 65, 81);
    body.closeSubpath();
    art.Parts.push_back(body);
    art.Parts.push_back(RoundBox(37, 49, 63, 56, 3));
    art.Parts.push_back(Base(25, 75));
    return art;
}

// One path faces left from chest to mane; the dots are the eye at (31, 35) and the nostril at (16,
// 57), and the details are open strokes for the mane, cheek and mouth.
TPieceArt Knight() {
    TPieceArt art;
    QPainterPath head;
    head.moveTo(30, 81);
    head.cubicTo(27, 74, 33, 67, 44, 62); // chest up to the throat
    head.cubicTo(38, 63, 32, 66, 27, 67); // under the jaw to the chin
    head.cubicTo(22, 69, 16, 68, 13, 64); // lips
    head.cubicTo(10, 61, 10, 57, 12, 53); // muzzle
    head.cubicTo(16, 45, 23, 36, 29, 28); // nose bridge
    head.cubicTo(31, 24, 33, 20, 34, 16); // forehead
    head.lineTo(38, 6);                   // ear
    head.lineTo(45, 16);
    head.cubicTo(57, 14, 69, 21, 74, 33); // crest of the mane
    head.cubicTo(78, 44, 74, 56, 75, 66); // back of the neck
    head.cubicTo(76, 72, 78, 77, 78, 81);
    head.closeSubpath();
    art.Parts.push_back(head);
    // The plinth reaches x = 81, further right than the other pieces' plinths, under the back of
    // the neck at x = 78.
    art.Parts.push_back(Base(23, 81));
    art.Dots.addEllipse(QPointF(31, 35), 2.9, 2.3);
    art.Dots.addEllipse(QPointF(16, 57), 1.8, 1.8);
    art.Details.moveTo(47, 20); // the mane
    art.Details.cubicTo(58, 20, 66, 26, 69, 36);
    art.Details.cubicTo(71, 44, 69, 52, 69, 58);
    art.Details.moveTo(44, 62); // the cheek
    art.Details.cubicTo(43, 56, 40, 52, 35, 50);
    art.Details.moveTo(12, 62); // the mouth
    art.Details.lineTo(19, 62);
    return art;
}

TPieceArt Bishop() {
    TPieceArt art;
    // The ball spans y 8 to 18 and so covers the mitre's tip at 17.
    art.Parts.push_back(Circle(50, 13, 5));
    QPainterPath mitre;
    mitre.moveTo(50, 17);
    mitre.cubicTo(38, 25, 31, 37, 34, 49);
    mitre.cubicTo(35, 53, 38, 56, 40, 57);
    mitre.lineTo(60, 57);
    mitre.cubicTo(62, 56, 65, 53, 66, 49);
    mitre.cubicTo(69, 37, 62, 25, 50, 17);
    mitre.closeSubpath();
    art.Parts.push_back(mitre);
    QPainterPath skirt;
    skirt.moveTo(42, 63);
    skirt.cubicTo(42, 70, 36, 76, 31, 81);
    skirt.lineTo(69, 81);
    skirt.cubicTo(64, 76, 58, 70, 58, 63);
    skirt.closeSubpath();
    art.Parts.push_back(skirt);
    // The collar from y 57 to 63 is added after the mitre and skirt and covers the gap between the
    // mitre's bottom at 57 and the skirt's top at 63.
    art.Parts.push_back(RoundBox(38, 57, 62, 63, 3));
    art.Parts.push_back(Base(24, 76));
    art.Details.moveTo(50, 30);
    art.Details.lineTo(50, 46);
    art.Details.moveTo(43, 38);
    art.Details.lineTo(57, 38);
    return art;
}

TPieceArt Rook() {
    TPieceArt art;
    // The body goes first so the battlements, the band between them and the foot are all outlined
    // over it.
    art.Parts.push_back(Polygon({{33, 38}, {67, 38}, {69, 74}, {31, 74}}));
    // Three merlons each 10 wide, at x 26, 45 and 64, with notches 9 wide cut down to y = 22.
    art.Parts.push_back(Polygon({{26, 16},
                                 {36, 16},
                                 {36, 22},
                                 {45, 22},
                                 {45, 16},
                                 {55, 16},
                                 {55, 22},
                                 {64, 22},
                                 {64, 16},
                                 {74, 16},
                                 {74, 31},
                                 {26, 31}}));
    art.Parts.push_back(Polygon({{26, 31}, {74, 31}, {69, 38}, {31, 38}}));
    art.Parts.push_back(Polygon({{28, 74}, {72, 74}, {75, 81}, {25, 81}}));
    art.Parts.push_back(Base(22, 78));
    return art;
}

TPieceArt Queen() {
    TPieceArt art;
    for (QPointF ball :
         {QPointF(17, 30), QPointF(32, 21), QPointF(50, 17), QPointF(68, 21), QPointF(83, 30)}) {
        // The balls come before the crown so the spikes, whose tips lie just below the ball
        // centres, are painted over their lower halves.
        art.Parts.push_back(Circle(ball.x(), ball.y(), 4.5));
    }
    art.Parts.push_back(Polygon({{27, 72},
                                 {17, 32},
                                 {34, 54},
                                 {32, 23},
                                 {44, 52},
                                 {50, 19},
                                 {56, 52},
                                 {68, 23},
                                 {66, 54},
                                 {83, 32},
                                 {73, 72}}));
    QPainterPath band;
    band.moveTo(26, 70);
    band.cubicTo(40, 66, 60, 66, 74, 70);
    band.lineTo(75, 81);
    band.lineTo(25, 81);
    band.closeSubpath();
    art.Parts.push_back(band);
    art.Parts.push_back(Base(21, 79));
    return art;
}

TPieceArt King() {
    TPieceArt art;
    art.Parts.push_back(Polygon({{47, 6},
                                 {53, 6},
                                 {53, 11},
                                 {58, 11},
                                 {58, 17},
                                 {53, 17},
                                 {53, 32},
                                 {47, 32},
                                 {47, 17},
                                 {42, 17},
                                 {42, 11},
                                 {47, 11}}));
    // The cap ends in a point at y = 58 and the lobes dip to 56 in the middle, so the lobes, added
    // later, are outlined over the cap's lower end.
    QPainterPath cap;
    cap.moveTo(50, 58);
    cap.cubicTo(44, 50, 41, 40, 44, 33);
    cap.cubicTo(46, 28, 54, 28, 56, 33);
    cap.cubicTo(59, 40, 56, 50, 50, 58);
    cap.closeSubpath();
    art.Parts.push_back(cap);
    QPainterPath lobes;
    lobes.moveTo(28, 76);
    lobes.cubicTo(16, 66, 14, 52, 22, 45);
    lobes.cubicTo(31, 38, 44, 44, 50, 56);
    lobes.cubicTo(56, 44, 69, 38, 78, 45);
    lobes.cubicTo(86, 52, 84, 66, 72, 76);
    lobes.closeSubpath();
    art.Parts.push_back(lobes);
    QPainterPath band;
    band.moveTo(27, 72);
    band.cubicTo(40, 68, 60, 68, 73, 72);
    band.lineTo(74, 81);
    band.lineTo(26, 81);
    band.closeSubpath();
    art.Parts.push_back(band);
    art.Parts.push_back(Base(21, 79));
    return art;
}

} // namespace

// Parts are merged one at a time and then simplified to remove the seams left by overlapping
// subpaths; no parts give an empty path.
QPainterPath TPieceArt::Silhouette() const {
    QPainterPath all;
    for (const QPainterPath& part : Parts) {
        all = all.united(part);
    }
    return all.simplified();
}

// Every column other than 0 to 4, negative ones included, gives the king.
TPieceArt PieceArt(int column) {
    switch (column) {
    case 0:
        return Pawn();
    case 1:
        return Knight();
    case 2:
        return Bishop();
    case 3:
        return Rook();
    case 4:
        return Queen();
    default:
        return King();
    }
}
