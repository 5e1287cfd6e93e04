// How the coloured button looks: face, edges, pressed and focused drawing, the disabled
// caption and glyph, where glyph and caption go; and screenshots of the button in its
// kinds and states.

#include "resources/BuiltInImages.h"
#include "tests/widgets/TestApp.h"
#include "widgets/ButtonWithColor.h"

#include <QPainter>
#include <QTest>

namespace {

// Each role has a distinct colour, so every edge pixel can be matched to exactly one role.
const QColor ButtonFace(212, 208, 200);
const QColor Light(255, 255, 255);
const QColor Midlight(232, 230, 226);
const QColor Dark(128, 128, 128);
const QColor Shadow(64, 64, 64);
const QColor Frame(0, 0, 0);
const QColor PanelColour(160, 160, 128); // the message and promotion windows' panels
const QRgb Olive = qRgb(128, 128, 0);

// Fixes every palette role the checks below compare pixels with. WindowText is the black Frame
// seen around a focused button.
QPalette TestPalette() {
    QPalette palette;
    palette.setColor(QPalette::Button, ButtonFace);
    palette.setColor(QPalette::Light, Light);
    palette.setColor(QPalette::Midlight, Midlight);
    palette.setColor(QPalette::Dark, Dark);
    palette.setColor(QPalette::Shadow, Shadow);
    palette.setColor(QPalette::WindowText, Frame);
    palette.setColor(QPalette::ButtonText, Qt::black);
    return palette;
}

// A window holding buttons. It is never shown: a shown window would hand its first button
// the focus, and the drawing depends on the focus.
struct THost {
    QWidget Window;
    THost() {
        Window.setPalette(TestPalette());
        Window.resize(400, 300);
    }
    // Window owns the button and deletes it, so the tests never delete buttons themselves.
    TBitBtnWithColor* Add(QRect geometry) {
        auto* button = new TBitBtnWithColor(&Window);
        button->setGeometry(geometry);
        return button;
    }
};

QImage Grab(QWidget* widget) {
    // RGB32 makes every pixel opaque, so pixel() can be compared directly with opaque qRgb values.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels inside area that satisfy test.
template <typename Test> QRect Find(const QImage& image, const QRect& area, Test test) {
    // A null QRect united with a pixel's rectangle becomes that rectangle, so box stays empty
    // exactly when no pixel passes.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

bool Darkish(QRgb p) {
    // Black caption pixels pass, but so would pure blue (gray 39) and Shadow (gray 64). That is
    // why caption searches keep to the face, or to the right of a blue glyph.
    return qGray(p) < 70;
}

// A 12 × 12 glyph: a blue 10 × 10 square on olive.
QImage BlueSquareGlyph() {
    QImage glyph(12, 12, QImage::Format_RGB32);
    glyph.fill(Olive);
    // The one-pixel olive border sits where the glyph's bottom-left pixel is, so it is the
    // transparent colour and only the 10 × 10 blue square should appear in the button.
    QPainter(&glyph).fillRect(QRect(1, 1, 10, 10), QColor(0, 0, 255));
    return glyph;
}

TEST(BitBtnWithColorPaint, RedFaceRaisedAndPressed) {
    THost host;
    TBitBtnWithColor* button = host.Add(QRect(10, 10, 75, 25));
    button->SetColor(Qt::red);
    button->SetCaption(QStringLiteral("Ok"));

    // Raised edges, from outside in: Midlight then Light on the top-left, Shadow then Dark on the
    // bottom-right. The red face starts at (3,3) and ends at (71,21).
    const QImage up = Grab(button);
    EXPECT_EQ(up.pixelColor(0, 0), Midlight);
    EXPECT_EQ(up.pixelColor(1, 1), Light);
    EXPECT_EQ(up.pixelColor(74, 24), Shadow);
    EXPECT_EQ(up.pixelColor(73, 23), Dark);
    EXPECT_EQ(up.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(up.pixelColor(71, 21), QColor(Qt::red));
    // The face, 3..71 by 3..21, keeps the darkish Shadow edge out of the caption search. Its
    // centre, (37,12), is where a centred caption should land.
    const QRect face(3, 3, 69, 19);
    const QRect text = Find(up, face, Darkish);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), 37, 2) << "caption centred";
    EXPECT_NEAR(text.center().y(), 12, 2);

    // Pressed, the edges become a single Dark outline and the red reaches (1,1). The caption moves
    // one pixel right and down, which is why the search area grows by one.
    button->setDown(true);
    const QImage down = Grab(button);
    EXPECT_EQ(down.pixelColor(0, 0), Dark) << "no raised edge, a shadow outline";
    EXPECT_EQ(down.pixelColor(74, 24), Dark);
    EXPECT_EQ(down.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(down.pixelColor(72, 22), QColor(Qt::red));
    EXPECT_EQ(Find(down, face.adjusted(0, 0, 1, 1), Darkish), text.translated(1, 1));
    EXPECT_TRUE(SaveScreenshot(QPixmap::fromImage(up), QStringLiteral("button_red_up")));
    EXPECT_TRUE(SaveScreenshot(QPixmap::fromImage(down), QStringLiteral("button_red_down")));
}

TEST(BitBtnWithColorPaint, FocusedButtonHasAFrameAndAFocusRectangle) {
    THost host;
    TBitBtnWithColor* button = host.Add(QRect(10, 10, 75, 25));
    button->SetColor(PanelColour);
    // BkOK makes the button the default, and the assertion relies on a default button reporting
    // the focus while no other widget has it.
    button->SetKind(bkOK);
    ASSERT_TRUE(button->IsFocused()) << "the default button while nothing else has the focus";

    const QImage image = Grab(button);
    // The black frame takes the outermost pixel and moves the raised edge one pixel in: Midlight
    // at (1,1), Light at (2,2).
    EXPECT_EQ(image.pixelColor(0, 0), Frame);
    EXPECT_EQ(image.pixelColor(74, 24), Frame);
    EXPECT_EQ(image.pixelColor(1, 1), Midlight) << "the raised edge inside the frame";
    EXPECT_EQ(image.pixelColor(2, 2), Light);
    // The focus rectangle is dotted: (4,4) and (6,4) are black, with the face colour at (5,4)
    // between them.
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::black)) << "focus rectangle dots";
    EXPECT_EQ(image.pixelColor(6, 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 4), PanelColour);
}

TEST(BitBtnWithColorPaint, DisabledShowsEmbossedGlyphAndGreyCaption) {
    THost host;
    TBitBtnWithColor* button = host.Add(QRect(10, 10, 90, 25));
    button->SetColor(PanelColour);
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Olive);
    QPainter(&glyph).fillRect(QRect(3, 3, 10, 10), QColor(0, 0, 160));
    button->SetGlyph(glyph);
    button->SetCaption(QStringLiteral("Нет"));
    button->setEnabled(false);

