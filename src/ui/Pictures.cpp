#include "ui/Pictures.h"

#include "ui/PictureFiles.h"
#include "ui/PixelFile.h"

#include <QImage>
#include <QResource>
#include <future>
#include <list>
#include <map>
#include <thread>

static void initialisePictureResources() {
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(logo);
}

namespace {
// A node map: a picture handed out stays where it is while later ones are added.
std::map<int, QPixmap> &pictures() {
    static std::map<int, QPixmap> loaded;
    return loaded;
}
// Pictures being decoded away from the windows' thread, each handed over when first asked for. A
// QImage may be decoded on any thread; only the QPixmap is made on the windows' thread.
std::map<int, std::shared_future<QImage>> &picturesAhead() {
    static std::map<int, std::shared_future<QImage>> ahead;
    return ahead;
}

QString resourcePath(int number) {
    return QStringLiteral(":/pictures/") + pictureFileName(number);
}

bool everyPixelOpaque(const QImage &image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// A picture decoded in the form a pixmap keeps on screen: opaque pixels without an alpha channel,
// others premultiplied. Turning it into a pixmap then copies nothing and looks at no pixel; done here,
// the look at every pixel (the logo has half a million) is paid by the decoding thread.
QImage decodedForScreen(int number) {
    if (number == PixelFilePicture) {
        // Kept uncompressed in the program (logo.qrc), it is shown from where it lies.
        const QResource resource(resourcePath(number));
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            return imageOverPixelFile(QByteArrayView(resource.data(), resource.size()));
        return imageFromPixelFile(resource.uncompressedData());
    }
    QImage image(resourcePath(number));
    if (!image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_RGB32);
        return image;
    }
    image.convertTo(QImage::Format_ARGB32);
    image.convertTo(everyPixelOpaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    return image;
}

QPixmap pixmapOf(const QImage &decoded) {
    // A decoded picture that kept its alpha channel was found to need it.
    return QPixmap::fromImage(decoded, decoded.hasAlphaChannel() ? Qt::NoOpaqueDetection : Qt::AutoColor);
}

} // namespace

const QList<int> &pictureNumbers() {
    static const QList<int> numbers = [] {
        QList<int> list;
        for (int n = 0; n <= 34; ++n)
            list << n;
        list << Picture::LetterheadCard;
        list << 39 << 48;
        for (int n = 50; n <= 57; ++n)
            list << n;
        for (int n = Picture::ToolbarFirst; n < Picture::ToolbarFirst + Picture::ToolbarCount; ++n)
            list << n;
        list << Picture::ToolbarFiller;
        return list;
    }();
    return numbers;
}

void loadPictures() {
    static const bool registered = [] {
        initialisePictureResources();
        return true;
    }();
    Q_UNUSED(registered);
}

void decodePicturesAhead(const QList<int> &numbers) {
    loadPictures();
    QList<int> wanted;
    for (int number : numbers)
        if (pictureNumbers().contains(number) && !pictures().count(number) && !picturesAhead().count(number))
            wanted << number;
    if (wanted.isEmpty())
        return;
    // One thread decodes them in the order given, so the first needed is the first ready.
    auto batch = std::make_shared<std::vector<std::promise<QImage>>>(wanted.size());
    for (int i = 0; i < wanted.size(); ++i)
        picturesAhead().emplace(wanted[i], (*batch)[i].get_future().share());
    static std::list<std::jthread> decoders; // joined when the program ends
    decoders.emplace_back([batch, wanted] {
        for (int i = 0; i < wanted.size(); ++i)
            (*batch)[i].set_value(decodedForScreen(wanted[i]));
    });
}

// Each picture is decoded the first time a window or a page asks for it: start-up decodes only what
// the main window shows, and pictures no window of the session shows take no memory.
const QPixmap &picture(int number) {
    static const QPixmap none;
    if (const auto found = pictures().find(number); found != pictures().end())
        return found->second;
    if (!pictureNumbers().contains(number))
        return none;
    if (const auto ahead = picturesAhead().find(number); ahead != picturesAhead().end()) {
        const QImage decoded = ahead->second.get();
        picturesAhead().erase(ahead);
        return pictures().emplace(number, pixmapOf(decoded)).first->second;
    }
    loadPictures();
    return pictures().emplace(number, pixmapOf(decodedForScreen(number))).first->second;
}

QString pictureWords(int number) {
    switch (number) {
    case Picture::ButtonDelete:
        return QStringLiteral("Supprimer");
    case Picture::ButtonNewPatient:
        return QStringLiteral("Nouveau patient");
    case Picture::ButtonValidate:
        return QStringLiteral("Valider");
    case Picture::BlankTile:
    case Picture::ToolbarFiller:
        return QStringLiteral("Case vide");
    default:
        return {};
    }
}
