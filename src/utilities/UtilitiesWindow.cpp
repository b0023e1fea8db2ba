/*
 * Shows a backup tab and a restore tab, each with a progress bar, an action button and a status
 * label, plus a third tab that closes the window. A click picks a folder and checks it with
 * backupDestinationProblem or restoreSourceProblem. It then calls start, runs the copy with a
 * callback from progressOf, and calls finish, all on the window's thread. The restore asks for
 * confirmation first and can end the program. The page shown is kept in programState().page, so
 * the window reopens on it.
 */
#include "utilities/UtilitiesWindow.h"

#include "common/ProgramState.h"
#include "platform/Files.h"
#include "platform/FolderPicker.h"
#include "platform/Messages.h"
#include "platform/ProgramEnd.h"
#include "print/ScreenFonts.h"
#include "ui/Widgets.h"
#include "utilities/DataBackup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int Calibri13 = 17; // of the screen font set
// The bar counts in thousandths: 3 MB copied of 12 MB gives 3 * 1000 / 12 = 250.
constexpr int ProgressEnd = 1000;

struct TabDescriptor {
    const char *caption;
    const char *title;
    const char *action;
    const char *objectName;
};

// The rows are indexed by tab number, so their order must follow Backup and Restore.
const TabDescriptor Tabs[] = {
    {" SAUVEGARDE", "SAUVEGARDE", "Sauvegarder", "backupTab"},
    {" RESTAURATION", "RESTAURATION", "Restaurer", "restoreTab"},
};

} // namespace

UtilitiesWindow::UtilitiesWindow() : FormWindow(QStringLiteral("Logiciel de gestion médicale - Utilitaires")) {
    setObjectName(QStringLiteral("utilitiesWindow"));
    setMainMenuWindowLook(QColor(189, 216, 66));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setGeometry(10, 10, 920, 300);
    for (int tab = Backup; tab <= Restore; ++tab) {
        const TabDescriptor &descriptor = Tabs[tab];
        auto *page = new QWidget(m_tabs);
        page->setObjectName(QLatin1String(descriptor.objectName));
        QLabel *title = Place::label(page, {20, 30, 560, 30}, QString::fromUtf8(descriptor.title));
        title->setObjectName(QStringLiteral("title"));
        title->setFont(screenFont(Calibri13));
        Place::frame(page, {10, 60, 800, 60})->setObjectName(QStringLiteral("frame"));
        TabParts &parts = m_parts[tab];
        parts.progress = new QProgressBar(page);
        parts.progress->setObjectName(QStringLiteral("progress"));
        parts.progress->setGeometry(20, 80, 670, 20);
        parts.progress->setRange(0, ProgressEnd);
        parts.progress->setValue(0);
        parts.action = Place::button(page, {700, 76, 100, 30}, QString::fromUtf8(descriptor.action));
        parts.action->setObjectName(QStringLiteral("action"));
        // Each page's button is wired to the slot of its own tab.
        connect(parts.action, &QPushButton::clicked, this,
                tab == Backup ? &UtilitiesWindow::backUp : &UtilitiesWindow::restore);
        parts.status = Place::label(page, {10, 120, 200, 20});
        parts.status->setObjectName(QStringLiteral("status"));
        m_tabs->addTab(page, QString::fromUtf8(descriptor.caption));
    }
    // This page stays empty: choosing it closes the window through tabChosen.
    m_tabs->addTab(new QWidget(m_tabs), QStringLiteral(" FERMER"));
    // Any other saved page, including the closing tab, opens on Backup. The signal is connected
    // only afterwards, so this choice does not run tabChosen.
    m_tabs->setCurrentIndex(programState().page == Restore ? Restore : Backup);
    connect(m_tabs, &QTabWidget::currentChanged, this, &UtilitiesWindow::tabChosen);
}

void UtilitiesWindow::tabChosen(int tab) {
    // The closing tab is saved as well, and the next opening turns that into Backup.
    programState().page = tab;
    if (tab == Close)
        closeWindow();
}

