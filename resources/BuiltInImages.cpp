#include "resources/BuiltInImages.h"

namespace {

QImage LoadForRatio(const QString& path, qreal devicePixelRatio) {
    if (devicePixelRatio >= 1.5) {
        QString large = path;
        large.insert(large.size() - 4, QStringLiteral("@2x"));
        QImage image(large);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    return QImage(path);
}

} // namespace

QString BuiltInPiecePath() {
    return QStringLiteral(":/pieces/BITMAPPIECE.png");
}

QString BuiltInGlyphPath(const QString& name) {
    return QStringLiteral(":/glyphs/") + name + QStringLiteral(".png");
}

QImage BuiltInPieceSet(qreal devicePixelRatio) {
    return LoadForRatio(BuiltInPiecePath(), devicePixelRatio);
}

QImage BuiltInGlyph(const QString& name, qreal devicePixelRatio) {
    // Names come from the program itself; refuse anything that is not a plain name.
    if (name.isEmpty()) {
        return QImage();
    }
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))) {
            return QImage();
        }
    }
    return LoadForRatio(BuiltInGlyphPath(name), devicePixelRatio);
}
