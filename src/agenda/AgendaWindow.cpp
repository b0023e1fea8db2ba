/*
 * Shows the practice's appointments one day or one week at a time, the day chosen by a date field,
 * Page Up and Page Down, buttons or function keys. m_day is the chosen day every action goes by.
 * reload reads the entries of that day, or of the seven days from weekStart, into m_entries and
 * refills whichever view is shown. Both views point back into m_entries by index: the day list by
 * row, the week table by each cell's UserRole. Opening a record therefore maps the chosen row or
 * cell to its entry, then reloads with the choice kept.
 */
#include "agenda/AgendaWindow.h"

#include "agenda/AgendaPrint.h"
#include "common/FieldRules.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "print/ScreenFonts.h"
#include "ui/DateField.h"
#include "ui/PrintNotice.h"
#include "ui/ReportList.h"
#include "ui/Widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

namespace {

// The colours of the appointments window's list, so an appointment looks the same in both.
const QColor ListBackground{234, 174, 87};
const QColor ListText{90, 14, 66};

// The day list and the week table take the same place; only one of them is shown at a time.
const QRect ListPlace{10, 110, 940, 480};
constexpr int DaysInWeek = 7;
// Column headers of the week table, from the week's first day on.
const char *const DayAbbreviations[DaysInWeek] = {"LUN", "MAR", "MER", "JEU", "VEN", "SAM", "DIM"};

QPushButton *button(QWidget *parent, const QRect &place, const QString &caption, const char *name,
                    const QString &accessibleName) {
    QPushButton *placed = Place::button(parent, place, caption);
    placed->setObjectName(QLatin1String(name));
    placed->setAccessibleName(accessibleName);
    return placed;
}

// The count in the title: 0 gives "aucun rendez-vous", 3 gives "3 rendez-vous".
QString appointmentCount(qsizetype count) {
    if (count == 0)
        return QStringLiteral("aucun rendez-vous");
    return QStringLiteral("%1 rendez-vous").arg(count);
}

} // namespace