void UtilitiesWindow::backUp() {
    const QString sauve = defaultBackupFolder();
    // The folder is created so that the picker can open in it; whether creation succeeded is not
    // checked.
    Files::makeOwnerOnlyFolder(sauve);
    const QString destination =
        FolderPicker::choose(QStringLiteral("Sélectionnez un dossier de destination..."), sauve);
    if (destination.isEmpty())
        return;
    if (const QString problem = backupDestinationProblem(destination); !problem.isEmpty()) {
        Messages::error(problem);
        return;
    }
    start(Backup, QStringLiteral("Sauvegarde en cours..."));
    // backUpData returns only once the copy is over, and finish then reports its result.
    finish(Backup, backUpData(destination, progressOf(Backup)), QStringLiteral("Sauvegarde terminée ! "));
}

void UtilitiesWindow::restore() {
    const QString sauve = defaultBackupFolder();
    // The picker starts in the default folder only when it holds a ".db" file, and otherwise from
    // no folder.
    const QString source = FolderPicker::choose(QStringLiteral("Sélectionnez la sauvegarde à restaurer..."),
                                                holdsDatabaseFiles(sauve) ? sauve : QString());
    if (source.isEmpty())
        return;
    if (const QString problem = restoreSourceProblem(source); !problem.isEmpty()) {
        Messages::error(QStringLiteral("Le dossier sélectionné n'est pas une sauvegarde valide ! \n") + problem);
        return;
    }
    const Messages::Answer answer = Messages::show(
        QStringLiteral("ATTENTION !"),
        QStringLiteral("Vous êtes sur le point de supprimer entièrement vos données. Si vous n'avez pas encore "
                       "sauvegardé votre travail actuel, c'est le moment de le faire. Etes-vous sûr de vouloir "
                       "restaurer MAINTENANT la sauvegarde sélectionnée?"),
        Messages::Buttons::YesNo);
    if (answer != Messages::Answer::Yes)
        return;
    start(Restore, QStringLiteral("Restauration en cours..."));
    const RestoreOutcome outcome = restoreData(source, progressOf(Restore));
    finish(Restore, outcome.error, QStringLiteral("La base de données a été restaurée avec succès ! "));
    // The settings notice is shown after the result, and the window closes last when the program
    // must end.
    if (!outcome.settingsNotice.isEmpty())
        Messages::show(QStringLiteral("Info"), outcome.settingsNotice);
    if (outcome.programMustEnd) {
        closeWindow();
        ProgramEnd::request();
    }
}

void UtilitiesWindow::start(Tab tab, const QString &status) {
    m_parts[tab].progress->setValue(0);
    m_parts[tab].status->setText(status);
    // The status is painted now, because the copy that follows paints only through the progress
    // callback.
    m_parts[tab].status->repaint();
}

CopyProgress UtilitiesWindow::progressOf(Tab tab) {
    QProgressBar *bar = m_parts[tab].progress;
    // The bar follows the bytes copied. The screen is painted as it goes (the closed folder picker no
    // longer shows over the window), while the user's input waits until the copy ends.
    return [bar](qint64 done, qint64 total) {
        // The product is taken in qint64, so 5,000,000,000 of 10,000,000,000 bytes gives 500
        // without overflow. A zero total shows a full bar.
        const int value = total > 0 ? int(done * ProgressEnd / total) : ProgressEnd;
        // Skipping unchanged values keeps processEvents to at most about a thousand calls per
        // copy.
        if (value == bar->value())
            return;
        bar->setValue(value);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void UtilitiesWindow::finish(Tab tab, const QString &error, const QString &success) {
    if (error.isEmpty()) {
        m_parts[tab].progress->setValue(ProgressEnd);
        Messages::show(QStringLiteral("Terminé"), success);
    } else {
        // Nothing was done: the bar and the label say so again.
        m_parts[tab].progress->setValue(0);
        Messages::error(error);
    }
    // The status is cleared whether the copy succeeded or failed.
    m_parts[tab].status->clear();
}

void openUtilitiesWindow() {
    // The window is destroyed when run() returns.
    UtilitiesWindow window;
    window.run();
}
