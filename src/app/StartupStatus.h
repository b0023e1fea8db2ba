#pragma once

#include <QString>
#include <memory>

class QLabel;

// A small window telling why the start takes long (data files being checked and indexed the first
// time), shown only when the store says so and gone once the files are open.
class StartupStatus {
public:
    StartupStatus();
    ~StartupStatus();
    StartupStatus(const StartupStatus &) = delete;
    StartupStatus &operator=(const StartupStatus &) = delete;

    // Shows the reason, or the new one, and paints it while the work goes on.
    void show(const QString &reason);

    // The window, once shown (tests read it).
    const QLabel *window() const { return m_window.get(); }

private:
    std::unique_ptr<QLabel> m_window;
};
