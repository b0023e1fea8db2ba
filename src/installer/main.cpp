// setup: installs Vireska from the installation medium it stands on.
//   setup                        the installer's window
//   setup --uninstall [folder]   removes the installation (by default the one this medium made last)
//   setup --check                says whether this medium runs on what it carries

#include "installer/InstallerWindow.h"
#include "installer/MediumCheck.h"
#include "installer/Uninstall.h"
#include "print/ScreenFonts.h"
#include "ui/FrenchTranslations.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

void print(std::FILE *stream, const QString &text) {
    // Appends the newline and writes UTF-8, so accented French text reaches the terminal
    // unchanged.
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stream);
}

int uninstallFromCommandLine(int argc, char *argv[]) {
    // Only a QCoreApplication is created, because uninstalling shows no window.
    QCoreApplication application(argc, argv);
    const Install::Places places = Install::systemPlaces();
    // Without a folder argument, the offered folder is used. Both paths go through the folder
    // rule, so "setup --uninstall /opt" targets "/opt/Vireska".
    const QString typed =
        argc > 2 ? Install::typedFolder(QString::fromLocal8Bit(argv[2])) : Install::offeredFolder(places);
    const QString destination = Install::destinationFor(typed);
    const QString refusal = Install::uninstallRefusal(places, destination);
    if (!refusal.isEmpty()) {
        print(stderr, refusal);
        return 1;
    }
    const Install::UninstallResult result = Install::uninstall(places, destination);
    print(result.succeeded() ? stdout : stderr, Install::uninstallReport(result, destination));
    // Exit status 0 on success; 1 on a refusal or a failed removal.
    return result.succeeded() ? 0 : 1;
}

int checkFromCommandLine(int argc, char *argv[]) {
    // The translations, the medium's fonts and the substitutes are installed before checkMedium,
    // as its font and text lines require.
    QApplication application(argc, argv);
    installFrenchTranslations(application);
    const Install::Places places = Install::systemPlaces();
    Install::loadMediumFonts(places);
    installFontSubstitutes();
    bool allFound = true;
    for (const Install::CheckLine &line : Install::checkMedium(places)) {
        print(stdout, (line.ok ? QStringLiteral("ok      ") : QStringLiteral("MANQUE  ")) + line.what +
                          (line.found.isEmpty() ? QString() : QStringLiteral(" : ") + line.found));
        allFound = allFound && line.ok;
    }
    // Every line is still printed; the status is 1 when any of them is missing.
    return allFound ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    // --uninstall accepts at most one folder and --check accepts nothing after it; any other
    // argument prints the usage and exits with status 2.
    if (argc > 1 && std::strcmp(argv[1], "--uninstall") == 0 && argc <= 3)
        return uninstallFromCommandLine(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0)
        return checkFromCommandLine(argc, argv);
    if (argc > 1) {
        std::fputs("Utilisation : setup [--uninstall [dossier] | --check]\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("setup"));
    installFrenchTranslations(application);
    const Install::Places places = Install::systemPlaces();
    Install::loadMediumFonts(places);
    installFontSubstitutes();
    // Set before the window is built, so every widget created afterwards inherits this font.
    QApplication::setFont(screenFont(0));
    InstallerWindow window(places);
    window.show();
    return application.exec();
}
