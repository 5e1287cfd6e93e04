/*
 * Loads the pictures compiled into the program's resources, preferring a double-size drawing on
 * dense screens and falling back to the plain one when none exists.
 */
#include "resources/BuiltInImages.h"

namespace {

QImage LoadForRatio(const QString& path, qreal devicePixelRatio) {
    if (devicePixelRatio >= 1.5) {
        QString large = path;
        large.insert(large.size() - 4, QStringLiteral("@2x"));
        QImage image(large);
        if (!image.isNull()) {
            // A ratio of 2 makes the large drawing measure the same in logical pixels as the plain
            // one.
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    return QImage(path);
}

// Names come from the program itself; anything but a plain name is refused.
bool IsPlainName(const QString& name) {
    // An empty name is refused before the loop, which would accept it.
    if (name.isEmpty()) {
        return false;
    }
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // Only ASCII capital letters and digits pass, so a name cannot bring a slash or a dot into
        // the resource path.
        if (!((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))) {
            return false;
        }
    }
    return true;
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

QString BuiltInPicturePath(const QString& name) {
    return QStringLiteral(":/pictures/") + name + QStringLiteral(".png");
}

QImage BuiltInGlyph(const QString& name, qreal devicePixelRatio) {
    return IsPlainName(name) ? LoadForRatio(BuiltInGlyphPath(name), devicePixelRatio) : QImage();
}

QImage BuiltInPicture(const QString& name, qreal devicePixelRatio) {
    return IsPlainName(name) ? LoadForRatio(BuiltInPicturePath(name), devicePixelRatio) : QImage();
}
