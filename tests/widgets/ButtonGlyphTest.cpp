// The glyph of the coloured button: the images it builds for each state and the shared
// image lists they live in.

#include "widgets/ButtonGlyph.h"
#include "tests/widgets/TestApp.h"

#include <QPainter>
#include <memory>

namespace {

// Olive is the strip's bottom-left pixel, hence its transparent colour. It is also what
// TransparentColor reports while no glyph is set.
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 160, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb White = qRgb(255, 255, 255);
const QRgb Grey = qRgb(128, 128, 128);

// The first colour is the face. Built Up, Down and Disabled images show it wherever the strip has
// its transparent colour; Exclusive leaves those pixels transparent instead.
const TGlyphColors Colors{QColor(200, 190, 150), QColor(250, 250, 250), QColor(90, 90, 90)};

// A strip of four 8 × 8 cells on olive: up a red square (2,2)-(5,5); disabled a grey square
// at (2,2) over a white one at (3,3), and one blue pixel at (7,0); down a green square;
// exclusive a blue square.
QImage FourCellStrip() {
    // Each cell is 8 pixels wide, so cell n starts at x = 8 × n. White is drawn before grey, so
    // grey hides all but the white square's lower-right edge, leaving (6,6) and (6,3) of the cell
    // white.
    QImage strip(32, 8, QImage::Format_ARGB32);
    strip.fill(Olive);
    QPainter p(&strip);
    p.fillRect(QRect(2, 2, 4, 4), QColor(Red));
    p.fillRect(QRect(8 + 3, 3, 4, 4), QColor(White));
    p.fillRect(QRect(8 + 2, 2, 4, 4), QColor(Grey));
    p.fillRect(QRect(8 + 7, 0, 1, 1), QColor(Blue));
    p.fillRect(QRect(16 + 2, 2, 4, 4), QColor(Green));
    p.fillRect(QRect(24 + 2, 2, 4, 4), QColor(Blue));
    return strip;
}

QRgb Face() {
    return Colors.Face.rgb();
}

// Add returns the lowest free slot, Delete frees one, and Count counts the filled slots. After
// slot 1 of three is deleted, the next Add gets 1 back rather than 3.
TEST(GlyphList, HandsOutFreedSlotsAgain) {
    TGlyphList list(QSize(8, 8));
    QImage image(8, 8, QImage::Format_ARGB32);
    EXPECT_EQ(list.Add(image), 0);
    EXPECT_EQ(list.Add(image), 1);
    EXPECT_EQ(list.Add(image), 2);
    list.Delete(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Image(1).isNull());
    EXPECT_EQ(list.Add(image), 1);
    // Slots that are free or do not exist are left alone.
    list.Delete(-1);
    list.Delete(3);
    list.Delete(99);
    EXPECT_EQ(list.Count(), 3);
    // Deleting the same slot twice lowers the count only once, from 3 to 2, and leaves slot 2
    // filled.
    list.Delete(0);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Image(2).isNull());
}

TEST(GlyphCache, IsSharedBySizeAndFreedWithTheLastGlyph) {
    // The cache exists only while some TButtonGlyph does, so this holds only if no glyph from an
    // earlier test is still alive.
    ASSERT_EQ(TGlyphCache::Instance(), nullptr);
    {
        auto first = std::make_unique<TButtonGlyph>();
        auto second = std::make_unique<TButtonGlyph>();
        TButtonGlyph other;
        TGlyphCache* cache = TGlyphCache::Instance();
        ASSERT_NE(cache, nullptr);
        // Creating glyphs makes the cache but no list. Lists and images appear only once
        // StateImage is asked for.
        EXPECT_EQ(cache->ListCount(), 0);

        for (TButtonGlyph* glyph : {first.get(), second.get()}) {
            glyph->SetColors(Colors);
            glyph->SetGlyph(FourCellStrip());
            glyph->SetNumGlyphs(4);
            glyph->StateImage(TButtonState::Up);
        }
        first->StateImage(TButtonState::Disabled);
        EXPECT_EQ(cache->ListCount(), 1) << "one list for one glyph size";
        // Three images, not two: each glyph keeps its own Up image in the shared 8 × 8 list, and
        // first adds a Disabled one.
        EXPECT_EQ(cache->GetList(QSize(8, 8))->Count(), 3);

        other.SetGlyph(QImage(10, 10, QImage::Format_ARGB32));
        other.StateImage(TButtonState::Up);
        // A 10 × 10 glyph needs a list of its own, which makes two.
        EXPECT_EQ(cache->ListCount(), 2);

        // New colours drop the glyph's images; the list goes when no image is left in it.
        first->SetColors({Qt::red, Qt::white, Qt::gray});
        EXPECT_EQ(first->ImageIndex(TButtonState::Up), -1);
        // Of the three images in the 8 × 8 list, only second's Up image is left.
        EXPECT_EQ(cache->GetList(QSize(8, 8))->Count(), 1);
        second.reset();
        // Second's image was the last one in the 8 × 8 list, so that list goes and only the 10 ×
        // 10 one remains.
        EXPECT_EQ(cache->ListCount(), 1);
        first.reset();
        EXPECT_EQ(TGlyphCache::Instance(), cache) << "still held by the last glyph";
    }
    // Other was the last glyph, and leaving the block destroyed it and the cache with it.
    EXPECT_EQ(TGlyphCache::Instance(), nullptr);
}

