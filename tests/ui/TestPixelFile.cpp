/*
 * Checks the pixel file format. Images turned into bytes and back must match pixel for pixel, and
 * images read over the bytes must not write into them. Damaged or impossible files must give null
 * images, and the program's logo must be stored uncompressed with its pixels 4-byte aligned. The
 * header helper builds the 12-byte head used by the damaged cases: a 4-byte tag, then width and
 * height as little-endian 32-bit numbers.
 */
#include "ui/Pictures.h"
#include "ui/PixelFile.h"

#include <QResource>
#include <QTest>
#include <QtEndian>

class TestPixelFile : public QObject {
    Q_OBJECT

    static QByteArray header(const char *magic, quint32 width, quint32 height) {
        QByteArray bytes(magic, 4);
        bytes.resize(12);
        // The resize to 12 bytes leaves bytes 4 to 11 for these two writes.
        qToLittleEndian<quint32>(width, bytes.data() + 4);
        qToLittleEndian<quint32>(height, bytes.data() + 8);
        return bytes;
    }

private slots:
    void imageComesBackPixelForPixel() {
        // Each pixel differs from its neighbours; pixel (6, 2) is red 180, green 160, blue 160.
        QImage image(7, 3, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 30, y * 80, (x + y) * 20));
        const QImage back = imageFromPixelFile(pixelFileBytes(image));
        QCOMPARE(back.size(), image.size());
        QCOMPARE(back.format(), QImage::Format_RGB32);
        QCOMPARE(back, image);
        // Read in place or taken over, drawing on the image leaves the file's bytes as they were.
        const QByteArray bytes = pixelFileBytes(image);
        QCOMPARE(imageOverPixelFile(bytes), image);
        // The loop takes each image as a copy, so filling it black must leave what the bytes read
        // as unchanged.
        for (QImage drawn : {imageFromPixelFile(bytes), imageOverPixelFile(bytes)}) {
            drawn.fill(Qt::black);
            QCOMPARE(imageOverPixelFile(bytes), image);
        }
        // Bytes whose pixels do not start on a 32-bit word are read all the same, from a copy.
        const QByteArray shifted = QByteArray(1, '\0') + bytes;
        // Slicing off the added byte starts the view one byte past the array's start.
        const QImage fromShifted = imageOverPixelFile(QByteArrayView(shifted).sliced(1));
        QCOMPARE(fromShifted, image);
        QCOMPARE(reinterpret_cast<quintptr>(fromShifted.constBits()) % 4, quintptr(0));
    }

    void damagedFileGivesNoImage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header cut short") << header("VPX1", 2, 2).left(10);
        QTest::newRow("another format's file") << header("BM6\0", 2, 2) + QByteArray(16, '\xff');
        QTest::newRow("no width") << header("VPX1", 0, 2);
        // A 2 × 2 image of 32-bit pixels needs 16 bytes after the head; 12 are too few, and the
        // next row's 20 are too many.
        QTest::newRow("pixels missing") << header("VPX1", 2, 2) + QByteArray(12, '\xff');
        QTest::newRow("pixels beyond the rows") << header("VPX1", 2, 2) + QByteArray(20, '\xff');
        // 2^30 by 2^30 pixels of 4 bytes would take 2^62 bytes.
        QTest::newRow("sides no picture has") << header("VPX1", 0x40000000, 0x40000000);
    }
    void damagedFileGivesNoImage() {
        QFETCH(QByteArray, bytes);
        QVERIFY(imageFromPixelFile(bytes).isNull());
        QVERIFY(imageOverPixelFile(bytes).isNull());
    }

    void logoIsTheProgramsPixelFileShownWhereItLies() {
        const QPixmap &logo = picture(Picture::Logo);
        QCOMPARE(logo.size(), QSize(1046, 552));
        QVERIFY(!logo.hasAlphaChannel());
        // Neither unpacked nor copied at start-up: stored as it is, its pixels on a word boundary.
        const QResource file(QStringLiteral(":/pictures/000.pix"));
        QCOMPARE(file.compressionAlgorithm(), QResource::NoCompression);
        // Pixels start 12 bytes in, just after the head.
        QCOMPARE(reinterpret_cast<quintptr>(file.data() + 12) % 4, quintptr(0));
    }
};

QTEST_MAIN(TestPixelFile)
#include "TestPixelFile.moc"