AgendaWindow::AgendaWindow(OpenRecord openRecord)
    : FormWindow(QStringLiteral("Agenda du cabinet")), m_openRecord(std::move(openRecord)) {
    setObjectName(QStringLiteral("agendaWindow"));
    centre({960, 600});

    Place::frame(this, {10, 10, 940, 50});
    Place::label(this, {20, 25, 50, 20}, QStringLiteral("DATE :"));
    // Any day that has a date number, as the appointments themselves.
    m_date = new DateField(this, {70, 25, 100, 20}, QDate(1970, 1, 1), QDate(2038, 1, 19));
    m_date->setObjectName(QStringLiteral("dayField"));
    m_date->setAccessibleName(QStringLiteral("Jour de l'agenda"));
    // A date taken in the field shows that day; showDay ignores dates outside the field's range.
    connect(m_date, &DateField::dateEntered, this, &AgendaWindow::showDay);
    m_title = Place::label(this, {190, 25, 740, 20});
    m_title->setObjectName(QStringLiteral("agendaTitle"));
    m_title->setFont(screenFont(ScreenFont::Trebuchet11Bold));

    connect(button(this, {10, 70, 170, 30}, QStringLiteral("(#PgPréc) Jour précédent"), "dayBeforeButton",
                   QStringLiteral("Jour précédent")),
            &QPushButton::clicked, this, &AgendaWindow::showDayBefore);
    connect(button(this, {190, 70, 130, 30}, QStringLiteral("(#F8) Aujourd'hui"), "todayButton",
                   QStringLiteral("Aujourd'hui")),
            &QPushButton::clicked, this, &AgendaWindow::showToday);
    connect(button(this, {330, 70, 170, 30}, QStringLiteral("(#PgSuiv) Jour suivant"), "dayAfterButton",
                   QStringLiteral("Jour suivant")),
            &QPushButton::clicked, this, &AgendaWindow::showDayAfter);
    // Caption and accessible name stay empty here; setWeekShown writes them for the view shown.
    m_viewButton = button(this, {510, 70, 150, 30}, QString(), "viewButton", QString());
    connect(m_viewButton, &QPushButton::clicked, this, [this] { setWeekShown(!m_weekShown); });
    connect(button(this, {700, 70, 120, 30}, QStringLiteral("(#F4) Imprimer"), "printButton",
                   QStringLiteral("Imprimer la liste du jour")),
            &QPushButton::clicked, this, &AgendaWindow::printDay);
    connect(button(this, {830, 70, 120, 30}, QStringLiteral("(#ESC) Quitter"), "quitButton",
                   QStringLiteral("Fermer l'agenda")),
            &QPushButton::clicked, this, &AgendaWindow::closeWindow);

    m_dayList = Place::list(this, ListPlace,
                            {{QStringLiteral("HEURE"), 70},
                             {QStringLiteral("NOM DU PATIENT"), 300},
                             {QStringLiteral("MOTIF DU RV"), 400},
                             {QStringLiteral("N° TEL"), 140}});
    m_dayList->setObjectName(QStringLiteral("dayList"));
    m_dayList->setAccessibleName(QStringLiteral("Rendez-vous du jour"));
    m_dayList->setColours(ListText, ListBackground);
    // The row double-clicked is an index into m_entries, since fillDayList makes the list's rows
    // from it in order.
    connect(m_dayList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { openRecordOf(index.row()); });

    m_weekTable = new QTableWidget(0, DaysInWeek, this);
    m_weekTable->setObjectName(QStringLiteral("weekTable"));
    m_weekTable->setAccessibleName(QStringLiteral("Rendez-vous de la semaine"));
    m_weekTable->setGeometry(ListPlace);
    m_weekTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_weekTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_weekTable->setTabKeyNavigation(false); // Tab goes on to the next widget, as in the day's list
    m_weekTable->verticalHeader()->hide();
    // The seven day columns share the width equally.
    m_weekTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QPalette colours = m_weekTable->palette();
    colours.setColor(QPalette::Base, ListBackground);
    colours.setColor(QPalette::Text, ListText);
    m_weekTable->setPalette(colours);
    // Each cell keeps its entry's index in UserRole; an empty cell has no item and opens nothing.
    connect(m_weekTable, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (const QTableWidgetItem *item = m_weekTable->item(row, column))
            openRecordOf(item->data(Qt::UserRole).toInt());
    });
    // Choosing a cell chooses its day: Page Up and Page Down and the printed list go on from it.
    connect(m_weekTable, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // Ignored while the day list is shown and when the table loses its current cell;
        // fillWeekTable blocks these signals while it rebuilds.
        if (!m_weekShown || row < 0 || column < 0)
            return;
        // The column gives the day: column 2 of a week starting 16/03 is 18/03.
        const QDate chosen = weekStart(m_day).addDays(column);
        if (chosen == m_day)
            return;
        // Another day of the same week needs no reload, as the week shown stays the same; only the
        // field and the bold header follow.
        m_day = chosen;
        m_date->setDate(m_day);
        markChosenDay();
    });

    // Window-wide shortcuts, so the keys work whichever child holds the focus.
    const auto bind = [this](Qt::Key key, void (AgendaWindow::*action)()) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(Qt::Key_PageUp, &AgendaWindow::showDayBefore);
    bind(Qt::Key_PageDown, &AgendaWindow::showDayAfter);

    // m_day is still invalid here, so setWeekShown does not reload; showToday then loads the first
    // day.
    setWeekShown(false);
    showToday();
    m_dayList->setFocus();
}

void AgendaWindow::showDay(const QDate &day) {
    // Days outside the field's range, including a step past either end, leave the shown day
    // unchanged.
    if (!day.isValid() || day < m_date->firstDate() || day > m_date->lastDate())
        return;
    m_day = day;
    m_date->setDate(day);
    reload();
}

void AgendaWindow::showToday() {
    showDay(Clock::today());
}

void AgendaWindow::setWeekShown(bool shown) {
    m_weekShown = shown;
    m_viewButton->setText(shown ? QStringLiteral("(#F9) Vue du jour") : QStringLiteral("(#F9) Vue semaine"));
    m_viewButton->setAccessibleName(shown ? QStringLiteral("Afficher le jour") : QStringLiteral("Afficher la semaine"));
    // Switching views reloads m_entries for the new span, one day or one week.
    if (m_day.isValid())
        reload();
    // The view shown takes the focus before the other is hidden, which would hand it on to a neighbour.
    QWidget *view = shown ? static_cast<QWidget *>(m_weekTable) : m_dayList;
    view->show();
    view->setFocus();
    (shown ? static_cast<QWidget *>(m_dayList) : m_weekTable)->hide();
}

