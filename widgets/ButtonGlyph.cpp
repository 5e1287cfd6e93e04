/*
 * Builds one image per button state from a glyph strip and keeps the images in shared image lists,
 * one list per image size. TButtonGlyph holds the strip, its cell count, the colours and one slot
 * index per state. StateImage builds a missing image with CreateImage and adds it to the list for
 * its size, taken from the process-wide TGlyphCache. Invalidate frees the glyph's slots and hands
 * the list back, and the cache destroys a list once it is empty. The cache is counted by glyph
 * construction and destruction, so Instance is non-null only while at least one glyph exists.
 */
#include "widgets/ButtonGlyph.h"

#include <algorithm>
#include <cmath>

namespace {

// The transparent colour used while no strip is assigned.
const QRgb OliveRgb = qRgb(128, 128, 0);

TGlyphCache* CacheInstance = nullptr;
// Number of live TButtonGlyph objects; the cache is created by the first and deleted by the last.
int CacheUsers = 0;

bool IsTransparent(QRgb pixel, QRgb transparent) {
    // A pixel is see-through either when it matches the key colour exactly, alpha included, or
    // when it is fully transparent.
    return pixel == transparent || qAlpha(pixel) == 0;
}

// The colour of a pixel seen over an opaque background.
QRgb Over(QRgb pixel, QRgb background) {
    const int a = qAlpha(pixel);
    if (a == 255) {
        return pixel | 0xff000000u;
    }
    // The +127 rounds to the nearest value: with a = 128, white over black gives (32640 + 127) /
    // 255 = 128.
    auto mix = [a](int top, int bottom) { return (top * a + bottom * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(pixel), qRed(background)), mix(qGreen(pixel), qGreen(background)),
                mix(qBlue(pixel), qBlue(background)));
}

// Paints colour over an opaque pixel with the given coverage (0..1).
QRgb Blend(QRgb pixel, QRgb color, qreal coverage) {
    if (coverage <= 0) {
        return pixel;
    }
    // Coverage becomes the colour's alpha, so a coverage of 0.5 gives alpha 128 and a half-way
    // mix.
    return Over(qRgba(qRed(color), qGreen(color), qBlue(color), qRound(coverage * 255)), pixel);
}

} // namespace

int TGlyphList::Add(const QImage& image) {
    // The first free slot is reused, so the indices of images still in use never move.
    auto free = std::find(FUsed.begin(), FUsed.end(), false);
    const int index = int(free - FUsed.begin());
    if (free == FUsed.end()) {
        FUsed.push_back(true);
        FImages.push_back(image);
    } else {
        *free = true;
        FImages[index] = image;
    }
    ++FCount;
    return index;
}

void TGlyphList::Delete(int index) {
    if (index < 0 || index >= int(FUsed.size()) || !FUsed[index]) {
        return;
    }
    FUsed[index] = false;
    // The image data is released but the slot is kept, so other indices do not shift.
    FImages[index] = QImage();
    --FCount;
}

const QImage& TGlyphList::Image(int index) const {
    // A static empty image lets an invalid index still return a reference.
    static const QImage none;
    if (index < 0 || index >= int(FUsed.size()) || !FUsed[index]) {
        return none;
    }
    return FImages[index];
}

TGlyphCache* TGlyphCache::Instance() {
    return CacheInstance;
}

void TGlyphCache::AddRef() {
    if (CacheUsers++ == 0) {
        CacheInstance = new TGlyphCache;
    }
}

void TGlyphCache::Release() {
    if (--CacheUsers == 0) {
        delete CacheInstance;
        CacheInstance = nullptr;
    }
}

TGlyphList* TGlyphCache::GetList(QSize size) {
    // A linear search; a new list is made only for a size not seen yet.
    for (const auto& list : FLists) {
        if (list->Size() == size) {
            return list.get();
        }
    }
    FLists.push_back(std::make_unique<TGlyphList>(size));
    return FLists.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* list) {
    // A list that still holds images of other glyphs is kept. An empty one is destroyed, which
    // also frees the TGlyphList the caller pointed at.
    if (list == nullptr || list->Count() != 0) {
        return;
    }
    std::erase_if(FLists, [list](const auto& held) { return held.get() == list; });
}

TButtonGlyph::TButtonGlyph() : FTransparentColor(OliveRgb) {
    TGlyphCache::AddRef();
}

TButtonGlyph::~TButtonGlyph() {
    Invalidate();
    TGlyphCache::Release();
}

void TButtonGlyph::SetGlyph(const QImage& glyph) {
    Invalidate();
    if (glyph.isNull()) {
        FOriginal = QImage();
        FTransparentColor = OliveRgb;
        return;
    }
    FOriginal = glyph.convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel becomes the key colour, alpha included, and IsTransparent compares
    // against it exactly.
    FTransparentColor = FOriginal.pixel(0, FOriginal.height() - 1);
}

void TButtonGlyph::SetNumGlyphs(int value) {
    Invalidate();
    FNumGlyphs = std::clamp(value, 1, 4);
}

void TButtonGlyph::SetColors(const TGlyphColors& colors) {
    if (colors == FColors) {
        return;
    }
    Invalidate();
    FColors = colors;
}