    const QImage image = Grab(button);
    // Recomputes where the button placed glyph and caption. The face is 84 × 19 from (3,3), that
    // is 90 − 6 by 25 − 6, with the 16 × 16 glyph and the caption measured with its mnemonic.
    const TButtonLayoutResult layout = CalcButtonLayout(
        QRect(3, 3, 84, 19), QSize(16, 16),
        button->fontMetrics().size(Qt::TextShowMnemonic, button->Caption()), blGlyphLeft, -1, 4);
    // One pixel larger than the glyph, to hold the highlight copy drawn one pixel right and down.
    const QRect glyphArea(layout.GlyphPos, QSize(17, 17));
    EXPECT_TRUE(Find(image, image.rect(), [](QRgb p) { return p == qRgb(0, 0, 160); }).isEmpty())
        << "none of the glyph's own colour";
    EXPECT_FALSE(Find(image, glyphArea, [](QRgb p) { return p == Dark.rgb(); }).isEmpty());
    EXPECT_FALSE(Find(image, glyphArea, [](QRgb p) { return p == Light.rgb(); }).isEmpty());

    // Grown one pixel up and left and two down and right, to take in the white shadow drawn offset
    // from the grey caption.
    const QRect textArea = layout.TextBounds.adjusted(-1, -1, 2, 2);
    EXPECT_TRUE(Find(image, textArea, Darkish).isEmpty()) << "no black caption";
    EXPECT_FALSE(Find(image, textArea, [](QRgb p) { return qGray(p) > 235; }).isEmpty())
        << "a white shadow";
    EXPECT_FALSE(Find(image, textArea,
                      [](QRgb p) {
                          return std::abs(qRed(p) - 128) < 16 && std::abs(qGreen(p) - 128) < 16 &&
                                 std::abs(qBlue(p) - 128) < 16;
                      })
                     .isEmpty())
        << "a grey caption";
    EXPECT_TRUE(SaveScreenshot(QPixmap::fromImage(image), QStringLiteral("button_disabled_glyph")));
}