QList<AgendaEntry> AgendaWindow::dayEntries() const {
    if (!m_weekShown)
        return m_entries;
    // In the week view, only entries whose date number matches the chosen day are kept, since the
    // printed list covers one day.
    const qint64 number = dateNumber(m_day);
    QList<AgendaEntry> day;
    for (const AgendaEntry &entry : m_entries)
        if (entry.dateNumber == number)
            day << entry;
    return day;
}

void AgendaWindow::reload(Chosen chosen) {
    if (m_weekShown) {
        const QDate monday = weekStart(m_day);
        // The last day is six days after the first: a week starting 16/03 ends on 22/03.
        m_entries = agendaEntries(monday, monday.addDays(DaysInWeek - 1));
        fillWeekTable(chosen);
    } else {
        m_entries = agendaEntries(m_day, m_day);
        fillDayList(chosen);
    }
}

void AgendaWindow::fillDayList(Chosen chosen) {
    QList<QStringList> rows;
    for (const AgendaEntry &entry : std::as_const(m_entries))
        rows << QStringList{entry.hour, entry.name, entry.reason, entry.telephone};
    // Read before setRows replaces the rows; Kept reuses the current row, clamped to the new size,
    // so row 5 of a list now of 3 rows becomes row 2, while a new day starts on the first row.
    const int chosenRow = chosen == Chosen::Kept ? m_dayList->currentRowIndex() : 0;
    m_dayList->setRows(rows);
    if (!rows.isEmpty())
        m_dayList->selectRow(std::clamp(chosenRow, 0, int(rows.size()) - 1));
    // Weekday and month written out in French.
    const QString dayName = QLocale(QLocale::French).toString(m_day, QStringLiteral("dddd d MMMM yyyy"));
    m_title->setText(dayName + QStringLiteral(" : ") + appointmentCount(m_entries.size()));
}

void AgendaWindow::fillWeekTable(Chosen chosen) {
    const QDate monday = weekStart(m_day);
    QList<QList<int>> byDay(DaysInWeek);
    // Each appointment goes under the day of its date number, the one it was read for.
    for (int i = 0; i < m_entries.size(); ++i) {
        // The date number divided by 86400 gives whole days after 01/01/1970: 172800 gives
        // 03/01/1970.
        const QDate day = QDate(1970, 1, 1).addDays(m_entries[i].dateNumber / 86400);
        // The clamp puts an entry outside the week into the first or last column.
        byDay[std::clamp(int(monday.daysTo(day)), 0, DaysInWeek - 1)] << i;
    }
    // The table has as many rows as the busiest day has appointments.
    int rows = 0;
    for (const QList<int> &day : std::as_const(byDay))
        rows = std::max(rows, int(day.size()));
    // Blocks currentCellChanged while the table is rebuilt, so clearing and refilling it do not
    // change m_day.
    const QSignalBlocker quiet(m_weekTable);
    // Read before clearContents; the row is then clamped to the chosen day's column.
    const int chosenRow = chosen == Chosen::Kept ? m_weekTable->currentRow() : 0;
    m_weekTable->clearContents();
    m_weekTable->setRowCount(rows);
    for (int column = 0; column < DaysInWeek; ++column) {
        const QDate day = monday.addDays(column);
        m_weekTable->setHorizontalHeaderItem(
            column, new QTableWidgetItem(QStringLiteral("%1 %2").arg(QLatin1String(DayAbbreviations[column]),
                                                                     day.toString(QStringLiteral("dd/MM")))));
        // Each day column fills from the top in m_entries order; shorter columns leave empty cells
        // below.
        for (int row = 0; row < byDay[column].size(); ++row) {
            const int index = byDay[column][row];
            const AgendaEntry &entry = m_entries[index];
            auto *cell = new QTableWidgetItem(trimSpaces(entry.hour + QLatin1Char(' ') + entry.name));
            cell->setData(Qt::UserRole, index);
            // The tooltip shows all four cells of the day list, one per line.
            cell->setToolTip(QStringList{entry.hour, entry.name, entry.reason, entry.telephone}.join(u'\n'));
            m_weekTable->setItem(row, column, cell);
        }
    }
    // An appointment of the chosen day is the one Enter opens; a chosen day without any leaves none chosen.
    const int chosenColumn = int(monday.daysTo(m_day));
    if (byDay[chosenColumn].isEmpty())
        m_weekTable->setCurrentItem(nullptr);
    else
        m_weekTable->setCurrentCell(std::clamp(chosenRow, 0, int(byDay[chosenColumn].size()) - 1), chosenColumn);
    markChosenDay();
    m_title->setText(
        QStringLiteral("Semaine du %1 au %2 : %3")
            .arg(dateText(monday), dateText(monday.addDays(DaysInWeek - 1)), appointmentCount(m_entries.size())));
}

