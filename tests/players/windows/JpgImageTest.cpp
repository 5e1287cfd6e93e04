// The photo routines: JPEG written baseline, colour, quality 90; JPEG and Windows bitmap
// read back; damaged data of every kind refused cleanly.

#include "players/JpgImage.h"

#include "WindowTestSupport.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Paints four solid blocks, and for odd sizes the right and bottom blocks take the extra pixel.
// For example, w = 5 gives a 2-pixel left and a 3-pixel right block, so the four rectangles always
// cover the whole image.
QImage Quadrants(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(200, 30, 30));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 160, 40));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(30, 50, 200));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(240, 220, 40));
    return image;
}

// Uses EXPECT_TRUE because gtest's fatal ASSERT macros only work in void functions; on failure the
// test goes on with whatever EncodeJpeg left in the array.
QByteArray Jpeg(const QImage& image) {
    QByteArray jpeg;
    EXPECT_TRUE(EncodeJpeg(image, jpeg));
    return jpeg;
}

// The marker segments of a JPEG up to the first scan: (marker, offset of its length).
std::vector<std::pair<uint8_t, int>> Segments(const QByteArray& jpeg) {
    std::vector<std::pair<uint8_t, int>> out;
    // Starts past the two-byte start-of-image marker. Each segment is 0xFF, a marker byte, then a
    // big-endian length that counts its own two bytes, so the next segment begins 2 + length bytes
    // later. For example, a segment at offset 2 with length 16 puts the next one at 20.
    int i = 2;
    // The walk stops at a byte that is not 0xFF, or when fewer than four bytes remain, so a short
    // array yields a shorter list instead of a read past its end.
    while (i + 4 <= jpeg.size() && uint8_t(jpeg[i]) == 0xFF) {
        const auto marker = uint8_t(jpeg[i + 1]);
        out.emplace_back(marker, i + 2);
        // The start-of-scan segment is still recorded before the walk ends, since entropy-coded
        // data follows it rather than further segments.
        if (marker == 0xDA) {
            break;
        }
        i += 2 + (uint8_t(jpeg[i + 2]) << 8 | uint8_t(jpeg[i + 3]));
    }
    return out;
}

TEST(JpgImageTest, EncodesBaselineColourAtQualityNinety) {
    const QByteArray jpeg = Jpeg(Quadrants(64, 48));
    ASSERT_GE(jpeg.size(), 4);
    EXPECT_EQ(uint8_t(jpeg[0]), 0xFF);
    EXPECT_EQ(uint8_t(jpeg[1]), 0xD8);
    bool baseline = false;
    bool progressive = false;
    int firstQuant = -1;
    // `at` is the offset of the length field, so at + 2 is the first payload byte. In the baseline
    // frame header that byte is the sample precision, followed by the height, width and component
    // count read below.
    for (auto [marker, at] : Segments(jpeg)) {
        if (marker == 0xC0) {
            baseline = true;
            // Height, width, then three components: colour, not greyscale.
            EXPECT_EQ(uint8_t(jpeg[at + 3]) << 8 | uint8_t(jpeg[at + 4]), 48);
            EXPECT_EQ(uint8_t(jpeg[at + 5]) << 8 | uint8_t(jpeg[at + 6]), 64);
            EXPECT_EQ(uint8_t(jpeg[at + 7]), 3);
        }
        // A progressive frame header anywhere before the scan fails the test, even if a baseline
        // one is also present.
        progressive = progressive || marker == 0xC2;
        // Only the first quantisation segment counts. Its byte at + 2 holds the precision and
        // table number, so at + 3 is the table's first entry.
        if (marker == 0xDB && firstQuant < 0) {
            firstQuant = uint8_t(jpeg[at + 3]);
        }
    }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);
    // The luminance table's first entry is 16 at quality 50 and 3 at quality 90.
    EXPECT_EQ(firstQuant, 3);
}

TEST(JpgImageTest, RoundTripKeepsSizeAndColours) {
    QImage decoded;
    ASSERT_TRUE(DecodeJpeg(Jpeg(Quadrants(80, 60)), decoded));
    ASSERT_EQ(decoded.size(), QSize(80, 60));
    // Sample points sit ten pixels inside each quadrant, away from the borders where JPEG's block
    // compression mixes neighbouring colours; Near absorbs the remaining loss.
    EXPECT_TRUE(Near(decoded.pixel(10, 10), qRgb(200, 30, 30)));
    EXPECT_TRUE(Near(decoded.pixel(70, 10), qRgb(30, 160, 40)));
    EXPECT_TRUE(Near(decoded.pixel(10, 50), qRgb(30, 50, 200)));
    EXPECT_TRUE(Near(decoded.pixel(70, 50), qRgb(240, 220, 40)));
}

