#pragma once

#include <QString>

// The file a numbered picture is kept in: "NNN.png", but the logo (number 0) is a bitmap, "000.bmp":
// the resource system compresses it below its PNG's size, and it decodes in half the time on the way
// to the first window. The picture tool writes the files under these names.
inline QString pictureFileName(int number) {
    constexpr int Logo = 0;
    return QStringLiteral("%1.%2").arg(number, 3, 10, QLatin1Char('0')).arg(number == Logo ? "bmp" : "png");
}