TEST(BitBtnWithColorPaint, GlyphStandsWhereLayoutMarginAndSpacingPutIt) {
    struct TCase {
        const char* Name;
        TButtonLayout Layout;
        int Margin;
        int Spacing;
        const char* Caption;
        QPoint Glyph;  // top-left pixel of the glyph in the 100 × 40 button
        int TextLeast; // the caption starts at or right of this x (−1: no caption)
    };
    // Not focused and not down, glyph and caption go into the face: (3, 3) to (96, 36).
    const TCase cases[] = {
        {"left, margin 4", blGlyphLeft, 4, 4, "", {7, 14}, -1},
        {"right, margin 6", blGlyphRight, 6, 4, "", {79, 14}, -1},
        {"top, margin 2", blGlyphTop, 2, 4, "", {44, 5}, -1},
        {"bottom, margin 0", blGlyphBottom, 0, 4, "", {44, 25}, -1},
        {"centred", blGlyphLeft, -1, 4, "", {44, 14}, -1},
        {"left with a caption", blGlyphLeft, 4, 10, "Да", {7, 14}, 29},
    };
    // The face is 94 × 34 from (3,3). Margin 4 puts the glyph at x = 3 + 4 = 7, and centring gives
    // y = 3 + 11 = 14. On the right, margin 6 gives 3 + 94 − 6 − 12 = 79.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THost host;
        TBitBtnWithColor* button = host.Add(QRect(10, 10, 100, 40));
        button->SetGlyph(BlueSquareGlyph());
        button->SetCaption(QString::fromUtf8(c.Caption));
        button->SetLayout(c.Layout);
        button->SetMargin(c.Margin);
        button->SetSpacing(c.Spacing);
        const QImage image = Grab(button);
        const QRect blue = Find(image, image.rect(), [](QRgb p) { return p == qRgb(0, 0, 255); });
        // The blue square sits one pixel inside the glyph's corner, because of the olive border.
        EXPECT_EQ(blue, QRect(c.Glyph + QPoint(1, 1), QSize(10, 10)));
        // No olive anywhere: the border is painted in the face colour.
        EXPECT_TRUE(Find(image, image.rect(), [](QRgb p) { return p == Olive; }).isEmpty());
        if (c.TextLeast >= 0) {
            // The search starts right of the blue square, which Darkish would also accept, and
            // covers the face rows 3..36. With margin 4 and spacing 10, the caption should start
            // at 7 + 12 + 10 = 29.
            const QRect text =
                Find(image, QRect(blue.right() + 1, 3, 96 - blue.right(), 34), Darkish);
            ASSERT_FALSE(text.isEmpty());
            EXPECT_GE(text.left(), c.TextLeast);
            EXPECT_LE(text.left(), c.TextLeast + 2);
        }
    }
}

TEST(BitBtnWithColorPaint, NewColourRepaintsTheGlyphBackground) {
    THost host;
    TBitBtnWithColor* button = host.Add(QRect(10, 10, 60, 30));
    button->SetGlyph(BlueSquareGlyph());
    button->SetColor(PanelColour);
    // The glyph's corner pixel, its transparent colour, shows the face.
    const QPoint corner(24, 9);
    EXPECT_EQ(Grab(button).pixelColor(corner), PanelColour);
    button->SetColor(QColor(200, 40, 40));
    const QImage image = Grab(button);
    // After the colour change, the glyph's transparent pixels show the new face, while its blue
    // stays.
    EXPECT_EQ(image.pixelColor(corner), QColor(200, 40, 40));
    EXPECT_EQ(image.pixel(corner + QPoint(1, 1)), qRgb(0, 0, 255));
}

// --- Screenshots --------------------------------------------------------------------