QSize TButtonGlyph::GlyphSize() const {
    if (FOriginal.isNull()) {
        return QSize();
    }
    // The size is in logical pixels: a 64×16 strip at ratio 2 with 2 cells gives 32 / 2 by 16 / 2
    // = 16×8.
    const qreal ratio = FOriginal.devicePixelRatio();
    return QSize(qRound(FOriginal.width() / FNumGlyphs / ratio),
                 qRound(FOriginal.height() / ratio));
}

QImage TButtonGlyph::StateImage(TButtonState state) {
    if (FOriginal.isNull()) {
        return QImage();
    }
    // Without a down cell, Down shares the Up slot and therefore the Up image.
    if (state == TButtonState::Down && FNumGlyphs < 3) {
        state = TButtonState::Up;
    }
    // A reference, so the slot returned by Add is written back into FIndexes.
    int& index = FIndexes[int(state)];
    if (index < 0) {
        const QImage image = CreateImage(FOriginal, FNumGlyphs, FTransparentColor, FColors, state);
        if (image.isNull()) {
            return QImage();
        }
        if (FList == nullptr) {
            // The first image built picks the list. Every state image is one cell of the same
            // strip, so all of them share that size.
            FList = TGlyphCache::Instance()->GetList(image.size());
        }
        index = FList->Add(image);
    }
    return FList->Image(index);
}

void TButtonGlyph::Invalidate() {
    for (int& index : FIndexes) {
        if (index >= 0 && FList != nullptr) {
            FList->Delete(index);
        }
        index = -1;
    }
    if (FList != nullptr) {
        // Handing the list back may delete it when this glyph held its last images.
        TGlyphCache::Instance()->ReturnList(FList);
        FList = nullptr;
    }
}

QImage TButtonGlyph::CreateImage(const QImage& strip, int numGlyphs, QRgb transparent,
                                 const TGlyphColors& colors, TButtonState state) {
    if (strip.isNull() || numGlyphs < 1) {
        return QImage();
    }
    // Integer division drops leftover columns: a 50-pixel strip of 3 cells gives 16-pixel cells.
    const int width = strip.width() / numGlyphs;
    const int height = strip.height();
    if (width <= 0 || height <= 0) {
        return QImage();
    }
    // A state without its own cell falls back to cell 0; for example, Exclusive with 2 cells uses
    // the up cell.
    const int cell = int(state) < numGlyphs ? int(state) : 0;
    const QImage source =
        strip.copy(cell * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    const QRgb face = colors.Face.rgb();
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(face);

    if (state == TButtonState::Exclusive) {
        // Kept with its own transparency and drawn through it.
        image.fill(Qt::transparent);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = source.pixel(x, y);
                if (!IsTransparent(pixel, transparent)) {
                    image.setPixel(x, y, pixel);
                }
            }
        }
    } else if (state == TButtonState::Disabled && numGlyphs == 1) {
        // Embossed: the glyph's shape in highlight one pixel right and down, then in
        // shadow in place. The shape is where the glyph is drawn, with its edge coverage.
        auto coverage = [&](int x, int y) -> qreal {
            if (x < 0 || y < 0 || x >= width || y >= height) {
                return 0;
            }
            const QRgb pixel = source.pixel(x, y);
            return IsTransparent(pixel, transparent) ? 0 : qAlpha(pixel) / 255.0;
        };
        // The emboss offset scales with the strip's device pixel ratio, so at ratio 2 it moves by
        // two physical pixels, which is one logical pixel.
        const int offset = std::max(1, int(std::lround(strip.devicePixelRatio())));
        const QRgb highlight = colors.Highlight.rgb();
        const QRgb shadow = colors.Shadow.rgb();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The highlight is laid first and the shadow over it, so the shadow wins where the
                // two shapes overlap.
                QRgb pixel = Blend(face, highlight, coverage(x - offset, y - offset));
                image.setPixel(x, y, Blend(pixel, shadow, coverage(x, y)));
            }
        }
    } else {
        // Up, down and a disabled cell of the strip's own: the transparent colour becomes
        // the face; in a disabled cell white becomes the highlight and grey the shadow.
        const bool disabled = state == TButtonState::Disabled;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                QRgb pixel = source.pixel(x, y);
                if (IsTransparent(pixel, transparent)) {
                    continue;
                }
                if (disabled) {
                    const QRgb rgb = pixel & 0x00ffffffu;
                    // Only exact white and the grey named above are recoloured, and the pixel's
                    // own alpha is kept.
                    if (rgb == 0x00ffffffu) {
                        pixel = (colors.Highlight.rgb() & 0x00ffffffu) | (pixel & 0xff000000u);
                    } else if (rgb == 0x00808080u) {
                        pixel = (colors.Shadow.rgb() & 0x00ffffffu) | (pixel & 0xff000000u);
                    }
                }
                // Partly transparent pixels are flattened onto the face, so every pixel of the
                // result is opaque.
                image.setPixel(x, y, Over(pixel, face));
            }
        }
    }
    // The image keeps the strip's ratio, so it is drawn at the same logical size as the strip.
    image.setDevicePixelRatio(strip.devicePixelRatio());
    return image;
}
