/*
 * Builds the installer's fixed-size dialog and runs an installation or an uninstallation from its
 * buttons. The constructor places every widget at absolute coordinates measured from the banner's
 * bottom edge, fills the folder field with the offered folder and connects the three buttons.
 * installProgram turns the field's text into a destination and asks before overwriting. It then
 * hands off to copyProgram, which checks the source, the overlap with the medium and the free
 * space before copying, protecting the data folder and copying the fonts. After that it rewrites
 * the path record, writes the shortcuts and closes the window. Every failure inside copyProgram
 * goes through stopInstallation, and progress moves by random or fixed steps with pauses, not by
 * bytes copied.
 */
#include "installer/InstallerWindow.h"

#include "installer/FolderCopy.h"
#include "installer/Shortcut.h"
#include "installer/Uninstall.h"
#include "platform/FolderPicker.h"
#include "platform/Messages.h"
#include "platform/Pauses.h"
#include "print/ScreenFonts.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>

// The resource initialiser must be named from the global namespace.
static QPixmap banner() {
    // Registers the embedded resource before the pixmap is looked up; without it the path yields a
    // null pixmap and the constructor falls back to its fixed banner size.
    Q_INIT_RESOURCE(installer);
    return QPixmap(QStringLiteral(":/installer/banner.jpg"));
}

namespace {

const QString Title = QStringLiteral("Installation du logiciel de gestion médicale V.3 (2023)");
const QString Greeting = QStringLiteral("INSTALLATION DU LOGICIEL DE GESTION MEDICALE V.3 (2023)");
// With the fallback banner, top is 175 and the uninstall button ends at 175 + 243 = 418, which
// still fits inside this height.
constexpr int WindowHeight = 430;
constexpr int CalibriTwelve = 14; // screen font numbers
constexpr int TrebuchetNine = 4;
const QColor GreetingColour(58, 68, 197);
const QColor WorkColour(150, 97, 160);

// bounded's upper limit is exclusive, so one is added: randomStep(1, 6) returns 1 to 6 inclusive.
int randomStep(int lowest, int highest) {
    return static_cast<int>(QRandomGenerator::global()->bounded(lowest, highest + 1));
}

// Binary megabytes in the French decimal style: 1572864 bytes is 1.5 MiB and is written "1,5 Mo".
QString megabytes(qint64 bytes) {
    return QLocale(QLocale::French).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" Mo");
}

} // namespace

InstallerWindow::InstallerWindow(const Install::Places &places, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_places(places) {
    setWindowTitle(Title);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("banner"));
    const QPixmap bannerPicture = banner();
    picture->setPixmap(bannerPicture);
    // The banner's size sets the window's width and the rows below it; its drawn size stands in for it
    // should the picture not decode.
    const QSize bannerSize = bannerPicture.isNull() ? QSize(512, 173) : bannerPicture.size();
    picture->setGeometry(QRect(QPoint(2, 2), bannerSize));
    const int width = bannerSize.width();
    // Every row below is offset from this value; with the fallback size, top = 2 + 173 = 175.
    const int top = 2 + bannerSize.height();

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(5, top + 3, width - 10, 3);

    Place::label(this, QRect(20, top + 23, 120, 20), QStringLiteral("Dossier d'installation:"));
    m_folderField = Place::field(this, QRect(150, top + 23, 360, 20));
    m_folderField->setObjectName(QStringLiteral("folderField"));
    m_folderField->setText(Install::offeredFolder(m_places));
    m_installButton = Place::button(this, QRect(360, top + 53, 150, 30), QStringLiteral("Installer"));
    m_installButton->setObjectName(QStringLiteral("installButton"));
    m_chooseButton = Place::button(this, QRect(150, top + 53, 150, 30), QStringLiteral("Choisir un autre dossier..."));
    m_chooseButton->setObjectName(QStringLiteral("chooseButton"));
    // StrongFocus lets the buttons take focus both by Tab and by click.
    for (QPushButton *button : {m_installButton, m_chooseButton})
        button->setFocusPolicy(Qt::StrongFocus);

    auto *progressFrame = new QGroupBox(QString(), this);
    progressFrame->setGeometry(10, top + 83, width - 20, 40);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(20, top + 99, width - 40, 15);
    // advance clamps to this maximum, and a finished installation jumps straight to it.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    // The greeting uses its own font and colour; installProgram switches both once work begins.
    m_statusLabel = Place::label(this, QRect(20, top + 128, width - 40, 20), Greeting);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setFont(screenFont(CalibriTwelve));
    setTextColour(m_statusLabel, GreetingColour);

    // Below every row of the installation, where it covers nothing.
    m_uninstallButton = Place::button(this, QRect(360, top + 213, 150, 30), QStringLiteral("Désinstaller"));
    m_uninstallButton->setObjectName(QStringLiteral("uninstallButton"));
    m_uninstallButton->setAccessibleName(QStringLiteral("Désinstaller le logiciel du dossier indiqué"));
    m_uninstallButton->setFocusPolicy(Qt::StrongFocus);

    connect(m_installButton, &QPushButton::clicked, this, &InstallerWindow::installProgram);
    connect(m_uninstallButton, &QPushButton::clicked, this, &InstallerWindow::uninstallProgram);
    connect(m_chooseButton, &QPushButton::clicked, this, &InstallerWindow::chooseFolder);

    setFixedSize(width, WindowHeight);
    // Centres the window in the primary screen's available area; without a primary screen the
    // window stays where the system puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width / 2, WindowHeight / 2));
}

