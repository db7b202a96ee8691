#include "pngfile.h"

#include <QCoreApplication>
#include <QImage>

#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

// How the rows are filtered and deflated, measured on the chart exports (the window's at
// 2452 x 1466 pixels, the batch tool's at 996 x 700: a flat ground, a grid, anti-aliased traces
// and text): instructions of the encoding alone (callgrind) and bytes.
//                                         2452 x 1466          996 x 700
//   all five filters tried, level 6      1490 M  151 KB       297 M  56.8 KB  (QImage::save)
//   all five filters tried, level 2      1174 M  194 KB       229 M  65.8 KB
//   paeth, level 3                        609 M  195 KB       122 M  67.2 KB
//   up, level 3                           360 M  196 KB        74 M  66.1 KB
//   none, level 3                         297 M  233 KB        61 M  67.0 KB
//   up, level 4                           638 M  159 KB       128 M  60.1 KB
//   none, level 4                         574 M  170 KB       114 M  56.4 KB  (these)
// Trying every filter on every row is most of the cost and buys little: a chart's rows are long
// runs of the ground colour, which deflate finds as well unfiltered. Levels 1 to 3 (zlib's
// greedy matching) are the fastest, but leave the large picture a half larger than the default;
// level 4, the first with lazy matching, is within an eighth of it at under 0.4x the work. Sub
// is larger than none at every level; Z_RLE is larger with every filter (2.8 MB unfiltered);
// Z_FILTERED changes nothing up to level 3 and is larger above. A palette would not fit: the
// anti-aliased edges alone give 1,400 to 7,600 colours.
constexpr int kFilter = PNG_FILTER_NONE;
constexpr int kLevel = 4;
constexpr int kStrategy = Z_DEFAULT_STRATEGY;
// zlib's output is handed on in pieces of this size: one IDAT chunk each.
constexpr size_t kChunkBytes = 64 * 1024;

QString tr(const char *text)
{
    return QCoreApplication::translate("pngfile", text);
}

struct Sink
{
    QByteArray *bytes;
    bool full = false; // the bytes could not grow
    char message[200] = {};
};

void append(png_structp png, png_bytep data, png_size_t length)
{
    auto *sink = static_cast<Sink *>(png_get_io_ptr(png));
    try {
        sink->bytes->append(reinterpret_cast<const char *>(data), int(length));
    } catch (...) {
        sink->full = true;
    }
    if (sink->full)
        png_error(png, "out of memory");
}

void flush(png_structp) { }

[[noreturn]] void fail(png_structp png, png_const_charp message)
{
    auto *sink = static_cast<Sink *>(png_get_error_ptr(png));
    std::strncpy(sink->message, message, sizeof sink->message - 1);
    png_longjmp(png, 1);
}

void warn(png_structp, png_const_charp) { }

// The one part that libpng may leave by a long jump: only plain objects live here, and `row`
// holds room for one row of RGB.
bool write(const QImage &picture, Sink *sink, unsigned char *row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, fail, warn);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, append, flush);
    const int width = picture.width();
    const int height = picture.height();
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(picture.dotsPerMeterX()),
            png_uint_32(picture.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_level(png, kLevel);
    png_set_compression_strategy(png, kStrategy);
    png_set_compression_buffer_size(png, kChunkBytes);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const auto *pixel = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        unsigned char *out = row;
        for (int x = 0; x < width; ++x, out += 3) {
            out[0] = static_cast<unsigned char>(qRed(pixel[x]));
            out[1] = static_cast<unsigned char>(qGreen(pixel[x]));
            out[2] = static_cast<unsigned char>(qBlue(pixel[x]));
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

namespace pngfile {

QByteArray encode(const QImage &picture, QString *error)
{
    auto failed = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QByteArray();
    };
    if (picture.isNull())
        return failed(tr("the picture is empty"));
    const QImage pixels = picture.format() == QImage::Format_RGB32
            || picture.format() == QImage::Format_ARGB32
            || picture.format() == QImage::Format_ARGB32_Premultiplied
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull())
        return failed(tr("the picture could not be encoded: %1").arg(tr("out of memory")));
    QByteArray bytes;
    Sink sink {&bytes};
    std::vector<unsigned char> row(size_t(pixels.width()) * 3);
    if (!write(pixels, &sink, row.data()))
        return failed(
            tr("the picture could not be encoded: %1")
                .arg(sink.full ? tr("out of memory") : QString::fromLatin1(sink.message)));
    return bytes;
}

} // namespace pngfile
