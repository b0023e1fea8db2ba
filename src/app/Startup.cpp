#include "app/Startup.h"

#include "app/MainWindow.h"
#include "app/StartupStatus.h"
#include "common/ProgramState.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "print/PracticeSettings.h"
#include "print/ScreenFonts.h"
#include "store/DataFolderLock.h"
#include "store/DataPlace.h"
#include "store/ServerChoice.h"
#include "store/Store.h"
#include "ui/FormWindow.h"
#include "ui/FrenchTranslations.h"
#include "ui/Pictures.h"
#include "ui/StoreErrorMessages.h"
#include "utilities/InterruptedRestore.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QPixmapCache>
#include <QScreen>
#include <thread>

namespace {

// Held from start-up until the program ends.
std::unique_ptr<DataFolderLock> heldLock;

// A server that cannot be used at start leaves the choice to the user: this computer's files, which may be
// far behind what the server holds (what is saved on them does not go to the server), or quitting to try
// again later.
bool runsOnThisComputerInstead(const QString &reason) {
    return Messages::show(QStringLiteral("Serveur du cabinet"),
                          QStringLiteral("Le serveur du cabinet ne peut pas être utilisé :\n%1\n\nTravailler quand "
                                         "même sur les données de cet ordinateur ? Elles peuvent être anciennes, et ce "
                                         "qui y sera enregistré n'ira pas sur le serveur.\nRépondez « Non » pour "
                                         "fermer Vireska, puis relancez-le quand le serveur sera de nouveau "
                                         "disponible.")
                              .arg(reason),
                          Messages::Buttons::YesNo) == Messages::Answer::Yes;
}

// Opens the store where the practice chose. Files the program did not close itself are checked in full,
// and get its indexes, before it goes on: when that takes long, a small window says why, until they are open.
bool openChosenPlace(const QString &workingFolder, const ServerChoice::Choice &choice) {
    StartupStatus status;
    const SlowOpeningReport slowOpening = [&status](const QString &reason) { status.show(reason); };
    if (choice.place == ServerChoice::Place::PracticeServer) {
        const ServerCheck check = checkServer(choice.address);
        // An empty database gets the program's tables as it opens.
        const bool usable = check.state == ServerState::Ready || check.state == ServerState::Empty;
        if (usable && DataPlace::open(workingFolder, &choice.address, slowOpening))
            return true;
        // The store has said why it could not open on a server that answered.
        if (!runsOnThisComputerInstead(usable ? QStringLiteral("ses données n'ont pas pu être ouvertes.") : check.text))
            return false;
    }
    return DataPlace::open(workingFolder, nullptr, slowOpening);
}

} // namespace

std::unique_ptr<MainWindow> startUp(const QString &workingFolder) {
    showStoreErrorsToTheUser();
    // The main window's pictures are decoded while the data files open.
    decodePicturesAhead(MainWindow::picturesShown());
    // The system's font list is read meanwhile too: the main window's first layout waits for it.
    QStringList installedFamilies;
    std::jthread fontList([&installedFamilies] { installedFamilies = QFontDatabase::families(); });
    const QString dataFolder = dataFolderOf(workingFolder);
    const ServerChoice::ReadOutcome place = ServerChoice::read(workingFolder);
    heldLock.reset();
    if (!Files::makeOwnerOnlyFolder(dataFolder)) {
        Messages::show(QStringLiteral("Info"), QStringLiteral("Ouverture data impossible!"));
        return nullptr;
    }
    auto lock = std::make_unique<DataFolderLock>(dataFolder);
    if (!lock->tryLock()) {
        if (lock->failureCause().isEmpty())
            Messages::show(QStringLiteral("Info"),
                           QStringLiteral("Vireska est déjà ouvert sur ce dossier de données."));
        else
            Messages::show(QStringLiteral("Info"),
                           QStringLiteral("Le dossier des données ne peut pas être réservé pour Vireska.\n%1")
                               .arg(lock->failureCause()));
        return nullptr;
    }
    heldLock = std::move(lock);
    if (!InterruptedRestore::recover(dataFolder)) {
        heldLock.reset();
        return nullptr;
    }
    if (!place.notice.isEmpty())
        Messages::show(QStringLiteral("Info"), place.notice);
    if (!openChosenPlace(workingFolder, place.choice)) {
        heldLock.reset();
        return nullptr;
    }
    if (const QString notice = PracticeSettings::load(dataFolder); !notice.isEmpty())
        Messages::show(QStringLiteral("Info"), notice);
    fontList.join(); // the program's fonts and their substitutes are set up once the list is read
    loadScreenFonts();
    // The style's drawing cache gains entries with every list's colours; kept small, a long session's
    // memory stays flat however often windows open.
    QPixmapCache::setCacheLimit(2048);
    // The windows' coordinates were drawn for a desktop whose dialog font is a sans-serif of 8 points.
    // Named by its installed family, the main window's menus find it without sorting the system's fonts.
    QApplication::setFont(withInstalledFamily(screenFont(0), installedFamilies));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        programState().desktopWidth = screen->geometry().width();
        programState().desktopHeight = screen->geometry().height();
    }
    return std::make_unique<MainWindow>();
}

int runProgram(QApplication &application) {
    installFrenchTranslations(application);
    Files::restrictNewFilesToOwner();
    std::unique_ptr<MainWindow> window = startUp(QDir::currentPath());
    if (!window)
        return 0;
    QObject::connect(window.get(), &MainWindow::quitRequested, &application, [] { QApplication::exit(0); });
    showMaximisedOnScreen(window.get());
    const int code = application.exec();
    window.reset();
    store().close();
    heldLock.reset();
    return code;
}
