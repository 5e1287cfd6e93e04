// borvidy-piecegen: draws the program's built-in pictures (the piece set, the promotion
// pictures and the button glyphs) into the resources folder, and on request a preview of
// the piece set on light and dark squares.
//
//   borvidy-piecegen RESOURCES_DIR                  writes pieces/, pictures/ and glyphs/
//   borvidy-piecegen --preview FILE [SCALE [ZOOM]]  writes the preview to FILE

#include "tools/piecegen/GlyphArt.h"
#include "tools/piecegen/PieceSheet.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

struct TSquareColours {
    QColor Light;
    QColor Dark;
};

// The main window's board, a wooden board and the board component's own default.
const TSquareColours Boards[] = {{QColor(255, 255, 128), QColor(160, 160, 128)},
                                 {QColor(240, 217, 181), QColor(181, 136, 99)},
                                 {QColor(192, 192, 192), QColor(128, 128, 128)}};

QImage Preview(int cell) {
    const QImage sheet = RenderPieceSheet(cell);
    QImage preview(12 * cell, 6 * cell, QImage::Format_RGB32);
    QPainter painter(&preview);
    for (int b = 0; b < 3; ++b) {
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < 12; ++i) {
                const QRect square(i * cell, (2 * b + row) * cell, cell, cell);
                painter.fillRect(square, (i + row) % 2 == 0 ? Boards[b].Light : Boards[b].Dark);
                const int colour = i / 6;
                const int column = i % 6;
                QImage piece = sheet.copy(column * cell, 2 * colour * cell, cell, cell);
                const QImage mask = sheet.copy(column * cell, (2 * colour + 1) * cell, cell, cell);
                for (int y = 0; y < cell; ++y) {
                    for (int x = 0; x < cell; ++x) {
                        if (qRed(mask.pixel(x, y)) != 0) {
                            piece.setPixel(x, y, 0);
                        }
                    }
                }
                painter.drawImage(square.topLeft(), piece);
            }
        }
    }
    painter.end();
    return preview;
}

bool Save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == u"--preview") {
        // SCALE renders larger cells; ZOOM enlarges 40-pixel cells pixel by pixel.
        const int scale = qMax(1, args.size() >= 4 ? args[3].toInt() : 1);
        const int zoom = qMax(1, args.size() >= 5 ? args[4].toInt() : 1);
        const QImage preview = Preview(40 * scale);
        return Save(preview.scaled(preview.size() * zoom), args[2]) ? 0 : 1;
    }
    if (args.size() != 2) {
        QTextStream(stderr)
            << "usage: borvidy-piecegen RESOURCES_DIR | --preview FILE [SCALE [ZOOM]]\n";
        return 2;
    }
    const QString dir = args[1];
    bool ok = Save(RenderPieceSheet(40), dir + QStringLiteral("/pieces/BITMAPPIECE.png")) &&
              Save(RenderPieceSheet(80), dir + QStringLiteral("/pieces/BITMAPPIECE@2x.png")) &&
              Save(RenderPromotionStrip(32), dir + QStringLiteral("/pictures/PROMOTION.png")) &&
              Save(RenderPromotionStrip(64), dir + QStringLiteral("/pictures/PROMOTION@2x.png"));
    for (const TGlyphArt& glyph : GlyphArts()) {
        ok = ok &&
             Save(RenderGlyphStrip(glyph, 1),
                  dir + QStringLiteral("/glyphs/") + glyph.Name + QStringLiteral(".png")) &&
             Save(RenderGlyphStrip(glyph, 2),
                  dir + QStringLiteral("/glyphs/") + glyph.Name + QStringLiteral("@2x.png"));
    }
    return ok ? 0 : 1;
}
