#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

struct sqlite3;

// Told in French why opening the data files takes long (a file the program has not left cleanly is
// checked in full, and one arriving without the program's indexes gets them), once the opening has run
// for a second, then every tenth of a second until it is done: whoever shows the reason keeps it painted.
using SlowOpeningReport = std::function<void(const QString &reason)>;

// Watches the engine's work on one file while it is checked and prepared.
class SlowOpeningWatch {
public:
    SlowOpeningWatch(sqlite3 *db, const QElapsedTimer &sinceOpening, const SlowOpeningReport &report,
                     const QString &reason);
    ~SlowOpeningWatch();
    SlowOpeningWatch(const SlowOpeningWatch &) = delete;
    SlowOpeningWatch &operator=(const SlowOpeningWatch &) = delete;

    // The work goes on for another reason: an opening already long tells it at once.
    void setReason(const QString &reason);

    // How long an opening runs before its reason is told (tests shorten it).
    static void setReportAfter(int milliseconds);

private:
    static int onProgress(void *watch);
    void reportIfDue();

    sqlite3 *m_db;
    const QElapsedTimer &m_sinceOpening;
    const SlowOpeningReport &m_report;
    QString m_reason;
    qint64 m_lastReport = -1;
};
