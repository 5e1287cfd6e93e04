#include "players/JpgImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file that claims more scans than this is damaged or made to keep the decoder busy.
constexpr int MaxJpegScans = 500;

// libjpeg reports errors through this manager. Errors and warnings about damaged data
// jump back to the setjmp of the running call; nothing is printed.
struct TJpegError {
    jpeg_error_mgr Manager; // first, so that cinfo->err points at the whole struct
    std::jmp_buf Jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<TJpegError*>(cinfo->err)->Jump, 1);
}

void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) {
        return; // trace messages
    }
    // Warnings mean damaged data (a truncated file, a bad code), except for the two
    // that only say the file is newer or stranger than the decoder knows.
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) {
        return;
    }
    std::longjmp(reinterpret_cast<TJpegError*>(cinfo->err)->Jump, 1);
}

void JpegOutputMessage(j_common_ptr) {}

void InstallErrorManager(TJpegError& error) {
    jpeg_std_error(&error.Manager);
    error.Manager.error_exit = JpegErrorExit;
    error.Manager.emit_message = JpegEmitMessage;
    error.Manager.output_message = JpegOutputMessage;
}

void JpegProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MaxJpegScans) {
        JpegErrorExit(cinfo);
    }
}

// Where decoded rows go. Allocated once the header has been read.
struct TDecodeTarget {
    QImage Image;
    bool Cmyk = false;
};

// The part of decoding that libjpeg may jump out of. Every object with a destructor lives
// in the caller's frame; nothing here is read after the jump.
bool RunDecode(j_decompress_ptr info, TJpegError* error, const unsigned char* data,
               unsigned long size, TDecodeTarget* target) {
    if (setjmp(error->Jump)) {
        return false;
    }
    jpeg_mem_src(info, data, size);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    if (info->image_width == 0 || info->image_height == 0 ||
        qint64(info->image_width) * info->image_height > MaxPicturePixels) {
        return false;
    }
    switch (info->jpeg_color_space) {
    case JCS_GRAYSCALE:
        info->out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info->out_color_space = JCS_CMYK;
        target->Cmyk = true;
        break;
    default:
        info->out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(info);
    const QImage::Format format = info->out_color_space == JCS_GRAYSCALE ? QImage::Format_Grayscale8
                                  : target->Cmyk                         ? QImage::Format_RGB32
                                                                         : QImage::Format_RGB888;
    target->Image = QImage(int(info->output_width), int(info->output_height), format);
    if (target->Image.isNull()) {
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = target->Image.scanLine(int(info->output_scanline));
        if (jpeg_read_scanlines(info, &row, 1) != 1) {
            return false;
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

// The part of encoding that libjpeg may jump out of; see RunDecode.
bool RunEncode(j_compress_ptr info, TJpegError* error, const QImage* rgb, int quality,
               unsigned char** buffer, unsigned long* size) {
    if (setjmp(error->Jump)) {
        return false;
    }
    jpeg_mem_dest(info, buffer, size);
    info->image_width = JDIMENSION(rgb->width());
    info->image_height = JDIMENSION(rgb->height());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        // libjpeg does not write through the row pointer when compressing.
        JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(int(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

// Adobe's CMYK JPEGs store the inks inverted: 255 is no ink.
void CmykToRgb(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const auto* p = reinterpret_cast<const uchar*>(line + x);
            const int k = p[3];
            line[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
        }
    }
}

} // namespace

bool DecodeJpeg(const QByteArray& jpeg, QImage& image) {
    if (jpeg.size() < 4) {
        return false;
    }
    jpeg_decompress_struct info{};
    TJpegError error{};
    InstallErrorManager(error);
    info.err = &error.Manager;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = JpegProgress;
    TDecodeTarget target;

    jpeg_create_decompress(&info);
    info.progress = &progress;
    const bool ok =
        RunDecode(&info, &error, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                  static_cast<unsigned long>(jpeg.size()), &target);
    jpeg_destroy_decompress(&info);
    if (!ok) {
        return false;
    }
    if (target.Cmyk) {
        CmykToRgb(target.Image);
        image = target.Image;
    } else {
        image = target.Image.convertToFormat(QImage::Format_RGB32);
    }
    return true;
}

bool EncodeJpeg(const QImage& image, QByteArray& jpeg, int quality) {
    if (image.isNull() || image.width() > JPEG_MAX_DIMENSION ||
        image.height() > JPEG_MAX_DIMENSION) {
        return false;
    }
    // A picture with transparent parts is put on white first, as on the screen.
    QImage rgb;
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        rgb = flat.convertToFormat(QImage::Format_RGB888);
    } else {
        rgb = image.convertToFormat(QImage::Format_RGB888);
    }
    if (rgb.isNull()) {
        return false;
    }

    jpeg_compress_struct info{};
    TJpegError error{};
    InstallErrorManager(error);
    info.err = &error.Manager;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    jpeg_create_compress(&info);
    const bool ok = RunEncode(&info, &error, &rgb, quality, &buffer, &size);
    jpeg_destroy_compress(&info);
    if (ok) {
        jpeg = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    }
    std::free(buffer);
    return ok;
}

QByteArray BitmapFileImage(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return data;
}

bool DecodeBitmapFileImage(const QByteArray& data, QImage& image) {
    // A Windows bitmap file starts with "BM"; nothing else is taken for one.
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull() ||
        qint64(decoded.width()) * decoded.height() > MaxPicturePixels) {
        return false;
    }
    image = decoded;
    return true;
}

bool SavePhoto(const TPicture& picture, QByteArray& stream) {
    if (picture.IsEmpty()) {
        stream.clear();
        return true;
    }
    if (picture.IsJpeg()) {
        stream = picture.Jpeg;
        return true;
    }
    QByteArray jpeg;
    if (!EncodeJpeg(picture.Bitmap, jpeg)) {
        stream.clear();
        return false;
    }
    stream = jpeg;
    return true;
}

bool LoadPhoto(TPicture& picture, const QByteArray& stream, QString& error) {
    QImage image;
    if (DecodeJpeg(stream, image)) {
        picture = {image, stream};
        return true;
    }
    if (DecodeBitmapFileImage(stream, image)) {
        picture = TPicture::FromBitmap(image);
        return true;
    }
    error = stream.isEmpty() ? u"Фотография отсутствует."_s
                             : u"Фотография повреждена: это не рисунок JPEG и не BMP."_s;
    return false;
}
