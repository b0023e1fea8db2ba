#pragma once

#include <QString>

// The file a numbered picture is kept in: "NNN.png", but the logo (number 0) is a pixel file, "000.pix"
// (ui/PixelFile.h), kept uncompressed in the program: the first window shows it from where it lies,
// without decoding or unpacking it. The picture tool writes the files under these names.
constexpr int PixelFilePicture = 0;
inline QString pictureFileName(int number) {
    return QStringLiteral("%1.%2").arg(number, 3, 10, QLatin1Char('0')).arg(number == PixelFilePicture ? "pix" : "png");
}
