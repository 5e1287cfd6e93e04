// The pictures compiled into the program: the piece set the board cuts its pieces from and
// the button glyphs, checked as the board and the button read them.

#include "resources/BuiltInImages.h"
#include "tools/piecegen/GlyphArt.h"
#include "tools/piecegen/PieceSheet.h"

#include "Screenshots.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Column order of the sheet, used only to label failures.
const char* const PieceNames[6] = {"pawn", "knight", "bishop", "rook", "queen", "king"};

// Every name here must resolve to a glyph strip with the layout checked below.
const QStringList GlyphNames = {
    QStringLiteral("BBCOK"),    QStringLiteral("BBCCANCEL"), QStringLiteral("BBCHELP"),
    QStringLiteral("BBCYES"),   QStringLiteral("BBCNO"),     QStringLiteral("BBCCLOSE"),
    QStringLiteral("BBCABORT"), QStringLiteral("BBCRETRY"),  QStringLiteral("BBCIGNORE"),
    QStringLiteral("BBCALL"),   QStringLiteral("ARROWLEFT"), QStringLiteral("ARROWRIGHT"),
    QStringLiteral("ARROWUP"),  QStringLiteral("ARROWDOWN")};

// One piece of a sheet: its picture and its mask, cut as the board cuts them.
struct TPieceCells {
    // The full-colour picture of the cell.
    QImage Piece;
    // The cell directly below the picture in the sheet.
    QImage Mask;
};

// The sheet has four rows of square cells: each colour takes a picture row followed by a mask row.
// Colour 0 uses rows 0 and 1, colour 1 uses rows 2 and 3. With a 160-high sheet, s = 40, so the
// black knight (colour 1, column 1) is cut at (40, 80) and its mask at (40, 120).
TPieceCells Cells(const QImage& sheet, int colour, int column) {
    const int s = sheet.height() / 4;
    return {
        sheet.copy(column * s, 2 * colour * s, s, s).convertToFormat(QImage::Format_ARGB32),
        sheet.copy(column * s, (2 * colour + 1) * s, s, s).convertToFormat(QImage::Format_ARGB32)};
}

bool Opaque(const QImage& mask, int x, int y) {
    // Black in the mask means the piece shows. Only the red channel is read, which relies on masks
    // being pure black or white, as checked below.
    return qRed(mask.pixel(x, y)) == 0;
}

int Area(const QImage& mask) {
    // Counts the pixels where the piece shows.
    int area = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            area += Opaque(mask, x, y) ? 1 : 0;
        }
    }
    return area;
}

// Share of pixels on which two masks of the same size disagree.
double Difference(const QImage& a, const QImage& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differ += Opaque(a, x, y) != Opaque(b, x, y) ? 1 : 0;
        }
    }
    // The result is a share of a's pixels; b is assumed to have the same size.
    return double(differ) / (a.width() * a.height());
}

TEST(BuiltInPieceSet, HasTheLayoutTheBoardCutsItsPiecesFrom) {
    ASSERT_TRUE(QFile::exists(BuiltInPiecePath()));
    const QImage set = BuiltInPieceSet();
    // 240 × 160 is six columns by four rows of 40-pixel cells, so width to height is 3 to 2.
    EXPECT_EQ(set.size(), QSize(240, 160));
    EXPECT_EQ(set.width() * 2, set.height() * 3); // what the board accepts as a piece set
    EXPECT_EQ(set.devicePixelRatio(), 1.0);

    // Scale 2 doubles the pixels, and a device pixel ratio of 2 keeps the logical size at 240 ×
    // 160.
    const QImage large = BuiltInPieceSet(2);
    EXPECT_EQ(large.size(), QSize(480, 320));
    EXPECT_EQ(large.devicePixelRatio(), 2.0);
    EXPECT_EQ(large.deviceIndependentSize(), QSizeF(240, 160));
    // A scale of 1.25 gets the 1× picture.
    EXPECT_EQ(BuiltInPieceSet(1.25).size(), QSize(240, 160));
}

