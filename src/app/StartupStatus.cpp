/*
 * Shows a small frameless window in the middle of the primary screen with the reason the start is
 * slow; it is built on the first call to show and kept until the object goes.
 */
#include "app/StartupStatus.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

StartupStatus::StartupStatus() = default;

StartupStatus::~StartupStatus() = default;

void StartupStatus::show(const QString &reason) {
    // Built on the first call only; later calls reuse it, so a new reason only changes its text.
    if (!m_window) {
        m_window = std::make_unique<QLabel>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
        m_window->setObjectName(QStringLiteral("startupStatus"));
        m_window->setWindowTitle(QStringLiteral("Vireska"));
        m_window->setFrameStyle(QFrame::Box);
        m_window->setMargin(16);
        m_window->setAlignment(Qt::AlignCenter);
        m_window->setMinimumWidth(560);
    }
    if (m_window->text() != reason)
        m_window->setText(reason);
    // Sized and centred only when it becomes visible, not on each new reason.
    if (!m_window->isVisible()) {
        m_window->adjustSize();
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            m_window->move(screen->geometry().center() - m_window->rect().center());
        m_window->show();
    }
    // The engine works on this thread: the window is painted between two looks at its progress.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