TEST(BitBtnWithColorScreenshot, KindsInTheirStates) {
    const TBitBtnWithColorKind kinds[] = {bkOK,    bkCancel, bkYes,   bkNo,     bkHelp,
                                          bkClose, bkAbort,  bkRetry, bkIgnore, bkAll};
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, PanelColour);
    window.setPalette(palette);
    // There is one row per kind and one column per state: 10 rows of 33 pixels and 4 columns of
    // 110, plus 10, give a 450 × 340 window.
    window.resize(4 * 110 + 10, 10 * 33 + 10);
    for (int row = 0; row < 10; ++row) {
        for (int state = 0; state < 4; ++state) {
            auto* button = new TBitBtnWithColor(&window);
            button->setGeometry(10 + state * 110, 8 + row * 33, 100, 27);
            button->SetColor(PanelColour);
            button->SetKind(kinds[row]);
            // Columns: normal, the focused default button, pressed, disabled.
            button->SetDefault(state == 1);
            button->setDown(state == 2);
            button->setEnabled(state != 3);
        }
    }
    // Only SaveScreenshot's success is checked; nothing in the picture is compared.
    EXPECT_TRUE(SaveScreenshot(window.grab(), QStringLiteral("buttons_kinds_states")));
}

TEST(BitBtnWithColorScreenshot, ColoursAndLayouts) {
    QWidget window;
    window.resize(440, 150);
    struct TSample {
        QColor Color;
        TButtonLayout Layout;
        const char* Caption;
        QRect Geometry;
    };
    const TSample samples[] = {
        {Qt::red, blGlyphLeft, "Ok", {10, 10, 75, 25}},
        {PanelColour, blGlyphLeft, "Ok", {95, 10, 75, 25}},
        {QColor(150, 190, 230), blGlyphRight, "Далее", {180, 10, 100, 25}},
        {QColor(200, 230, 170), blGlyphTop, "Сверху", {290, 10, 70, 60}},
        {QColor(240, 220, 150), blGlyphBottom, "Снизу", {370, 10, 60, 60}},
        {QColor(60, 70, 90), blGlyphLeft, "Тёмная", {10, 45, 100, 25}},
    };
    int i = 0;
    for (const TSample& s : samples) {
        auto* button = new TBitBtnWithColor(&window);
        button->setGeometry(s.Geometry);
        button->SetColor(s.Color);
        if (i != 0) {
            button->SetGlyph(
                BuiltInGlyph(i % 2 == 0 ? QStringLiteral("ARROWRIGHT") : QStringLiteral("BBCOK")));
        }
        button->SetLayout(s.Layout);
        button->SetCaption(QString::fromUtf8(s.Caption));
        // Only the dark sample, with lightness (90 + 60) / 2 = 75, falls below 100 and gets white
        // caption text. Red has a lightness of 127.
        if (s.Color.lightness() < 100) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, Qt::white);
            button->setPalette(palette);
        }
        ++i;
    }
    EXPECT_TRUE(SaveScreenshot(window.grab(), QStringLiteral("buttons_colours_layouts")));
}

// The promotion picker's four square buttons with the built-in promotion pictures.
TEST(BitBtnWithColorScreenshot, PromotionButtons) {
    // A strip of 32 × 32 pictures side by side, with picture k starting at x = 32 × k.
    const QImage pictures = BuiltInPicture(QStringLiteral("PROMOTION"));
    ASSERT_FALSE(pictures.isNull());
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, PanelColour);
    window.setPalette(palette);
    // Four 40-pixel buttons, 42 apart from x = 4, end at 4 + 3 × 42 + 40 = 170.
    window.resize(173, 53);
    TBitBtnWithColor* buttons[4];
    for (int k = 0; k < 4; ++k) {
        auto* button = buttons[k] = new TBitBtnWithColor(&window);
        button->setGeometry(4 + k * 42, 6, 40, 40);
        button->SetColor(PanelColour);
        button->SetGlyph(pictures.copy(k * 32, 0, 32, 32));
        button->SetModalResult(mrOk);
        // A square 32 × 32 picture is one cell wide, so the button keeps one cell.
        EXPECT_EQ(button->NumGlyphs(), 1);
        button->SetDefault(k == 0);
    }
    const QImage image = window.grab().toImage();
    // The pictures stay inside the raised edges of the buttons that are not focused.
    for (int k = 1; k < 4; ++k) {
        const QPalette& colours = buttons[k]->palette();
        // This is the bottom-right pixel of button k. Button 0 is skipped because, as the default,
        // its outer edge is the frame rather than Shadow.
        const QPoint corner(4 + k * 42 + 39, 6 + 39);
        EXPECT_EQ(image.pixel(corner), colours.color(QPalette::Shadow).rgb());
        EXPECT_EQ(image.pixel(corner - QPoint(1, 1)), colours.color(QPalette::Dark).rgb());
    }
    EXPECT_TRUE(SaveScreenshot(QPixmap::fromImage(image), QStringLiteral("buttons_promotion")));
}

} // namespace