TEST(BuiltInPieceSet, MasksArePureBlackAndWhiteShapesOfTheirPieces) {
    for (const QImage& sheet : {BuiltInPieceSet(1), BuiltInPieceSet(2)}) {
        // The cell size is 40 for the 1× sheet and 80 for the 2× sheet.
        const int s = sheet.height() / 4;
        for (int colour = 0; colour < 2; ++colour) {
            for (int column = 0; column < 6; ++column) {
                SCOPED_TRACE(std::string(colour == 0 ? "white " : "black ") + PieceNames[column] +
                             " at " + std::to_string(s));
                const TPieceCells cells = Cells(sheet, colour, column);
                int strays = 0;
                int holes = 0;
                for (int y = 0; y < s; ++y) {
                    for (int x = 0; x < s; ++x) {
                        const QRgb m = cells.Mask.pixel(x, y);
                        // ASSERT stops checking this cell at its first grey pixel instead of
                        // reporting thousands.
                        ASSERT_TRUE(m == qRgb(0, 0, 0) || m == qRgb(255, 255, 255))
                            << "mask pixel " << x << "," << y << " is " << std::hex << m;
                        const int alpha = qAlpha(cells.Piece.pixel(x, y));
                        strays += (Opaque(cells.Mask, x, y) && alpha == 0) ? 1 : 0;
                        // Holes count only pixels with alpha of 192 or more, so faint anti-aliased
                        // edges may lie outside the mask.
                        holes += (!Opaque(cells.Mask, x, y) && alpha >= 192) ? 1 : 0;
                    }
                }
                EXPECT_EQ(strays, 0) << "mask opaque where the piece has nothing";
                EXPECT_EQ(holes, 0) << "mask transparent inside the piece";
                // A share outside 15–75 % of the cell means an almost empty or an almost filled
                // mask.
                const double share = double(Area(cells.Mask)) / (s * s);
                EXPECT_GT(share, 0.15);
                EXPECT_LT(share, 0.75);
                // A free frame, so nothing of a neighbouring cell shows on a square.
                for (int i = 0; i < s; ++i) {
                    EXPECT_FALSE(Opaque(cells.Mask, i, 0) || Opaque(cells.Mask, 0, i) ||
                                 Opaque(cells.Mask, s - 1, i))
                        << "piece touches the cell's edge at " << i;
                }
            }
        }
    }
}

TEST(BuiltInPieceSet, WhiteAndBlackPiecesHaveTheSameShapes) {
    const QImage sheet = BuiltInPieceSet();
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(PieceNames[column]);
        // Under 2 % disagreement; at 40 × 40 that is fewer than 32 of 1600 pixels.
        EXPECT_LT(Difference(Cells(sheet, 0, column).Mask, Cells(sheet, 1, column).Mask), 0.02);
    }
}

TEST(BuiltInPieceSet, ColumnsRunPawnKnightBishopRookQueenKing) {
    const QImage sheet = BuiltInPieceSet();
    int areas[6];
    double asymmetry[6];
    int topRowWidth[6];
    for (int column = 0; column < 6; ++column) {
        const QImage mask = Cells(sheet, 0, column).Mask;
        areas[column] = Area(mask);
        // The mask is compared with its left-right mirror image; a symmetric piece scores near 0.
        asymmetry[column] = Difference(mask, mask.mirrored(true, false));
        // The width of the shape two rows below its top.
        int top = 0;
        // Finds the first row with any opaque pixel; the width of 40 fits only the 1× sheet.
        while (top < 39 && Area(mask.copy(0, top, 40, 1)) == 0) {
            ++top;
        }
        topRowWidth[column] = Area(mask.copy(0, top + 2, 40, 1));
    }
    for (int column = 1; column < 6; ++column) {
        EXPECT_LT(areas[0], areas[column]) << "the pawn is the smallest piece";
        if (column != 1) {
            // The knight's asymmetry must exceed three times that of every other piece.
            EXPECT_GT(asymmetry[1], 3 * asymmetry[column]) << "only the knight looks sideways";
        }
    }
    // Two rows below its top the king is at most 6 pixels wide, while the rook is at least 12.
    EXPECT_LE(topRowWidth[5], 6) << "the king's cross";
    EXPECT_GE(topRowWidth[3], 12) << "the rook's battlements";
}