void InstallerWindow::chooseFolder() {
    const QString picked = FolderPicker::choose(QStringLiteral("Sélectionnez un dossier de destination..."));
    if (picked.isEmpty())
        return;
    // The picked folder gets the folder rule: picking "/opt" fills in "/opt/Vireska", while
    // picking "/opt/Vireska" leaves it unchanged.
    m_folderField->setText(Install::destinationFor(QDir::fromNativeSeparators(picked)));
}

void InstallerWindow::setStatus(const QString &text) {
    m_statusLabel->setText(text);
    // repaint draws the label at once instead of waiting for a later paint event, because the
    // installation steps run one after another inside a single click handler.
    m_statusLabel->repaint();
}

void InstallerWindow::advance(int steps) {
    // Never goes past the maximum: at 98, a step of 6 stops at 100.
    m_progressBar->setValue(std::min(m_progressBar->value() + steps, m_progressBar->maximum()));
}

void InstallerWindow::enableButtons(bool enabled) {
    for (QPushButton *button : {m_installButton, m_chooseButton, m_uninstallButton})
        button->setEnabled(enabled);
}

// Shows the error, clears the status line, empties the bar and re-enables the buttons, so the user
// can correct the folder and try again.
void InstallerWindow::stopInstallation(const QString &message) {
    Messages::error(message);
    setStatus(QString());
    m_progressBar->setValue(0);
    enableButtons(true);
}

void InstallerWindow::installProgram() {
    // Empty input is refused here, before the folder rule could turn it into a bare product-word
    // path.
    const QString typed = Install::typedFolder(m_folderField->text());
    if (typed.isEmpty()) {
        Messages::error(QStringLiteral("Indiquez le dossier d'installation."));
        return;
    }
    const QString destination = Install::destinationFor(typed);
    const QFileInfo existing(destination);
    // The question is asked only when the destination already exists as a readable folder; No and
    // Cancel both leave without changing anything.
    if (existing.isDir() && existing.isReadable()) {
        const Messages::Answer answer = Messages::show(
            QStringLiteral("Dossier existant"),
            QStringLiteral("ATTENTION, le dossier (") + destination +
                QStringLiteral(") existe, s'il contient des fichiers ils seront écrasés. Voulez-vous continuer?"),
            Messages::Buttons::YesNoCancel);
        if (answer != Messages::Answer::Yes)
            return;
    }

    // The buttons stay disabled until the end; when copyProgram fails it has already re-enabled
    // them through stopInstallation, so the return below needs no cleanup.
    enableButtons(false);
    m_statusLabel->setFont(screenFont(TrebuchetNine));
    setTextColour(m_statusLabel, WorkColour);
    if (!copyProgram(destination))
        return;
    showCopiedEntries();

    setStatus(QStringLiteral("Mise à jour des fichiers de configuration.."));
    advance(1);
    Pauses::pause(150);
    // If the write below fails, no record remains, so the next start offers the default folder
    // instead of this one.
    QFile::remove(m_places.pathRecord());
    advance(1);
    Pauses::pause(200);
    Install::writePathRecord(m_places.pathRecord(), destination); // a medium that cannot be written is no fault

    setStatus(QStringLiteral("Création des icônes.."));
    writeShortcuts(destination);
    advance(1);
    Pauses::pause(200);

    setStatus(QStringLiteral("Enregistrement des paramètres .."));
    advance(1);
    Pauses::pause(250);

    setStatus(QString());
    // The bar is filled to its end whatever the earlier steps added up to.
    m_progressBar->setValue(m_progressBar->maximum());
    // An empty title would let the window system show the program's file name instead.
    Messages::show(Title, QStringLiteral("Installation terminée!"));
    // The field is cleared and the signal emitted before the window closes.
    m_folderField->clear();
    enableButtons(true);
    emit installationEnded();
    close();
}

