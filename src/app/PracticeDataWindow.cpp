/*
 * Lets the user choose where the practice's data lives, on this computer or on a practice server,
 * test a server address, and copy the data between the two places. The constructor fills the form
 * from the choice saved in the working folder. save writes the typed choice and reopens the store
 * elsewhere only when the place changes, writing the previous choice back if the reopening fails.
 * Both transfers close the store, copy with a progress bar, then reopen on the new place, falling
 * back to the old one and asking the program to end if even that cannot be opened. Each successful
 * change of place forgets the current patient.
 */
#include "app/PracticeDataWindow.h"

#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/ProgramEnd.h"
#include "store/DataPlace.h"
#include "store/PlaceChange.h"
#include "store/Store.h"
#include "ui/Widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The bar counts in thousandths, so progress shows to a tenth of a percent instead of whole
// percents.
constexpr int ProgressEnd = 1000;

QLineEdit *addressField(QWidget *parent, int y, const QString &caption, const char *name) {
    Place::label(parent, {40, y, 150, 20}, caption);
    QLineEdit *field = Place::field(parent, {200, y, 300, 20});
    field->setObjectName(QString::fromLatin1(name));
    // chopped(2) drops the last two characters, so every caption passed in must end with a space
    // and a colon.
    field->setAccessibleName(caption.chopped(2)); // without its " :"
    return field;
}

QPushButton *namedButton(QWidget *parent, const QRect &place, const QString &text, const char *name) {
    QPushButton *button = Place::button(parent, place, text);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(text);
    return button;
}

// Every field is compared, password included, so a changed password alone counts as a different
// place and makes save reopen the store.
bool sameAddress(const ServerAddress &one, const ServerAddress &other) {
    return one.host == other.host && one.port == other.port && one.database == other.database &&
           one.user == other.user && one.password == other.password;
}

// The program's working folder is its current folder; the store knows it better once open.
// The patient chosen before may not exist in the data of the new place, or be another one there.
void forgetCurrentPatient() {
    programState().currentPatientCode.clear();
}

// An empty answer from DataPlace falls back to the process's current folder.
QString workingFolderInUse() {
    const QString folder = DataPlace::workingFolder();
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

} // namespace