TEST(BuiltInPieceSet, WhitePiecesAreLightAndBlackPiecesDark) {
    const QImage sheet = BuiltInPieceSet();
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(PieceNames[column]);
        // Shares of light and of dark pixels among the opaque ones; both colours have dark
        // outlines, the bodies make the difference.
        double light[2] = {0, 0};
        double dark[2] = {0, 0};
        for (int colour = 0; colour < 2; ++colour) {
            const TPieceCells cells = Cells(sheet, colour, column);
            int count = 0;
            // Loops over 40 × 40 because the sheet here is the 1× one.
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    if (Opaque(cells.Mask, x, y)) {
                        const int gray = qGray(cells.Piece.pixel(x, y));
                        light[colour] += gray >= 160 ? 1 : 0;
                        dark[colour] += gray < 100 ? 1 : 0;
                        ++count;
                    }
                }
            }
            // Converts counts into shares of the opaque pixels of that cell.
            light[colour] /= count;
            dark[colour] /= count;
        }
        // White bodies must be at least 25 % light; black ones must have under 15 % light pixels
        // and over 80 % dark ones.
        EXPECT_GT(light[0], 0.25);
        EXPECT_LT(light[1], 0.15);
        EXPECT_GT(dark[1], 0.8);
    }
}

TEST(BuiltInPieceSet, LargeDrawingIsTheSameSet) {
    const QImage small = BuiltInPieceSet(1);
    const QImage large = BuiltInPieceSet(2);
    for (int colour = 0; colour < 2; ++colour) {
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE(PieceNames[column]);
            const QImage mask = Cells(small, colour, column).Mask;
            const QImage big = Cells(large, colour, column).Mask;
            // Reduces the 80 × 80 mask to 40 × 40 by 2 × 2 blocks. d from 0 to 3 visits offsets
            // (0,0), (1,0), (0,1), (1,1). A block with two or more opaque pixels counts as opaque,
            // so a 2-to-2 tie becomes opaque.
            QImage reduced(40, 40, QImage::Format_ARGB32);
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    int opaque = 0;
                    for (int d = 0; d < 4; ++d) {
                        opaque += Opaque(big, 2 * x + d % 2, 2 * y + d / 2) ? 1 : 0;
                    }
                    reduced.setPixel(x, y, opaque >= 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                }
            }
            // Under 5 % disagreement with the 1× mask.
            EXPECT_LT(Difference(mask, reduced), 0.05);
        }
    }
}

// The checked-in pictures are what the generator draws now: a changed drawing that was
// not rerun into resources/ shows up here.
TEST(BuiltInPieceSet, IsWhatTheGeneratorDraws) {
    for (int scale : {1, 2}) {
        const QImage stored = BuiltInPieceSet(scale);
        // The generator takes the cell size: 40 for 1× and 80 for 2×.
        const QImage drawn = RenderPieceSheet(40 * scale);
        ASSERT_EQ(drawn.size(), stored.size());
        for (int colour = 0; colour < 2; ++colour) {
            for (int column = 0; column < 6; ++column) {
                SCOPED_TRACE(PieceNames[column]);
                // Under 1 % of mask pixels may differ from a fresh drawing.
                EXPECT_LT(Difference(Cells(stored, colour, column).Mask,
                                     Cells(drawn, colour, column).Mask),
                          0.01);
            }
        }
    }
}