TEST(JpgImageTest, ImagesWithTransparencyAreEncodedOnWhite) {
    QImage image(20, 20, QImage::Format_ARGB32);
    // Every pixel is fully transparent, so the decoded centre must be the white background, within
    // a tolerance of 4.
    image.fill(Qt::transparent);
    QImage decoded;
    ASSERT_TRUE(DecodeJpeg(Jpeg(image), decoded));
    EXPECT_TRUE(Near(decoded.pixel(10, 10), qRgb(255, 255, 255), 4));
}

TEST(JpgImageTest, SavePhotoByKindOfPicture) {
    // Starts non-empty so the test can see SavePhoto clear the stream for an empty picture rather
    // than leave the old bytes.
    QByteArray stream = "old";
    ASSERT_TRUE(SavePhoto(TPicture(), stream));
    EXPECT_TRUE(stream.isEmpty()) << "no picture gives an empty stream";

    const QByteArray jpeg = Jpeg(Quadrants(16, 16));
    // The picture carries both a bitmap and its JPEG bytes. The stream is compared byte for byte,
    // so those bytes must be written as they are, not encoded again.
    ASSERT_TRUE(SavePhoto(TPicture{Quadrants(16, 16), jpeg}, stream));
    EXPECT_EQ(stream, jpeg) << "a JPEG is written unchanged";

    // FromBitmap gives a picture with no JPEG bytes, so SavePhoto must encode it; only the size is
    // checked because the encoding is lossy.
    ASSERT_TRUE(SavePhoto(TPicture::FromBitmap(Quadrants(30, 40)), stream));
    QImage decoded;
    ASSERT_TRUE(DecodeJpeg(stream, decoded)) << "a bitmap is encoded as JPEG";
    EXPECT_EQ(decoded.size(), QSize(30, 40));
}

TEST(JpgImageTest, LoadPhotoReadsJpegThenBitmap) {
    const QByteArray jpeg = Jpeg(Quadrants(40, 30));
    TPicture picture;
    QString error;
    ASSERT_TRUE(LoadPhoto(picture, jpeg, error));
    EXPECT_TRUE(picture.IsJpeg());
    EXPECT_EQ(picture.Jpeg, jpeg);
    EXPECT_EQ(picture.Bitmap.size(), QSize(40, 30));

    const QByteArray bmp = BitmapFileImage(Quadrants(12, 10));
    ASSERT_TRUE(bmp.startsWith("BM"));
    ASSERT_TRUE(LoadPhoto(picture, bmp, error));
    EXPECT_FALSE(picture.IsJpeg());
    EXPECT_EQ(picture.Bitmap.size(), QSize(12, 10));
    // Bitmap storage loses nothing, so an exact pixel comparison is possible here, unlike the JPEG
    // checks that need Near.
    EXPECT_EQ(picture.Bitmap.pixel(1, 1), qRgb(200, 30, 30)) << "a bitmap is exact";
}

TEST(JpgImageTest, NeitherJpegNorBitmapIsRefusedWithAMessage) {
    // Each input resembles a format or none: a bare start-of-image marker, the bitmap signature
    // with no header, and a real PNG, which LoadPhoto must not accept.
    const struct {
        const char* Name;
        QByteArray Data;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("hello, world")},
        {"JPEG signature only", QByteArray("\xFF\xD8\xFF", 3)},
        {"BM and nothing", QByteArray("BM")},
        {"PNG",
         [] {
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             Quadrants(8, 8).save(&buffer, "PNG");
             return png;
         }()},
    };
    for (const auto& c : cases) {
        // The picture is filled with a 4 × 4 bitmap first, so the size check below proves that a
        // refused load leaves it untouched.
        TPicture picture = TPicture::FromBitmap(Quadrants(4, 4));
        QString error;
        EXPECT_FALSE(LoadPhoto(picture, c.Data, error)) << c.Name;
        EXPECT_FALSE(error.isEmpty()) << c.Name;
        EXPECT_EQ(picture.Bitmap.size(), QSize(4, 4)) << c.Name << ": picture kept";
    }
}

