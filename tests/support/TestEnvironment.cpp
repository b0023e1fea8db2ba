/*
 * Gives each test its own program. The constructor moves the current folder into a temporary
 * folder, resets program-wide values, fixes today, and routes message boxes, pauses, folder picks,
 * program-end requests and print jobs to the test. It then opens the store on files or, in the
 * server run with a server set, on a fresh database. MessageLog records every message and answers
 * questions from its queue. The destructor closes the store before dropping the database, clears
 * the handlers and restores the folder that was current.
 */
#include "support/TestEnvironment.h"

#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DiskSpace.h"
#include "platform/Files.h"
#include "platform/FolderPicker.h"
#include "platform/Pauses.h"
#include "platform/ProgramEnd.h"
#include "print/PracticeDetails.h"
#include "print/PrintJob.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "ui/StoreErrorMessages.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

// Every message is recorded. One with only an Ok button gets Ok without using a queued answer, so
// queued answers go to questions in the order they are asked, and Cancel comes once the queue is
// empty.
Messages::Answer MessageLog::take(const Messages::Message &message) {
    shown.append(message);
    if (message.buttons == Messages::Buttons::Ok)
        return Messages::Answer::Ok;
    return m_answers.isEmpty() ? Messages::Answer::Cancel : m_answers.takeFirst();
}

QStringList MessageLog::texts() const {
    QStringList list;
    for (const Messages::Message &message : shown)
        list << message.text;
    return list;
}

QStringList MessageLog::titles() const {
    QStringList list;
    for (const Messages::Message &message : shown)
        list << message.title;
    return list;
}

TestEnvironment::TestEnvironment(const QDate &today) {
    // The run on the server without a server: the whole program is skipped (ctest reads 77 so), never run
    // on the files under the server's name.
    if (TestServer::requested() && !TestServer::address()) {
        std::fprintf(stderr, "SKIP: %s\n", TestServer::missingReason());
        m_folder.remove();
        std::exit(77);
    }
    // Kept so the destructor can put it back; the data folder then lies under the temporary
    // folder.
    m_previousCurrentFolder = QDir::currentPath();
    QDir::setCurrent(m_folder.path());
    resetProgramState();
    setPracticeDetails(samplePracticeDetails());
    Clock::setToday(today);
    Messages::setHandler([this](const Messages::Message &message) { return m_messages.take(message); });
    showStoreErrorsToTheUser();
    Pauses::setHandler([](int) {});
    FolderPicker::setHandler([this](const QString &) { return m_pickedFolder; });
    ProgramEnd::setHandler([this] { ++m_programEndRequests; });
    PrintJob::setHandler([] { return std::unique_ptr<Page>(); }); // no real dialog; a PrintCapture routes jobs
    // The server is used only when both hold; a run that does not ask for it opens files even when
    // a server is set.
    if (const std::optional<ServerAddress> server = TestServer::address(); server && TestServer::requested()) {
        m_database = std::make_unique<TestDatabase>(*server);
        Files::makeOwnerOnlyFolder(dataFolder());
        store().openServer(m_database->address(), {}, dataFolder());
    } else {
        store().open(dataFolder());
    }
}

TestEnvironment::~TestEnvironment() {
    // The store is closed before its database is dropped on the next line.
    store().close();
    m_database.reset();
    Messages::setHandler({});
    StoreErrors::setListener({});
    Pauses::setHandler({});
    FolderPicker::setHandler({});
    ProgramEnd::setHandler({});
    DiskSpace::setHandler({});
    PrintJob::setHandler({});
    Clock::setToday(std::nullopt);
    resetProgramState();
    setPracticeDetails(samplePracticeDetails());
    QDir::setCurrent(m_previousCurrentFolder);
}

QString TestEnvironment::dataFolder() const {
    return dataFolderOf(m_folder.path());
}

bool TestEnvironment::reopenStore() {
    store().close();
    return m_database ? store().openServer(m_database->address(), {}, dataFolder()) : store().open(dataFolder());
}
