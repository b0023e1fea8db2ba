/*
 * Builds the journals window: one tab per journal in the enum's order, then a last tab that closes
 * the window. Each tab has a patient name box, a period, print and show buttons, a progress bar,
 * the list and, for the three act journals, a count. Showing a journal runs runJournal with a
 * progress callback that keeps the window painted, then fills the list. Printing takes its rows
 * from the list on screen and does not run the journal again. The act journals share one model of
 * every patient's name. The credits tab's list of patients with an account is read only when that
 * tab is first shown. The last page chosen is kept in programState().page and opened again next
 * time.
 */
#include "journals/JournalsWindow.h"

#include "common/Amounts.h"
#include "common/ProgramState.h"
#include "journals/JournalQueries.h"
#include "patients/PatientNameChoice.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "print/CreditLayouts.h"
#include "print/JournalPrint.h"
#include "print/ScreenFonts.h"
#include "ui/ColumnAlignment.h"
#include "ui/DateField.h"
#include "ui/PrintNotice.h"
#include "ui/ReportList.h"
#include "ui/SourceListModel.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>

namespace {

const QColor WindowBackground{188, 153, 205};
const QColor CountBackground{247, 227, 155};
const QColor TotalsBackground{255, 222, 173};
// The close tab is added after the four journal tabs, so its index equals JournalCount.
constexpr int CloseTab = JournalCount; // " FERMER"
// While a journal is shown, the bar runs from 0 to 300: with 1,200 of 4,800 rows done it stands at
// 1200 * 300 / 4800 = 75.
constexpr int ProgressSteps = 300;
// The window is repainted at most once every 50 ms while a journal is shown or printed.
constexpr int ProgressEveryMs = 50;

// A period's end: any day that has a date number.
DateField *datePicker(QWidget *parent, const QRect &place, const char *name, const QString &accessibleName) {
    auto *picker = new DateField(parent, place, QDate(1970, 1, 1), QDate(2038, 1, 19));
    picker->setObjectName(QLatin1String(name));
    picker->setAccessibleName(accessibleName);
    picker->setDate(Clock::today());
    return picker;
}

QComboBox *patientChoice(QWidget *parent, const QRect &place) {
    auto *choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("patientName"));
    choice->setGeometry(place);
    choice->setEditable(true);
    choice->setLineEdit(Place::capitalsField(choice, {}));
    choice->setInsertPolicy(QComboBox::NoInsert);
    // Thousands of names: the box is not sized from its entries.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return choice;
}

// A journal's list in its place and colours.
ReportList *journalList(QWidget *page, const JournalKind &kind, const QList<ListColumn> &columns) {
    // Every journal list takes the same place. The credits tab's two lists lie on top of each
    // other, and only one is shown at a time.
    ReportList *list = Place::list(page, {10, 175, 860, 300}, columns);
    list->showGridLines();
    list->setColours(list->palette().color(QPalette::Text), kind.listBackground);
    return list;
}

} // namespace