TEST(ButtonGlyph, TakesItsTransparentColourFromTheBottomLeftPixel) {
    TButtonGlyph glyph;
    // With no glyph the colour falls back to olive. With a glyph it is the pixel at (0, height −
    // 1), and an empty image brings the fallback back.
    EXPECT_EQ(glyph.TransparentColor(), Olive);
    QImage strip(8, 8, QImage::Format_RGB32);
    strip.fill(Blue);
    strip.setPixel(0, 7, Green);
    glyph.SetGlyph(strip);
    EXPECT_EQ(glyph.TransparentColor(), Green);
    glyph.SetGlyph(QImage());
    EXPECT_EQ(glyph.TransparentColor(), Olive);
    EXPECT_TRUE(glyph.StateImage(TButtonState::Up).isNull());
    EXPECT_TRUE(glyph.GlyphSize().isEmpty());
}

TEST(ButtonGlyph, CellCountStaysWithinOneToFour) {
    TButtonGlyph glyph;
    // Values above 4 are stored as 4 and values below 1 as 1.
    for (auto [value, stored] : {std::pair{7, 4}, {4, 4}, {2, 2}, {0, 1}, {-3, 1}}) {
        glyph.SetNumGlyphs(value);
        EXPECT_EQ(glyph.NumGlyphs(), stored) << "set to " << value;
    }
}