// Runs its checks in a fixed order (source present, no overlap with the medium, enough space) so
// that nothing is copied until all three pass; it returns false only after stopInstallation.
bool InstallerWindow::copyProgram(const QString &destination) {
    setStatus(QStringLiteral("Vérification de l'espace disque disponible ..."));
    // The bar starts at 1 and then moves 0 to 5 more steps during the space check.
    m_progressBar->setValue(1);
    advance(randomStep(0, 5));
    const QString source = m_places.sourceFolder();
    if (!QFileInfo(source).isDir()) {
        stopInstallation(QStringLiteral("Le dossier des fichiers à installer (") + source +
                         QStringLiteral(") est introuvable."));
        return false;
    }
    // Refuses a destination that overlaps the medium's source folder, so the copy never reads from
    // and writes into the same tree.
    if (Install::overlapsSource(source, destination)) {
        stopInstallation(QStringLiteral("Le logiciel ne peut pas être installé dans le dossier ") + destination +
                         QStringLiteral(" : il fait partie du support d'installation."));
        return false;
    }
    const QList<Install::CopyEntry> plan = Install::planCopy(source, destination);
    const qint64 needed = Install::bytesNeeded(plan);
    const qint64 available = Install::bytesAvailable(destination);
    // A negative available count means the space is unknown, and the check is skipped. Example:
    // needing 100 MiB with 98.5 MiB free reports "il manque 1,5 Mo".
    if (available >= 0 && needed > available) {
        stopInstallation(QStringLiteral("Espace disque insuffisant : il manque ") + megabytes(needed - available) +
                         QStringLiteral(" pour installer le logiciel dans ") + destination + QLatin1Char('.'));
        return false;
    }

    setStatus(QStringLiteral("Installation en cours..."));
    Install::CopyResult result = Install::copyFolder(source, destination, plan);
    // The list of kept files is saved first, because result is then overwritten by the later
    // steps.
    const QStringList kept = result.kept;
    if (result.succeeded())
        result = Install::protectDataFolder(destination);
    // The fonts the program draws with go to the user's fonts, where every program finds them.
    if (result.succeeded() && !m_places.fontsFolder.isEmpty() && QFileInfo(m_places.mediumFonts()).isDir())
        result = Install::copyFolder(m_places.mediumFonts(), m_places.fontsFolder,
                                     Install::planCopy(m_places.mediumFonts(), m_places.fontsFolder));
    if (!result.succeeded()) {
        stopInstallation(result.message());
        return false;
    }
    advance(randomStep(1, 6));
    if (!kept.isEmpty()) {
        setStatus(QStringLiteral("Données existantes conservées : %1 fichier(s) du dossier data").arg(kept.size()));
        Pauses::pause(300);
    }
    return true;
}

// Derives the destination exactly as installProgram does, so both buttons act on the same folder
// for the same field text.
void InstallerWindow::uninstallProgram() {
    const QString typed = Install::typedFolder(m_folderField->text());
    if (typed.isEmpty()) {
        Messages::error(QStringLiteral("Indiquez le dossier d'installation."));
        return;
    }
    const QString destination = Install::destinationFor(typed);
    const QString refusal = Install::uninstallRefusal(m_places, destination);
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    const Messages::Answer answer = Messages::show(
        QStringLiteral("Désinstallation"),
        QStringLiteral("Le logiciel installé dans le dossier (") + destination +
            QStringLiteral(") sera supprimé, avec son raccourci et son entrée du menu. Le dossier data et les "
                           "sauvegardes sont conservés. Voulez-vous continuer?"),
        Messages::Buttons::YesNo);
    if (answer != Messages::Answer::Yes)
        return;
    enableButtons(false);
    const Install::UninstallResult result = Install::uninstall(m_places, destination);
    enableButtons(true);
    if (result.succeeded())
        Messages::show(Title, Install::uninstallReport(result, destination));
    else
        Messages::error(Install::uninstallReport(result, destination));
}

// Runs only after the copy has finished, so it paces the display and copies nothing itself. It
// names each top-level source entry in name order with a 300 ms pause; ten entries add between 10
// and 60 steps.
void InstallerWindow::showCopiedEntries() {
    const QStringList entries =
        QDir(m_places.sourceFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        advance(randomStep(1, 6));
        setStatus(QStringLiteral("Copie du fichier ") + entry);
        Pauses::pause(300);
    }
}

// Both folders are attempted even when the first write fails; one message covers either failure,
// and the installation still completes.
void InstallerWindow::writeShortcuts(const QString &destination) {
    const QString entry = Install::desktopEntry(destination);
    const bool onDesktop = Install::writeShortcut(m_places.desktopFolder, entry);
    const bool inMenu = Install::writeShortcut(m_places.menuFolder, entry);
    if (!onDesktop || !inMenu)
        Messages::error(QStringLiteral("Le raccourci n'a pas pu être créé"));
}