PracticeDataWindow::PracticeDataWindow()
    : FormWindow(QStringLiteral("Données du cabinet")), m_workingFolder(workingFolderInUse()) {
    setObjectName(QStringLiteral("practiceDataWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    centre({560, 420});

    m_thisComputer = new QRadioButton(QStringLiteral("Sur cet ordinateur"), this);
    m_thisComputer->setGeometry(20, 20, 480, 20);
    m_thisComputer->setObjectName(QStringLiteral("thisComputer"));
    m_thisComputer->setAccessibleName(m_thisComputer->text());
    m_server = new QRadioButton(QStringLiteral("Sur le serveur du cabinet"), this);
    m_server->setGeometry(20, 46, 480, 20);
    m_server->setObjectName(QStringLiteral("practiceServer"));
    m_server->setAccessibleName(m_server->text());

    m_host = addressField(this, 76, QStringLiteral("Serveur :"), "host");
    m_port = addressField(this, 100, QStringLiteral("Port :"), "port");
    // Typing outside 1 to 65535 is blocked, but an empty or partly typed field can still be read,
    // which typedChoice turns into port 0.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_database = addressField(this, 124, QStringLiteral("Base de données :"), "database");
    m_user = addressField(this, 148, QStringLiteral("Utilisateur :"), "user");
    m_password = addressField(this, 172, QStringLiteral("Mot de passe :"), "password");
    m_password->setEchoMode(QLineEdit::Password);

    m_test = namedButton(this, {40, 204, 180, 28}, QStringLiteral("Tester la connexion"), "testConnection");
    m_testResult = Place::label(this, {230, 200, 310, 44});
    m_testResult->setObjectName(QStringLiteral("connectionResult"));
    m_testResult->setAccessibleName(QStringLiteral("Résultat du test de la connexion"));
    m_testResult->setWordWrap(true);

    m_toServer = namedButton(this, {20, 256, 520, 28},
                             QStringLiteral("Transférer les données de cet ordinateur vers le serveur"), "toServer");
    m_toThisComputer =
        namedButton(this, {20, 290, 520, 28}, QStringLiteral("Transférer les données du serveur vers cet ordinateur"),
                    "toThisComputer");
    m_progress = new QProgressBar(this);
    m_progress->setGeometry(20, 328, 520, 16);
    m_progress->setObjectName(QStringLiteral("transferProgress"));
    m_progress->setAccessibleName(QStringLiteral("Avancement du transfert"));
    m_progress->setRange(0, ProgressEnd);
    m_progress->setValue(0);

    QPushButton *validate = namedButton(this, {270, 370, 130, 30}, QStringLiteral("(#F5) Valider"), "validate");
    QPushButton *quit = namedButton(this, {410, 370, 130, 30}, QStringLiteral("(#ESC) Quitter"), "quit");

    // The saved choice fills the form, and its notice, which may be empty, goes into the result
    // label.
    const ServerChoice::ReadOutcome read = ServerChoice::read(m_workingFolder);
    const ServerAddress &address = read.choice.address;
    (read.choice.place == ServerChoice::Place::PracticeServer ? m_server : m_thisComputer)->setChecked(true);
    m_host->setText(address.host);
    m_port->setText(QString::number(address.port));
    m_database->setText(address.database);
    m_user->setText(address.user);
    m_password->setText(address.password);
    m_testResult->setText(read.notice);

    // Only the server button's toggle is connected: both radio buttons share one parent, so
    // checking either one toggles this one too.
    connect(m_server, &QRadioButton::toggled, this, &PracticeDataWindow::showPlace);
    connect(m_test, &QPushButton::clicked, this, &PracticeDataWindow::testConnection);
    connect(m_toServer, &QPushButton::clicked, this, &PracticeDataWindow::transferToServer);
    connect(m_toThisComputer, &QPushButton::clicked, this, &PracticeDataWindow::transferToThisComputer);
    connect(validate, &QPushButton::clicked, this, &PracticeDataWindow::save);
    connect(quit, &QPushButton::clicked, this, &FormWindow::closeWindow);
    // Called once here because setChecked ran before the connection existed.
    showPlace();
}

ServerChoice::Choice PracticeDataWindow::typedChoice() const {
    ServerChoice::Choice choice;
    choice.place = m_server->isChecked() ? ServerChoice::Place::PracticeServer : ServerChoice::Place::ThisComputer;
    bool isNumber = false;
    // A port that is not a number becomes 0, which addressProblem then sees. The password is the
    // only field kept as typed, spaces included.
    const int port = m_port->text().trimmed().toInt(&isNumber);
    choice.address = {m_host->text().trimmed(), isNumber ? port : 0, m_database->text().trimmed(),
                      m_user->text().trimmed(), m_password->text()};
    return choice;
}

// The server's fields are for the server; the transfers need its address whichever place is chosen.
void PracticeDataWindow::showPlace() {
    for (QLineEdit *field : {m_host, m_port, m_database, m_user, m_password})
        field->setEnabled(m_server->isChecked());
    m_test->setEnabled(m_server->isChecked());
    m_toServer->setEnabled(m_server->isChecked());
    m_toThisComputer->setEnabled(m_server->isChecked());
}

std::optional<ServerAddress> PracticeDataWindow::typedAddress() {
    const ServerAddress address = typedChoice().address;
    if (const QString problem = ServerChoice::addressProblem(address); !problem.isEmpty()) {
        Messages::error(problem);
        return std::nullopt;
    }
    return address;
}

// Unlike typedAddress, this reports a problem in the result label instead of a message box.
void PracticeDataWindow::testConnection() {
    const ServerAddress address = typedChoice().address;
    if (const QString problem = ServerChoice::addressProblem(address); !problem.isEmpty()) {
        m_testResult->setText(problem);
        return;
    }
    m_testResult->setText(QStringLiteral("Connexion en cours..."));
    // The waiting text is drawn at once, since the event loop does not run again until checkServer
    // returns.
    m_testResult->repaint();
    m_testResult->setText(checkServer(address).text);
}

void PracticeDataWindow::showProgress(qint64 done, qint64 total) {
    // The product is taken in qint64 before dividing, and a zero total counts as finished. For
    // example, 1 done of 3 gives 1000 / 3 = 333.
    const int value = total > 0 ? int(done * ProgressEnd / total) : ProgressEnd;
    // Skipping unchanged values keeps processEvents from running on every callback.
    if (value == m_progress->value())
        return;
    m_progress->setValue(value);
    // User input is excluded, so the form cannot be clicked mid-copy while the bar still repaints.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Returns true when the store is open on server, or on this computer for null. The previous place
// is read before closing so that, on failure, the store can go back to it. If that also fails, the
// window closes and the program is asked to end, and false is still returned.
bool PracticeDataWindow::reopenOn(const ServerAddress *server) {
    const bool wasOnServer = DataPlace::onServer();
    const ServerAddress previous = DataPlace::server();
    store().close();
    if (DataPlace::open(m_workingFolder, server)) {
        forgetCurrentPatient();
        return true;
    }
    // The store has told the user why; the program goes on where it was.
    if (!DataPlace::open(m_workingFolder, wasOnServer ? &previous : nullptr)) {
        Messages::error(QStringLiteral("Les données du cabinet ne peuvent plus être ouvertes : Vireska va se fermer."));
        closeWindow();
        ProgramEnd::request();
    }
    return false;
}

void PracticeDataWindow::save() {
    const ServerChoice::Choice choice = typedChoice();
    // Read before anything is written, so that a failed reopening can write it back.
    const ServerChoice::Choice previous = ServerChoice::read(m_workingFolder).choice;
    const bool toServer = choice.place == ServerChoice::Place::PracticeServer;
    if (toServer) {
        const std::optional<ServerAddress> address = typedAddress();
        if (!address)
            return;
        const ServerCheck check = checkServer(*address);
        // An empty server database is accepted only if the user agrees; any state other than Empty
        // or Ready stops here with the check's own text.
        if (check.state == ServerState::Empty) {
            if (Messages::show(QStringLiteral("Données du cabinet"),
                               QStringLiteral("La base de données %1 du serveur est vide : Vireska y travaillera sans "
                                              "les données de cet ordinateur (pour les y copier, utilisez « Transférer "
                                              "les données de cet ordinateur vers le serveur »).\nTravailler sur cette "
                                              "base vide ?")
                                   .arg(address->database),
                               Messages::Buttons::YesNo) != Messages::Answer::Yes)
                return;
        } else if (check.state != ServerState::Ready) {
            Messages::error(check.text);
            return;
        }
    }
    // The choice is written before the reopening, and the previous one is written back if the
    // reopening fails.
    if (const QString error = ServerChoice::write(m_workingFolder, choice); !error.isEmpty()) {
        Messages::error(QStringLiteral("Le choix de l'emplacement des données n'a pas pu être enregistré.\n") + error);
        return;
    }
    // The place counts as the same when both are this computer, or both are the server at an equal
    // address; then the store stays open and only the saved choice changes. Changing only the port
    // while on the server counts as a new place.
    const bool samePlace =
        toServer == DataPlace::onServer() && (!toServer || sameAddress(choice.address, DataPlace::server()));
    if (!samePlace) {
        if (!reopenOn(toServer ? &choice.address : nullptr)) {
            ServerChoice::write(m_workingFolder, previous);
            return;
        }
        Messages::show(QStringLiteral("Info"),
                       toServer ? QStringLiteral("Vireska travaille désormais sur le serveur du "
                                                 "cabinet.")
                                : QStringLiteral("Vireska travaille désormais sur les données de cet "
                                                 "ordinateur."));
    }
    closeWindow();
}

void PracticeDataWindow::transferToServer() {
    // Copying from this computer needs the store open on its own files, so the transfer is refused
    // while on the server.
    if (DataPlace::onServer()) {
        Messages::error(QStringLiteral("Vireska travaille déjà sur le serveur du cabinet : les données de cet "
                                       "ordinateur ne se transfèrent que lorsqu'il travaille sur cet ordinateur."));
        return;
    }
    const std::optional<ServerAddress> address = typedAddress();
    if (!address)
        return;
    const ServerCheck check = checkServer(*address);
    // Ready means the database already holds a practice's data; only an Empty database is copied
    // to, and any other state stops here with the check's text.
    if (check.state == ServerState::Ready) {
        Messages::error(QStringLiteral("La base de données %1 du serveur contient déjà les données d'un cabinet : le "
                                       "transfert ne se fait que vers une base vide, pour ne rien écraser.")
                            .arg(address->database));
        return;
    }
    if (check.state != ServerState::Empty) {
        Messages::error(check.text);
        return;
    }
    if (Messages::show(QStringLiteral("Données du cabinet"),
                       QStringLiteral("Les données de cet ordinateur vont être copiées sur le serveur, puis Vireska "
                                      "travaillera sur le serveur. Les fichiers de cet ordinateur restent tels "
                                      "quels.\nContinuer ?"),
                       Messages::Buttons::YesNo) != Messages::Answer::Yes)
        return;
    store().close(); // nothing changes the files while they are copied
    const QString error = PlaceChange::toServer(m_workingFolder, *address,
                                                [this](qint64 done, qint64 total) { showProgress(done, total); });
    if (!error.isEmpty()) {
        m_progress->setValue(0);
        if (!DataPlace::open(m_workingFolder, nullptr)) {
            closeWindow();
            ProgramEnd::request();
        }
        Messages::error(error);
        return;
    }
    // If the server cannot be opened after the copy, the saved choice is reset to a
    // default-constructed Choice and the store goes back to this computer's files.
    if (!DataPlace::open(m_workingFolder, &*address)) {
        ServerChoice::write(m_workingFolder, {});
        if (!DataPlace::open(m_workingFolder, nullptr)) {
            closeWindow();
            ProgramEnd::request();
        }
        Messages::error(QStringLiteral("Les données ont été copiées sur le serveur, mais Vireska ne peut pas s'y "
                                       "ouvrir : il reste sur les données de cet ordinateur."));
        return;
    }
    forgetCurrentPatient();
    Messages::show(QStringLiteral("Terminé"), QStringLiteral("Les données de cet ordinateur ont été copiées sur le "
                                                             "serveur du cabinet. Vireska travaille désormais sur le "
                                                             "serveur ; les fichiers de cet ordinateur sont restés "
                                                             "tels quels."));
    closeWindow();
}

void PracticeDataWindow::transferToThisComputer() {
    const std::optional<ServerAddress> address = typedAddress();
    if (!address)
        return;
    const ServerCheck check = checkServer(*address);
    if (check.state == ServerState::Empty) {
        Messages::error(QStringLiteral("La base de données %1 du serveur est vide : il n'y a rien à transférer.")
                            .arg(address->database));
        return;
    }
    if (check.state != ServerState::Ready) {
        Messages::error(check.text);
        return;
    }
    if (Messages::show(QStringLiteral("Données du cabinet"),
                       QStringLiteral("Les données du serveur vont être copiées dans un nouveau dossier des données de "
                                      "cet ordinateur ; les fichiers que cet ordinateur a aujourd'hui seront conservés "
                                      "dans un dossier à part. Vireska travaillera ensuite sur cet ordinateur.\n"
                                      "Continuer ?"),
                       Messages::Buttons::YesNo) != Messages::Answer::Yes)
        return;
    // Recorded before closing, so that a failure can reopen the store where the program was.
    const bool wasOnServer = DataPlace::onServer();
    const ServerAddress previous = DataPlace::server();
    store().close(); // the files of the data folder are about to be replaced
    // keptAside names the folder holding this computer's earlier files, and is empty when there
    // were none.
    const PlaceChange::Outcome outcome = PlaceChange::toThisComputer(
        m_workingFolder, *address, Clock::now(), [this](qint64 done, qint64 total) { showProgress(done, total); });
    // Two failures share this path: either the copy failed, or it succeeded but the new files
    // cannot be opened. The server choice is written back only in the second case, and only when
    // the program was on the server before; the message differs by case.
    if (!outcome.error.isEmpty() || !DataPlace::open(m_workingFolder, nullptr)) {
        m_progress->setValue(0);
        if (outcome.error.isEmpty() && wasOnServer)
            ServerChoice::write(m_workingFolder, {ServerChoice::Place::PracticeServer, previous});
        if (!DataPlace::open(m_workingFolder, wasOnServer ? &previous : nullptr)) {
            closeWindow();
            ProgramEnd::request();
        }
        Messages::error(outcome.error.isEmpty()
                            ? QStringLiteral("Les données du serveur ont été copiées sur cet ordinateur, mais Vireska "
                                             "ne peut pas les ouvrir.")
                            : outcome.error);
        return;
    }
    forgetCurrentPatient();
    QString text = QStringLiteral("Les données du serveur ont été copiées sur cet ordinateur. Vireska travaille "
                                  "désormais sur cet ordinateur.");
    if (!outcome.keptAside.isEmpty())
        text += QStringLiteral("\nLes fichiers qu'il avait auparavant sont conservés dans le dossier %1.")
                    .arg(QDir::toNativeSeparators(outcome.keptAside));
    Messages::show(QStringLiteral("Terminé"), text);
    closeWindow();
}

// F5 validates, as its button's caption shows; other function keys do nothing.
void PracticeDataWindow::functionKeyPressed(int number) {
    if (number == 5)
        save();
}

// run returns when the window closes, so the window lives on this function's stack until then.
void openPracticeDataWindow() {
    PracticeDataWindow window;
    window.run();
}