// Which cell each state shows, on which background.
TEST(ButtonGlyph, EachStateShowsItsCellOnTheFace) {
    struct TCase {
        const char* Name;
        int NumGlyphs;
        TButtonState State;
        QRgb Inside;  // pixel (3,3)
        QRgb Outside; // pixel (0,7), the transparent colour in the strip
    };
    const TCase cases[] = {
        {"up", 4, TButtonState::Up, Red, Face()},
        {"down, own cell", 4, TButtonState::Down, Green, Face()},
        {"down without a down cell shows up", 2, TButtonState::Down, Red, Face()},
        {"exclusive through its mask", 4, TButtonState::Exclusive, Blue, qRgba(0, 0, 0, 0)},
        {"exclusive without its cell uses cell 0", 2, TButtonState::Exclusive, Red,
         qRgba(0, 0, 0, 0)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TButtonGlyph glyph;
        glyph.SetColors(Colors);
        // The strip is cut to its first NumGlyphs cells. With 2 cells there is no Down or
        // Exclusive cell, so those states draw cell 0.
        glyph.SetGlyph(FourCellStrip().copy(0, 0, 8 * c.NumGlyphs, 8));
        glyph.SetNumGlyphs(c.NumGlyphs);
        const QImage image = glyph.StateImage(c.State);
        ASSERT_EQ(image.size(), QSize(8, 8));
        EXPECT_EQ(image.pixel(3, 3), c.Inside);
        EXPECT_EQ(image.pixel(0, 7), c.Outside);
        // Pixel (7,0) is olive in cells 0, 2 and 3, so it shows the face, or fully transparent 0
        // for Exclusive. Only cell 1 has blue at (7,0).
        EXPECT_EQ(image.pixel(7, 0), c.State == TButtonState::Exclusive ? 0u : Face());
    }
}

TEST(ButtonGlyph, DownSharesTheUpImageWithoutADownCell) {
    TButtonGlyph glyph;
    glyph.SetColors(Colors);
    glyph.SetGlyph(FourCellStrip().copy(0, 0, 16, 8));
    glyph.SetNumGlyphs(2);
    // Asking for Down builds the Up image and stores nothing for Down, because with 2 cells Down
    // draws cell 0.
    glyph.StateImage(TButtonState::Down);
    EXPECT_GE(glyph.ImageIndex(TButtonState::Up), 0);
    EXPECT_EQ(glyph.ImageIndex(TButtonState::Down), -1);
}

TEST(ButtonGlyph, DisabledCellOfItsOwnTakesTheButtonColours) {
    // With four cells, Disabled draws cell 1 recoloured: grey becomes the shadow colour, white the
    // highlight and olive the face, while other colours stay as they are.
    const QImage image =
        TButtonGlyph::CreateImage(FourCellStrip(), 4, Olive, Colors, TButtonState::Disabled);
    EXPECT_EQ(image.pixel(2, 2), Colors.Shadow.rgb()) << "grey";
    EXPECT_EQ(image.pixel(6, 6), Colors.Highlight.rgb()) << "white";
    EXPECT_EQ(image.pixel(0, 7), Face()) << "transparent";
    EXPECT_EQ(image.pixel(7, 0), Blue) << "any other colour stays";
}

TEST(ButtonGlyph, DisabledSingleCellIsEmbossed) {
    const QImage strip = FourCellStrip().copy(0, 0, 8, 8);
    // With one cell there is no disabled cell, so the shape is embossed. The red square at 2..5
    // turns to shadow, and a highlight copy one pixel right and down shows where x or y is 6.
    const QImage image = TButtonGlyph::CreateImage(strip, 1, Olive, Colors, TButtonState::Disabled);
    EXPECT_EQ(image.pixel(2, 2), Colors.Shadow.rgb());
    EXPECT_EQ(image.pixel(5, 5), Colors.Shadow.rgb());
    EXPECT_EQ(image.pixel(6, 6), Colors.Highlight.rgb()) << "the shape one pixel right and down";
    EXPECT_EQ(image.pixel(6, 3), Colors.Highlight.rgb());
    EXPECT_EQ(image.pixel(1, 1), Face());
    EXPECT_EQ(image.pixel(7, 7), Face());

    // A drawing for a device pixel ratio of 2 is offset by one logical pixel, two pixels.
    QImage large = strip.scaled(16, 16);
    large.setDevicePixelRatio(2);
    const QImage embossed =
        TButtonGlyph::CreateImage(large, 1, Olive, Colors, TButtonState::Disabled);
    EXPECT_EQ(embossed.devicePixelRatio(), 2.0);
    EXPECT_EQ(embossed.pixel(12, 12), Colors.Highlight.rgb());
    EXPECT_EQ(embossed.pixel(13, 13), Colors.Highlight.rgb());
    EXPECT_EQ(embossed.pixel(14, 14), Face());
}

TEST(ButtonGlyph, TranslucentPixelsAreBlendedOntoTheFace) {
    QImage strip(4, 4, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    strip.setPixel(1, 1, qRgba(0, 0, 255, 255));
    strip.setPixel(2, 1, qRgba(0, 0, 255, 128));
    const TGlyphColors colors{QColor(255, 0, 0), Qt::white, Qt::gray};
    // Alpha blending over the red face: (0,0) at alpha 0 shows the face, opaque blue at (1,1)
    // stays blue, and blue at alpha 128 on (2,1) mixes to red 127 and blue 128.
    const QImage up = TButtonGlyph::CreateImage(strip, 1, 0, colors, TButtonState::Up);
    EXPECT_EQ(up.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(up.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(up.pixel(2, 1), qRgb(127, 0, 128));
}

TEST(ButtonGlyph, RefusesStripsWithoutCells) {
    // A null image is refused, and so is a 3-pixel strip split into 4 cells, whose cells are
    // narrower than one pixel.
    for (const QImage& strip : {QImage(), QImage(3, 8, QImage::Format_ARGB32)}) {
        EXPECT_TRUE(TButtonGlyph::CreateImage(strip, 4, Olive, Colors, TButtonState::Up).isNull());
    }
    TButtonGlyph glyph;
    glyph.SetGlyph(QImage(3, 8, QImage::Format_ARGB32));
    glyph.SetNumGlyphs(4);
    // The glyph refuses the same strip and takes no list slot for the state, so the index stays
    // −1.
    EXPECT_TRUE(glyph.StateImage(TButtonState::Up).isNull());
    EXPECT_EQ(glyph.ImageIndex(TButtonState::Up), -1);
}

} // namespace
