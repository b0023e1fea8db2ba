/*
 * Tells why opening a file is slow by hooking the engine's progress handler on that connection:
 * every 10000 instructions reportIfDue reads the time since opening and calls the report once past
 * reportAfter, then at most every 100 ms. The destructor unhooks it, and the timer and report are
 * held by reference, so both must outlive the watch.
 */
#include "store/SlowOpening.h"

#include <sqlite3.h>

namespace {

int reportAfter = 1000;             // milliseconds
constexpr qint64 ReportEvery = 100; // milliseconds, while the work goes on
constexpr int InstructionsBetweenLooks = 10000;

} // namespace

void SlowOpeningWatch::setReportAfter(int milliseconds) {
    reportAfter = milliseconds;
}

SlowOpeningWatch::SlowOpeningWatch(sqlite3 *db, const QElapsedTimer &sinceOpening, const SlowOpeningReport &report,
                                   const QString &reason)
    : m_db(db), m_sinceOpening(sinceOpening), m_report(report), m_reason(reason) {
    if (!m_report || !m_db)
        return;
    reportIfDue(); // an opening already long names the file it goes on with
    sqlite3_progress_handler(m_db, InstructionsBetweenLooks, &SlowOpeningWatch::onProgress, this);
}

SlowOpeningWatch::~SlowOpeningWatch() {
    if (m_report && m_db)
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

void SlowOpeningWatch::setReason(const QString &reason) {
    m_reason = reason;
    // Forgetting the last report lets a new reason be told at once, without waiting out the 100 ms
    // gap.
    m_lastReport = -1;
    if (m_report)
        reportIfDue();
}

int SlowOpeningWatch::onProgress(void *watch) {
    static_cast<SlowOpeningWatch *>(watch)->reportIfDue();
    return 0; // the work always goes on
}

void SlowOpeningWatch::reportIfDue() {
    const qint64 elapsed = m_sinceOpening.elapsed();
    // With last report at 1050 ms, an elapsed 1120 is only 70 ms later and is skipped.
    if (elapsed < reportAfter || (m_lastReport >= 0 && elapsed - m_lastReport < ReportEvery))
        return;
    m_lastReport = elapsed;
    m_report(m_reason);
}