TEST(BuiltInGlyphs, EveryGlyphIsATwoCellStripOnATransparentColour) {
    for (const QString& name : GlyphNames) {
        SCOPED_TRACE(name.toStdString());
        const QImage glyph = BuiltInGlyph(name).convertToFormat(QImage::Format_ARGB32);
        // Two 18 × 18 cells side by side: the normal glyph on the left and the disabled one on the
        // right.
        ASSERT_EQ(glyph.size(), QSize(36, 18));
        // The button takes the bottom-left pixel as the transparent colour.
        EXPECT_EQ(qAlpha(glyph.pixel(0, 17)), 0);
        int drawn = 0;
        int disabledDrawn = 0;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 18; ++x) {
                // In the left cell, only pixels with alpha over 128 count as drawn.
                drawn += qAlpha(glyph.pixel(x, y)) > 128 ? 1 : 0;
                const QRgb pixel = glyph.pixel(18 + x, y);
                if (qAlpha(pixel) == 0) {
                    continue;
                }
                ++disabledDrawn;
                // Only white and the shadow's grey, which the button recolours.
                const QRgb rgb = pixel & 0x00ffffffu;
                EXPECT_TRUE(rgb == 0x00ffffffu || rgb == 0x00808080u)
                    << "disabled pixel " << x << "," << y << " is " << std::hex << pixel;
            }
        }
        // At least 31 drawn pixels in each cell, so neither cell is empty.
        EXPECT_GT(drawn, 30);
        EXPECT_GT(disabledDrawn, 30);

        const QImage large = BuiltInGlyph(name, 2);
        EXPECT_EQ(large.size(), QSize(72, 36));
        EXPECT_EQ(large.devicePixelRatio(), 2.0);
    }
}

TEST(BuiltInGlyphs, OnlyPlainNamesAreLookedUp) {
    // Lookups match exact names only: no empty name, unknown name, lower case, path, file
    // extension or "@2x" suffix resolves.
    for (const QString& name : {QString(), QStringLiteral("NOSUCH"), QStringLiteral("bbcok"),
                                QStringLiteral("../pieces/BITMAPPIECE"),
                                QStringLiteral("BBCOK.png"), QStringLiteral("BBCOK@2x")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(BuiltInGlyph(name).isNull());
    }
}

TEST(BuiltInGlyphs, AreWhatTheGeneratorDraws) {
    for (const TGlyphArt& art : GlyphArts()) {
        SCOPED_TRACE(art.Name.toStdString());
        for (int scale : {1, 2}) {
            const QImage stored =
                BuiltInGlyph(art.Name, scale).convertToFormat(QImage::Format_ARGB32);
            const QImage drawn = RenderGlyphStrip(art, scale);
            ASSERT_EQ(stored.size(), drawn.size());
            int differ = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    // A pixel counts as different when the two alphas differ by more than 64.
                    differ += std::abs(qAlpha(stored.pixel(x, y)) - qAlpha(drawn.pixel(x, y))) > 64
                                  ? 1
                                  : 0;
                }
            }
            // At most 1 % of the strip may differ, e.g. 6 of 648 pixels at 1×.
            EXPECT_LE(differ, drawn.width() * drawn.height() / 100);
        }
    }
}

