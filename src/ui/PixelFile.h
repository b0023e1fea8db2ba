#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// A picture kept as its pixels: a 12-byte header ("VPX1", then width and height as little-endian 32-bit
// numbers) and the rows of an opaque image in the screen's 32-bit form (0xffRRGGBB, little-endian).
// Reading it back is no decoding at all: the program's largest picture, the logo, is on the first window
// in no time.
QByteArray pixelFileBytes(const QImage &image);

// The image held in `bytes`, which it keeps as its pixels (copied only when they are shared or
// read-only); a null image when they are not a whole pixel file.
QImage imageFromPixelFile(QByteArray bytes);

// The same, over bytes that stay as long as the program (a picture compiled into it): the image reads
// them where they lie, and copies them only if it is drawn on.
QImage imageOverPixelFile(QByteArrayView lastingBytes);
