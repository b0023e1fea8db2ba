/*
 * Builds the program's main window: a white client area, a menu bar and a fixed toolbar filled
 * from the event tables, and a logo centred on the desktop width. Every menu item and toolbar
 * button carries an event number and, when triggered, goes through dispatch, which asks
 * actionForEvent what to run. The toolbar's filler count is worked out from
 * programState().desktopWidth, so that value must be set before the window is built. The logo is
 * placed again on each resize because the menu bar's height sets its top.
 */
#include "app/MainWindow.h"

#include "acts/Sections.h"
#include "app/Events.h"
#include "app/ToolbarStyle.h"
#include "common/ProgramState.h"
#include "ui/Pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

namespace {
// Only counted toward the desktop's width and never applied to a widget; the real spacing comes
// from the toolbar's style, so the two must agree for the bar to end near the screen's edge.
constexpr int ToolbarStep = 30; // running width added per toolbar button
constexpr int LogoTop = 120;
} // namespace

MainWindow::MainWindow()
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Vireska v.3 (Logiciel de gestion médicale - 2023)"));
    setObjectName(QStringLiteral("mainWindow"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    auto *centre = new QWidget(this);
    centre->setAutoFillBackground(true);
    centre->setPalette(colours);
    setCentralWidget(centre);
    resize(0, 645);

    // The menu bar is built before the logo is placed, since placeLogo reads the menu bar's
    // geometry.
    buildMenu();
    buildToolbar();
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setPixmap(picture(Picture::Logo));
    placeLogo();
}

// Lists every picture number the window uses: each numbered toolbar button's, then the filler's
// and the logo's.
QList<int> MainWindow::picturesShown() {
    QList<int> numbers;
    for (int i = 0; i < Picture::ToolbarCount; ++i)
        numbers << Picture::ToolbarFirst + i;
    return numbers << Picture::ToolbarFiller << Picture::Logo;
}

void MainWindow::buildMenu() {
    for (const Menu &menu : mainMenu()) {
        QMenu *titleMenu = menuBar()->addMenu(QString::fromUtf8(menu.title));
        for (const MenuItem &item : menu.items) {
            // Event 0 marks a separator; such an item gets no action and never reaches dispatch.
            if (item.event == 0) {
                titleMenu->addSeparator();
                continue;
            }
            QAction *action = titleMenu->addAction(QString::fromUtf8(item.text));
            action->setData(item.event);
            // The event is captured by value, so each action dispatches its own number after the
            // loop has moved on.
            connect(action, &QAction::triggered, this, [this, event = item.event] { dispatch(event); });
        }
    }
}

void MainWindow::buildToolbar() {
    auto *toolbar = addToolBar(QStringLiteral("Barre d'outils"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Each button with its separator takes 30 pixels, so the bar fills the desktop without overflowing.
    auto *style = new ToolbarStyle;
    style->setParent(toolbar);
    toolbar->setStyle(style);
    const auto addButton = [toolbar](const QIcon &icon, const QString &text) {
        QAction *button = toolbar->addAction(icon, text);
        toolbar->widgetForAction(button)->setFixedSize(24, 24);
        toolbar->addSeparator();
        return button;
    };
    int runningWidth = 0;
    for (int i = 0; i < Picture::ToolbarCount; ++i) {
        const int event = Picture::ToolbarFirst + i;
        // The tooltip list is indexed by the button's position, so it must hold at least
        // Picture::ToolbarCount entries or this read goes out of range.
        QAction *button = addButton(QIcon(picture(event)), toolbarTooltips()[i]);
        button->setData(event);
        button->setToolTip(toolbarTooltips()[i]);
        connect(button, &QAction::triggered, this, [this, event] { dispatch(event); });
        runningWidth += ToolbarStep;
    }
    // Fillers only carry the bar's look across the screen. One icon serves them all, so its picture is
    // scaled down to the bar's size once, not once per filler.
    const QIcon filler(picture(Picture::ToolbarFiller));
    // Fillers are added until the counted width reaches 100 pixels short of the desktop's, before
    // the agenda's button. For example, with a desktop 1024 wide and 20 numbered buttons (600
    // pixels), 11 fillers are added, ending at 930.
    while (runningWidth < programState().desktopWidth - 100) {
        toolbar->widgetForAction(addButton(filler, QString()))->setAccessibleName(pictureWords(Picture::ToolbarFiller));
        runningWidth += ToolbarStep;
        ++m_fillerCount;
    }
    // The agenda's button comes last: the appointments icon of the record's icon bar.
    QAction *agenda =
        addButton(QIcon(picture(Picture::RecordIconFirst + int(Section::Appointments) + 1)), AgendaTooltip);
    // actionForEvent maps this number, together with the menu's AgendaEvent, to openAgendaWindow.
    agenda->setData(AgendaButtonEvent);
    agenda->setToolTip(AgendaTooltip);
    toolbar->widgetForAction(agenda)->setAccessibleName(AgendaTooltip);
    connect(agenda, &QAction::triggered, this, [this] { dispatch(AgendaButtonEvent); });
}

void MainWindow::placeLogo() {
    const QSize size = picture(Picture::Logo).size();
    // Centred on the desktop's width rather than the window's, then moved 3 pixels left: a
    // 400-pixel logo on a 1024 desktop gets x = 312 - 3 = 309.
    const int x = (programState().desktopWidth - size.width()) / 2 - 3;
    // The logo stands 120 pixels below the top of the window's client area, under the menu bar.
    m_logo->setGeometry(x, menuBar()->geometry().bottom() + 1 + LogoTop, size.width(), size.height());
    // Raised above the window's other children so that none of them covers it.
    m_logo->raise();
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    placeLogo();
}

void MainWindow::dispatch(int event) {
    // An empty function converts to false, so an unmapped event does nothing.
    if (const auto action = actionForEvent(event, *this))
        action();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // The close is always accepted; quitting is left to whoever handles quitRequested, the same
    // signal the quit menu item emits.
    event->accept();
    emit quitRequested();
}
