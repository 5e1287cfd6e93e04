#pragma once
// Photographs between an image control and their stored form. A photograph is stored as a
// JPEG file image (baseline, colour, quality 90); a Windows bitmap file image is accepted
// in its place when reading. libjpeg does the work in memory, and a damaged or truncated
// JPEG comes back as a failure: nothing in here ends the program or reads past a buffer.

#include <QByteArray>
#include <QImage>
#include <QString>

// What an image control holds: the pixels, and the JPEG file image they were decoded from
// when the picture is a JPEG (a bitmap has none).
struct TPicture {
    QImage Bitmap;   // null: no picture
    QByteArray Jpeg; // not empty: the picture is this JPEG

    bool IsEmpty() const { return Bitmap.isNull(); }
    bool IsJpeg() const { return !Jpeg.isEmpty(); }
    void Clear() { *this = TPicture(); }

    static TPicture FromBitmap(const QImage& bitmap) { return {bitmap, {}}; }
};

inline constexpr int PhotoJpegQuality = 90;

// Pictures with more pixels than this are refused rather than decoded (the JPEG header
// of a damaged file may claim 65 000 × 65 000).
inline constexpr qint64 MaxPicturePixels = qint64(64) * 1024 * 1024;

// Encodes image as a baseline colour JPEG. False (jpeg untouched) for a null image or one
// that JPEG cannot hold.
bool EncodeJpeg(const QImage& image, QByteArray& jpeg, int quality = PhotoJpegQuality);

// Decodes a whole JPEG file image into an RGB32 image. Any damage, a truncated file, a
// picture larger than MaxPicturePixels or a file of endless scans gives false (image
// untouched).
bool DecodeJpeg(const QByteArray& jpeg, QImage& image);

// A Windows bitmap file image of image, and the image of one (false when it is not one).
QByteArray BitmapFileImage(const QImage& image);
bool DecodeBitmapFileImage(const QByteArray& data, QImage& image);

// The stored form of picture: nothing (size 0) for no picture, the JPEG unchanged for a
// JPEG, a new JPEG for a bitmap. False when a bitmap cannot be encoded (stream empty).
bool SavePhoto(const TPicture& picture, QByteArray& stream);

// Reads a stored photograph: a JPEG, or failing that a Windows bitmap. When it is neither,
// picture is left as it was and error holds a Russian message.
bool LoadPhoto(TPicture& picture, const QByteArray& stream, QString& error);
