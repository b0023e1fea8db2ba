#pragma once

#include "store/ServerChoice.h"
#include "ui/FormWindow.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Données du cabinet": where the practice's data lives, this computer's files or the practice's server,
// the server's address with a test of the connection, and the moves of the data between the two. A new
// place is taken at once: the store is opened again on it.
class PracticeDataWindow : public FormWindow {
    Q_OBJECT
public:
    // The choice of the working folder the store was opened for.
    PracticeDataWindow();

    // The place and address as typed.
    ServerChoice::Choice typedChoice() const;

    // Tries the typed address and shows what the server says.
    void testConnection();

    // Keeps the typed choice and opens the store on it; the window closes once it is done.
    void save();

    // Copies this computer's data into the typed server's empty database, then works on the server.
    void transferToServer();

    // Copies the typed server's data into a new data folder of this computer, then works on it.
    void transferToThisComputer();

protected:
    void functionKeyPressed(int number) override;
    void escapePressed() override { closeWindow(); }

private:
    void showPlace();
    // The typed address, or nothing after telling the user what is missing.
    std::optional<ServerAddress> typedAddress();
    // Opens the store on the place now chosen; when it cannot, goes back to where it was.
    bool reopenOn(const ServerAddress *server);
    void showProgress(qint64 done, qint64 total);

    QString m_workingFolder;
    QRadioButton *m_thisComputer = nullptr;
    QRadioButton *m_server = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_test = nullptr;
    QLabel *m_testResult = nullptr;
    QPushButton *m_toServer = nullptr;
    QPushButton *m_toThisComputer = nullptr;
    QProgressBar *m_progress = nullptr;
};

// Opens the practice data window and runs it until it closes.
void openPracticeDataWindow();
