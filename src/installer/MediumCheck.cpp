/*
 * Collects the lines that `setup --check` prints, each naming a part, what was found and whether
 * it passed. The Qt library and plugin lines pass only when their path lies inside the medium
 * folder. The translation, JPEG, printing and font lines test how the running application behaves.
 * The last line looks for an executable program file in the source folder. The caller must load
 * the medium's fonts and the substitutes before calling checkMedium, or the font lines report the
 * computer's own faces.
 */
#include "installer/MediumCheck.h"

#include "installer/FolderCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <dlfcn.h>

namespace Install {
namespace {

// An empty path never counts as inside; note that the folder is passed to overlapsSource as the
// first argument.
bool inside(const QString &path, const QString &folder) {
    return !path.isEmpty() && overlapsSource(folder, path);
}

// The file the running Qt core library was loaded from.
QString loadedQtCore() {
    // dladdr on qVersion, a function of Qt's core library, names the shared object that was really
    // loaded; when it cannot, the result is empty and the line fails.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&qVersion), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace

void loadMediumFonts(const Places &places) {
    const QDir fonts(places.mediumFonts());
    // Only top-level .ttf and .otf files are added; a font that fails to load is skipped without
    // notice.
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

QList<CheckLine> checkMedium(const Places &places) {
    QList<CheckLine> lines;
    const QString medium = places.medium;

    const QString core = loadedQtCore();
    lines.append({QStringLiteral("Bibliothèques Qt"), core, inside(core, medium)});

    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    lines.append({QStringLiteral("Modules Qt"),
                  plugins + QStringLiteral(" (affichage : ") + QGuiApplication::platformName() + QLatin1Char(')'),
                  inside(plugins, medium) && QDir(plugins).exists()});

    // A braced list evaluates its elements from left to right, so the ampersand is removed before
    // the comparison. An untranslated "&Yes" becomes "Yes" and fails, while a translated text
    // passes.
    QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
    lines.append({QStringLiteral("Textes français"), yes.remove(QLatin1Char('&')), yes != QLatin1String("Yes")});

    lines.append({QStringLiteral("Images JPEG"), QString(),
                  QImageReader::supportedImageFormats().contains(QByteArrayLiteral("jpeg"))});

    // The printing plugin loads with the system's printing service client.
    const QDir printing(plugins + QStringLiteral("/printsupport"));
    const QStringList printPlugins = printing.entryList({QStringLiteral("*.so")}, QDir::Files);
    // With no plugin the line fails; otherwise every plugin must load. printFound ends up holding
    // the last plugin's path or its load error.
    bool printLoads = !printPlugins.isEmpty();
    QString printFound;
    for (const QString &file : printPlugins) {
        QPluginLoader loader(printing.filePath(file));
        printLoads = loader.load() && printLoads;
        printFound = loader.isLoaded() ? printing.filePath(file) : loader.errorString();
    }
    lines.append({QStringLiteral("Impression"), printFound, printLoads});

    // The faces the screens ask for are drawn with their twins, found on the medium when the computer lacks them.
    const QList<std::pair<QString, QString>> faces{{QStringLiteral("Calibri"), QStringLiteral("Carlito")},
                                                   {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
                                                   {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}};
    for (const auto &[face, twin] : faces) {
        // QFontInfo reports the family actually used after substitution, and it must match the
        // twin exactly.
        const QString drawn = QFontInfo(QFont(face)).family();
        lines.append({QStringLiteral("Police ") + face, drawn, drawn == twin});
    }

    const QFileInfo program(places.sourceFolder() + QLatin1Char('/') + ProductWord);
    lines.append({QStringLiteral("Programme"), program.filePath(), program.isFile() && program.isExecutable()});
    return lines;
}

} // namespace Install