JournalsWindow::JournalsWindow() : FormWindow(QStringLiteral("Logiciel de gestion médicale - Journaux ")) {
    setObjectName(QStringLiteral("journalsWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setOpensMaximised(true);
    // The window's own background only: its fields and lists keep theirs.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowBackground);
    setPalette(colours);
    setAutoFillBackground(true);
    m_tabs = new QTabWidget(this);
    // Setting the Window role explicitly keeps the tab panels in the application's colour rather
    // than taking the window's background.
    QPalette panelColours = QApplication::palette(m_tabs);
    panelColours.setColor(QPalette::Window, panelColours.color(QPalette::Window));
    m_tabs->setPalette(panelColours);
    m_tabs->setObjectName(QStringLiteral("journalTabs"));
    m_tabs->setGeometry(10, 10, programState().desktopWidth - 350, programState().desktopHeight - 100);
    // Each tab's index equals its journal's enum value, and page(), tabChosen and the stored page
    // all rely on this.
    for (int i = 0; i < JournalCount; ++i) {
        const JournalKind &kind = journalKind(Journal(i));
        m_tabs->addTab(buildTab(kind), QString::fromUtf8(kind.tabCaption));
    }
    m_tabs->addTab(new QWidget, QStringLiteral(" FERMER"));

    // This must come after every tab is built, because it walks each tab's patient name box.
    loadPatientNames();
    // The stored page is bounded to the journal tabs. A window last closed through its close tab
    // stored index 4, and it opens again on credits, index 3.
    m_tabs->setCurrentIndex(qBound(0, programState().page, JournalCount - 1));
    // The handler is connected only afterwards, so choosing the first page does not call
    // tabChosen, and the credits names are offered here instead.
    if (m_tabs->currentIndex() == int(Journal::Credits))
        offerAccountNames();
    connect(m_tabs, &QTabWidget::currentChanged, this, &JournalsWindow::tabChosen);
}

QWidget *JournalsWindow::buildTab(const JournalKind &kind) {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("journalPage%1").arg(static_cast<int>(kind.journal)));
    // The lambdas below capture this Tab by reference, so it must outlive the page's widgets.
    Tab &widgets = tab(kind.journal);

    QLabel *title = Place::label(page, {10, 30, 800, 30}, QString::fromUtf8(kind.title));
    title->setFont(screenFont(ScreenFont::Arial11Bold));
    Place::frame(page, {10, 60, 850, 50});
    Place::label(page, {20, 75, 100, 20}, QStringLiteral("Nom du patient:"));
    widgets.patientName = patientChoice(page, {120, 75, 200, 20});
    if (kind.allPatientsBox) {
        widgets.allPatients = new QCheckBox(QStringLiteral("Tous les patients"), page);
        widgets.allPatients->setObjectName(QStringLiteral("allPatients"));
        widgets.allPatients->setGeometry(330, 75, 120, 20);
        // The box starts checked, matching the empty name that asks for every patient.
        widgets.allPatients->setChecked(true);
        // Only a convenience: the journal reads the name alone.
        connect(widgets.allPatients, &QCheckBox::clicked, this, [&widgets] {
            if (widgets.allPatients->isChecked())
                widgets.patientName->setEditText(QString());
        });
        // Typing a name unchecks the box. Clearing the name does not check it again.
        connect(widgets.patientName, &QComboBox::currentTextChanged, this, [&widgets](const QString &name) {
            if (!name.isEmpty())
                widgets.allPatients->setChecked(false);
        });
    }
    Place::label(page, {510, 75, 100, 20}, QStringLiteral("PERIODE DU : "));
    widgets.from = datePicker(page, {600, 75, 100, 20}, "periodStart", QStringLiteral("Période du"));
    Place::label(page, {710, 75, 40, 20}, QStringLiteral("AU :"));
    widgets.to = datePicker(page, {740, 75, 100, 20}, "periodEnd", QStringLiteral("Période au"));

    QPushButton *print = Place::button(page, {10, 135, 100, 30}, QStringLiteral("Imprimer"));
    print->setObjectName(QStringLiteral("printButton"));
    connect(print, &QPushButton::clicked, this, [this, journal = kind.journal] { printJournal(journal); });
    QPushButton *show = Place::button(page, {770, 135, 100, 30}, QStringLiteral("Afficher"));
    show->setObjectName(QStringLiteral("showButton"));
    connect(show, &QPushButton::clicked, this, [this, journal = kind.journal] { showJournal(journal); });
    auto *progressFrame = new QGroupBox(QString(), page);
    progressFrame->setGeometry(120, 133, 640, 30);
    widgets.progress = new QProgressBar(page);
    widgets.progress->setObjectName(QStringLiteral("progressBar"));
    widgets.progress->setGeometry(130, 145, 620, 12);
    widgets.progress->setRange(0, ProgressSteps);
    widgets.progress->setValue(0);
    widgets.progress->setTextVisible(false);

    widgets.list = journalList(page, kind, kind.columns);
    widgets.list->setObjectName(QStringLiteral("journalList"));
    // The credits tab also builds the takings list and hides it, so shownList gives the main list
    // until a journal says otherwise.
    if (kind.journal == Journal::Credits) {
        for (const auto &[column, alignment] : {std::pair{0, 2}, {2, 1}, {3, 1}, {4, 1}})
            SetColumnAlignment(widgets.list, column, alignment);
        widgets.takings = journalList(page, kind, takingsColumns());
        widgets.takings->setObjectName(QStringLiteral("takingsList"));
        widgets.takings->setAccessibleName(QStringLiteral("Journal des crédits de tous les patients"));
        for (const auto &[column, alignment] : {std::pair{0, 2}, {3, 1}, {4, 1}, {5, 1}})
            SetColumnAlignment(widgets.takings, column, alignment);
        widgets.takings->hide();
    }

    if (kind.countCaption) {
        Place::label(page, {10, 485, kind.countCaptionWidth, 20}, QString::fromUtf8(kind.countCaption));
        widgets.count = Place::centredLabel(page, {kind.countValueX, 485, 60, 20});
        widgets.count->setObjectName(QStringLiteral("countValue"));
        setBackgroundColour(widgets.count, CountBackground);
    }
    return page;
}

ReportList *JournalsWindow::shownList(const Tab &widgets) {
    // The takings list is chosen only when it exists and is visible. The act journals have no
    // takings list, so they always use their main list.
    return widgets.takings && !widgets.takings->isHidden() ? widgets.takings : widgets.list;
}

QWidget *JournalsWindow::page(Journal journal) const {
    return m_tabs->widget(static_cast<int>(journal));
}

// On the first call this creates the two models. Later calls reread the shared one and empty the
// account list, so the next time credits is shown its names are read again.
void JournalsWindow::loadPatientNames() {
    // The three journals of acts offer every patient from one shared list, read as it is shown.
    if (!m_everyone) {
        m_everyone = new SourceListModel(std::make_shared<PatientNameSource>(), this);
        m_withAccount = new QStringListModel(this);
    } else {
        m_everyone->reread();
    }
    m_withAccount->setStringList({});
    m_accountNamesRead = false;
    for (int i = 0; i < JournalCount; ++i) {
        QComboBox *choice = m_journals[i].patientName;
        // The box stays quiet while it is reset, so clearing its text fires none of the handlers
        // connected in buildTab.
        const QSignalBlocker quiet(choice);
        if (Journal(i) == Journal::Credits)
            choice->setModel(m_withAccount);
        else
            offerEveryPatientName(choice, m_everyone);
        choice->setCurrentIndex(-1);
        choice->setEditText(QString());
    }
    if (m_tabs->currentIndex() == int(Journal::Credits))
        offerAccountNames();
}

// Replacing the model loses the text in the box, so the typed name is saved beforehand and put
// back afterwards.
void JournalsWindow::offerAccountNames() {
    // Every patient's name is read to find those with an account: only when the credits page is shown.
    if (m_accountNamesRead)
        return;
    m_accountNamesRead = true;
    QComboBox *choice = tab(Journal::Credits).patientName;
    const QSignalBlocker quiet(choice);
    const QString typed = choice->currentText();
    m_withAccount->setStringList(journalPatientNames().withAccount);
    choice->setCurrentIndex(-1);
    choice->setEditText(typed);
}

void JournalsWindow::tabChosen(int index) {
    // Even the close tab's index is stored, and on the next opening it is bounded back to credits.
    programState().page = index;
    if (index == int(Journal::Credits))
        offerAccountNames();
    if (index == CloseTab)
        closeWindow();
}

bool JournalsWindow::takePeriod(Tab &widgets) {
    // This stops at the first date that cannot be taken, and neither showing nor printing then
    // goes on.
    return widgets.from->takeTypedDate() && widgets.to->takeTypedDate();
}

void JournalsWindow::enterPressed(QWidget *focused) {
    // Enter in a date field takes the date typed into it.
    if (auto *field = qobject_cast<DateField *>(focused))
        field->takeTypedDate();
}

void JournalsWindow::showJournal(Journal journal) {
    Tab &widgets = tab(journal);
    if (!takePeriod(widgets))
        return;
    // Both lists are emptied first, so an unknown patient leaves nothing listed.
    widgets.list->clearRows();
    if (widgets.takings)
        widgets.takings->clearRows();
    widgets.progress->setValue(0);
    const JournalRequest request{widgets.patientName->currentText(), widgets.from->takenDate(),
                                 widgets.to->takenDate()};

    // A long journal shows how far it has gone and keeps the window painted.
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    const auto progress = [&](qsizetype done, qsizetype total) {
        // Calls that come less than 50 ms after the last repaint are skipped, including those in
        // the first 50 ms. A zero total is also skipped, which keeps the division safe.
        if (sinceRepaint.elapsed() < ProgressEveryMs || total <= 0)
            return;
        widgets.progress->setValue(int(done * ProgressSteps / total));
        // User input is excluded, so clicks and keys wait until the journal is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint.restart();
    };
    JournalResult result = runJournal(journal, request, progress);
    if (!result.patientFound) {
        Messages::show(UnknownPatientTitle, UnknownPatientMessage);
        return;
    }
    // On the credits tab, the result chooses which of the two lists is visible before the rows go
    // in.
    if (widgets.takings) {
        widgets.takings->setHidden(!result.everyPatient);
        widgets.list->setHidden(result.everyPatient);
    }
    ReportList *list = shownList(widgets);
    list->addRows(std::move(result.rows));
    widgets.progress->setValue(ProgressSteps);
    if (widgets.count)
        widgets.count->setText(QString::number(result.count));
    if (result.totalsHighlighted) {
        // The totals line is the last row, and each of its cells gets the totals colour.
        const int totals = list->rowCount() - 1;
        for (int column = 0; column < list->columnCount(); ++column)
            list->setCellBackground(totals, column, TotalsBackground);
    }
}

void JournalsWindow::printJournal(Journal journal) {
    Tab &widgets = tab(journal);
    if (!takePeriod(widgets))
        return;
    // The list of every patient's lines says so under the title, whatever name was typed since.
    const ReportList *list = shownList(widgets);
    const bool takings = list == widgets.takings;
    JournalDocument document{widgets.from->text(),
                             widgets.to->text(),
                             takings ? EveryPatientCaption : widgets.patientName->currentText(),
                             {}};
    // The rows come from the list as it stands on screen, so a print shows what was last shown.
    document.rows.reserve(list->rowCount());
    for (int row = 0; row < list->rowCount(); ++row)
        document.rows.append(list->rowCells(row));
    // The bar counts the pages while they print, and the window stays painted (the closed print dialog
    // included) without taking the user's clicks and keys before the job is done.
    const int shownBefore = widgets.progress->value();
    QElapsedTimer sinceRepaint;
    const auto progress = [&](int done, int total) {
        // The first page sets the bar's range to the page count, and repaints happen on the first
        // page, the last page and every 50 ms in between.
        if (done == 1)
            widgets.progress->setRange(0, total);
        widgets.progress->setValue(done);
        if (done == 1 || done == total || sinceRepaint.elapsed() >= ProgressEveryMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceRepaint.restart();
        }
    };
    // This calls the global print function, not this member, with the takings layout when the
    // takings list is the one shown.
    const PrintOutcome outcome =
        ::printJournal(takings ? takingsJournalLayout() : journalKind(journal).print, document, progress);
    // The bar goes back to its showing range: full when the print succeeded, its earlier value
    // otherwise.
    widgets.progress->setRange(0, ProgressSteps);
    widgets.progress->setValue(outcome ? ProgressSteps : shownBefore);
    toldPrintOutcome(outcome);
}

void openJournalsWindow() {
    JournalsWindow window;
    window.run();
}

void openJournal(Journal journal) {
    // The page is stored before opening, so the constructor opens on this journal's tab.
    programState().page = static_cast<int>(journal);
    openJournalsWindow();
}