// The chosen day's title stands out.
void AgendaWindow::markChosenDay() {
    // The chosen day's column: 0 for the week's first day.
    const int chosenColumn = int(weekStart(m_day).daysTo(m_day));
    for (int column = 0; column < DaysInWeek; ++column) {
        // The header items come from fillWeekTable, which has run before any call here.
        QTableWidgetItem *header = m_weekTable->horizontalHeaderItem(column);
        QFont font = header->font();
        font.setBold(column == chosenColumn);
        header->setFont(font);
    }
}

int AgendaWindow::chosenEntry() const {
    // In the week view, no current cell gives -1, which openRecordOf ignores.
    if (!m_weekShown)
        return m_dayList->currentRowIndex();
    const QTableWidgetItem *item = m_weekTable->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void AgendaWindow::showDayBefore() {
    // Steps from the day the field holds once it is taken; when the typed date cannot be taken,
    // nothing moves.
    if (takeTypedDay())
        showDay(m_day.addDays(-1));
}

void AgendaWindow::showDayAfter() {
    if (takeTypedDay())
        showDay(m_day.addDays(1));
}

// A date typed but not yet taken is taken first, so that no action works on another day than the one shown.
bool AgendaWindow::takeTypedDay() {
    // A field already showing m_day needs nothing; otherwise the result is whether the typed date
    // was taken.
    return m_date->text() == dateText(m_day) || m_date->takeTypedDate();
}

void AgendaWindow::openChosenRecord() {
    openRecordOf(chosenEntry());
}

void AgendaWindow::openRecordOf(int entry) {
    // An index left from before a reload may no longer exist; any index outside m_entries opens
    // nothing.
    if (entry < 0 || entry >= m_entries.size())
        return;
    // An entry whose patient is no longer known shows the error and returns without reloading.
    if (!m_entries[entry].patientKnown) {
        Messages::error(PatientGoneMessage);
        return;
    }
    if (m_openRecord)
        m_openRecord(m_entries[entry].patientCode);
    // The record may have changed the appointments; the row opened stays chosen.
    reload(Chosen::Kept);
}

void AgendaWindow::printDay() {
    // The day view prints its whole list; the week view prints only the chosen day's entries.
    if (takeTypedDay())
        toldPrintOutcome(printDayList(m_day, dayEntries()));
}

void AgendaWindow::enterPressed(QWidget *focused) {
    // Enter in the date field takes the typed date and, once it is taken, moves the focus to the
    // view shown.
    if (focused == m_date) {
        if (m_date->takeTypedDate())
            (m_weekShown ? static_cast<QWidget *>(m_weekTable) : m_dayList)->setFocus();
        return;
    }
    // Enter in either view opens the chosen appointment's record; elsewhere it does nothing.
    if (focused == m_dayList || focused == m_weekTable)
        openChosenRecord();
}

void AgendaWindow::functionKeyPressed(int number) {
    // F4 prints, F8 shows today and F9 switches views; other keys do nothing.
    switch (number) {
    case 4:
        printDay();
        break;
    case 8:
        showToday();
        break;
    case 9:
        setWeekShown(!m_weekShown);
        break;
    default:
        break;
    }
}

void openAgendaWindow() {
    AgendaWindow window;
    window.run();
}