TEST(JpgImageTest, EveryTruncationOfAJpegFailsCleanly) {
    const QByteArray jpeg = Jpeg(Quadrants(48, 40));
    // Cutting before the end-of-image marker loses image data: each such prefix must be
    // refused, none may crash or read past its end.
    for (qsizetype n = 0; n < jpeg.size() - 2; ++n) {
        QImage image;
        // n = 0 gives an empty array, so the empty input is covered as well.
        EXPECT_FALSE(DecodeJpeg(jpeg.left(n), image)) << "prefix of " << n << " bytes";
        // A failed decode must also leave the output image null rather than partly filled.
        EXPECT_TRUE(image.isNull());
    }
}

TEST(JpgImageTest, DamagedBytesNeverCrash) {
    const QByteArray jpeg = Jpeg(Quadrants(64, 64));
    // A fixed seed damages the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(12345);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = jpeg;
        // One to eight bytes are overwritten, each at a random position with a random value; a new
        // byte may happen to equal the old one.
        const int flips = 1 + int(random.bounded(8));
        for (int f = 0; f < flips; ++f) {
            damaged[qsizetype(random.bounded(int(damaged.size())))] = char(random.bounded(256));
        }
        QImage image;
        if (!DecodeJpeg(damaged, image)) {
            ++refused;
        } else {
            // A damaged copy may still decode, and the test then requires the size from the frame
            // header, 64 × 64.
            EXPECT_EQ(image.size(), QSize(64, 64)) << "a decoded picture has the header's size";
        }
    }
    // At least one of the 400 damaged copies must be refused, so the decoder is shown to detect
    // damage at all.
    EXPECT_GT(refused, 0);
    for (int round = 0; round < 200; ++round) {
        // Random noise of 0 to 1999 bytes. Only crashes are sought here, so LoadPhoto's results
        // are ignored.
        QByteArray noise(qsizetype(random.bounded(2000)), 0);
        for (auto& b : noise) {
            b = char(random.bounded(256));
        }
        // Every second round begins with the JPEG start-of-image marker, so the noise is offered
        // both as JPEG and as unrecognised data.
        if (round % 2 == 0 && noise.size() >= 2) {
            noise[0] = char(0xFF);
            noise[1] = char(0xD8);
        }
        TPicture picture;
        QString error;
        LoadPhoto(picture, noise, error);
        // The same noise then gets the bitmap signature, to feed the bitmap reader with garbage
        // too.
        noise[0] = 'B';
        if (noise.size() > 1) {
            noise[1] = 'M';
        }
        LoadPhoto(picture, noise, error);
    }
}

TEST(JpgImageTest, AHeaderClaimingAHugePictureIsRefused) {
    QByteArray jpeg = Jpeg(Quadrants(16, 16));
    // Only the baseline frame header is patched; at + 3 to at + 6 are the high and low bytes of
    // its height and width.
    for (auto [marker, at] : Segments(jpeg)) {
        if (marker == 0xC0) {
            // 60000 × 60000: far beyond what a photograph may be.
            jpeg[at + 3] = char(0xEA);
            jpeg[at + 4] = char(0x60);
            jpeg[at + 5] = char(0xEA);
            jpeg[at + 6] = char(0x60);
        }
    }
    QImage image;
    EXPECT_FALSE(DecodeJpeg(jpeg, image));
}

TEST(JpgImageTest, GreyscaleJpegComesBackAsColourPicture) {
    QImage grey(20, 10, QImage::Format_Grayscale8);
    grey.fill(128);
    QByteArray jpeg;
    // A greyscale file made by the encoder of the test's own Qt, not by ours.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Without a JPEG writer plugin in this Qt, the test is skipped rather than failed.
    if (!grey.save(&buffer, "JPEG")) {
        GTEST_SKIP() << "no JPEG writer in this Qt";
    }
    QImage decoded;
    ASSERT_TRUE(DecodeJpeg(jpeg, decoded));
    // Greyscale input must come back as 32-bit RGB, with mid grey 128 in each channel within 3.
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    EXPECT_TRUE(Near(decoded.pixel(5, 5), qRgb(128, 128, 128), 3));
}

} // namespace
