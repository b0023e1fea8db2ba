// Draws every numbered picture of Vireska into a folder as NNN.png (001.png, ..., 200.png; the logo as the
// pixel file 000.pix), and beside them the installation artwork (installer-banner.jpg, program-icon.png).
// Usage: DrawPictures <output folder>   (run with QT_QPA_PLATFORM=offscreen on a machine without a display)

#include "Catalogue.h"
#include "ui/PictureFiles.h"
#include "ui/PixelFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {
// The pixel file is written as it is; every other picture in the format its name gives.
bool savePicture(int number, const QImage &image, const QString &path) {
    if (number != PixelFilePicture)
        return image.save(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pixelFileBytes(image)) >= 0 && file.flush();
}
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        errors << "usage: DrawPictures <output folder>\n";
        return 2;
    }
    QDir folder(arguments.at(1));
    if (!folder.mkpath(".")) {
        errors << "cannot create " << folder.path() << "\n";
        return 1;
    }

    const QList<Picture> pictures = allPictures();
    if (pictures.isEmpty())
        return 1;
    for (const Picture &picture : pictures) {
        const QString name = pictureFileName(picture.number);
        // An opaque picture is written without an alpha channel: the program decodes it faster and keeps
        // it as it is.
        const QImage opaque = picture.image.convertToFormat(QImage::Format_RGB32);
        const bool isOpaque =
            opaque.convertToFormat(QImage::Format_ARGB32) == picture.image.convertToFormat(QImage::Format_ARGB32);
        if (!savePicture(picture.number, isOpaque ? opaque : picture.image, folder.filePath(name))) {
            errors << "cannot write " << folder.filePath(name) << "\n";
            return 1;
        }
    }
    for (const NamedPicture &picture : installationPictures()) {
        if (!picture.image.save(folder.filePath(picture.fileName), nullptr, 92)) {
            errors << "cannot write " << folder.filePath(picture.fileName) << "\n";
            return 1;
        }
    }
    QTextStream(stdout) << pictures.size() << " pictures written to " << folder.path() << "\n";
    return 0;
}
