/*
 * Converts images to and from a raw pixel format: pixelFileBytes writes a 12-byte header and
 * little-endian RGB32 rows, and both readers check the header with pixelFileSize before building
 * an RGB32 image straight on the bytes. imageFromPixelFile gives its image a heap QByteArray that
 * freeBytes deletes, while imageOverPixelFile points at bytes that must outlive every copy of the
 * image.
 */
#include "ui/PixelFile.h"

#include <QtEndian>
#include <cstring>

namespace {
constexpr char Magic[4] = {'V', 'P', 'X', '1'};
constexpr qsizetype HeaderSize = 12;
// The largest side taken: a damaged header never asks for gigabytes.
constexpr quint32 LargestSide = 16384;

// Cleanup function for imageFromPixelFile's images: it runs when the last copy of such an image
// lets go of its pixels, deleting the QByteArray held for it.
void freeBytes(void *bytes) {
    delete static_cast<QByteArray *>(bytes);
}

// The picture's size when `bytes` are a whole pixel file, an empty size otherwise.
QSize pixelFileSize(QByteArrayView bytes) {
    // The size must match exactly: a 2 x 3 picture needs 12 + 2 * 3 * 4 = 36 bytes, so a short
    // file or trailing bytes are refused. The side limit keeps the product under 1 GiB, well
    // within qsizetype.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, 4) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.data() + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes.data() + 8);
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide ||
        bytes.size() != HeaderSize + qsizetype(width) * height * 4)
        return {};
    return QSize(int(width), int(height));
}
} // namespace

QByteArray pixelFileBytes(const QImage &image) {
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const qsizetype rowBytes = qsizetype(opaque.width()) * 4;
    QByteArray bytes(HeaderSize + rowBytes * opaque.height(), Qt::Uninitialized);
    char *out = bytes.data();
    std::memcpy(out, Magic, 4);
    qToLittleEndian<quint32>(quint32(opaque.width()), out + 4);
    qToLittleEndian<quint32>(quint32(opaque.height()), out + 8);
    out += HeaderSize;
    for (int y = 0; y < opaque.height(); ++y, out += rowBytes)
        qToLittleEndian<quint32>(opaque.constScanLine(y), opaque.width(), out);
    return bytes;
}

QImage imageFromPixelFile(QByteArray bytes) {
    const QSize size = pixelFileSize(bytes);
    if (size.isEmpty())
        return {};
    // Held on the heap so that the image, not this call, decides when the bytes go; data() on a
    // shared array makes a private copy, so converting in place never touches another owner's
    // bytes.
    auto *kept = new QByteArray(std::move(bytes));
    auto *pixels = reinterpret_cast<uchar *>(kept->data() + HeaderSize);
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
        qFromLittleEndian<quint32>(pixels, qsizetype(size.width()) * size.height(), pixels);
    return QImage(pixels, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32, freeBytes, kept);
}

QImage imageOverPixelFile(QByteArrayView lastingBytes) {
    const auto *pixels = reinterpret_cast<const uchar *>(lastingBytes.data() + HeaderSize);
    // An image reads its pixels as 32-bit words: pixels that do not start on one, or in another byte
    // order, are copied.
    if (Q_BYTE_ORDER == Q_BIG_ENDIAN || reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return imageFromPixelFile(lastingBytes.toByteArray());
    const QSize size = pixelFileSize(lastingBytes);
    if (size.isEmpty())
        return {};
    return QImage(pixels, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
}