TEST(BuiltInPictures, PromotionPicturesAreTheWhiteQueenRookBishopAndKnight) {
    const QImage strip = BuiltInPicture(QStringLiteral("PROMOTION"));
    // Four 32-pixel cells in a row.
    ASSERT_EQ(strip.size(), QSize(128, 32));
    EXPECT_EQ(qAlpha(strip.pixel(0, 31)), 0) << "a transparent bottom-left pixel";
    const QImage large = BuiltInPicture(QStringLiteral("PROMOTION"), 2);
    EXPECT_EQ(large.size(), QSize(256, 64));
    EXPECT_EQ(large.devicePixelRatio(), 2.0);
    for (int scale : {1, 2}) {
        const QImage drawn = RenderPromotionStrip(32 * scale);
        const QImage stored = BuiltInPicture(QStringLiteral("PROMOTION"), scale)
                                  .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(drawn.size(), stored.size());
        int differ = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // The comparison gives 0 or 1, so it adds directly to the count.
                differ += std::abs(qAlpha(stored.pixel(x, y)) - qAlpha(drawn.pixel(x, y))) > 64;
            }
        }
        EXPECT_LE(differ, drawn.width() * drawn.height() / 100);
    }
    // The same shapes as the pieces on the board: compare with the set's white pieces.
    const int columns[4] = {4, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(PieceNames[columns[i]]);
        const QImage picture = strip.copy(i * 32, 0, 32, 32).convertToFormat(QImage::Format_ARGB32);
        // The 40-pixel mask is scaled to the strip's 32-pixel cells; scaled() without a
        // transformation mode keeps it black and white.
        const QImage mask = Cells(BuiltInPieceSet(), 0, columns[i]).Mask.scaled(32, 32);
        int differ = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                differ += (qAlpha(picture.pixel(x, y)) >= 128) != Opaque(mask, x, y);
            }
        }
        // Fewer than 102 of 1024 pixels may disagree.
        EXPECT_LT(differ, 32 * 32 / 10);
    }
    // A path is rejected here as it is for glyphs.
    EXPECT_TRUE(BuiltInPicture(QStringLiteral("../pieces/BITMAPPIECE")).isNull());
}

// The pieces on the main window's board colours, on a wooden board and on the board's own
// grey, drawn through their masks as the board draws them; the second picture ignores the
// pictures' own transparency, as a reader that only knows the masks would.
void DrawPreview(const QImage& sheet, bool useAlpha, const QString& name) {
    struct TColours {
        QColor Light, Dark;
    };
    // Three pairs of light and dark square colours, one board each.
    const TColours boards[] = {{QColor(255, 255, 128), QColor(160, 160, 128)},
                               {QColor(240, 217, 181), QColor(181, 136, 99)},
                               {QColor(192, 192, 192), QColor(128, 128, 128)}};
    const int s = sheet.height() / 4;
    // Twelve cells across and six rows: each board takes two rows, with every piece of both
    // colours on each row.
    QImage preview(12 * s, 6 * s, QImage::Format_RGB32);
    QPainter painter(&preview);
    for (int b = 0; b < 3; ++b) {
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < 12; ++i) {
                const QRect square(i * s, (2 * b + row) * s, s, s);
                // The square colour alternates along a row and flips from one row to the next, so
                // each piece appears on both a light and a dark square.
                painter.fillRect(square, (i + row) % 2 == 0 ? boards[b].Light : boards[b].Dark);
                // The first six cells hold the white pieces and the next six the black pieces, in
                // sheet column order.
                TPieceCells cells = Cells(sheet, i / 6, i % 6);
                for (int y = 0; y < s; ++y) {
                    for (int x = 0; x < s; ++x) {
                        QRgb pixel = cells.Piece.pixel(x, y);
                        if (!useAlpha) {
                            // Forcing full alpha shows what the mask alone produces.
                            pixel |= 0xff000000u;
                        }
                        // Pixels outside the mask are cleared to fully transparent.
                        cells.Piece.setPixel(x, y, Opaque(cells.Mask, x, y) ? pixel : 0u);
                    }
                }
                cells.Piece.setDevicePixelRatio(1); // one sheet pixel, one preview pixel
                painter.drawImage(square.topLeft(), cells.Piece);
            }
        }
    }
    painter.end();
    // The file is written into the screenshot folder under the given name.
    EXPECT_TRUE(
        preview.save(ScreenshotDir() + QStringLiteral("/") + name + QStringLiteral(".png")));
}

TEST(PiecePreview, PiecesOnLightAndDarkSquares) {
    // The 1× sheet is drawn with and without the pictures' own transparency, and the 2× sheet with
    // it.
    DrawPreview(BuiltInPieceSet(1), true, QStringLiteral("pieces_on_squares"));
    DrawPreview(BuiltInPieceSet(1), false, QStringLiteral("pieces_on_squares_mask_only"));
    DrawPreview(BuiltInPieceSet(2), true, QStringLiteral("pieces_on_squares_2x"));
}

} // namespace
