#include "record/MedicalRecordWindow.h"

#include "acts/PatientFile.h"
#include "common/Amounts.h"
#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "platform/Messages.h"
#include "print/PatientFilePrint.h"
#include "print/ScreenFonts.h"
#include "record/SectionLists.h"
#include "record/SectionLook.h"
#include "record/SectionWindows.h"
#include "store/Store.h"
#include "ui/ColumnAlignment.h"
#include "ui/CompactRows.h"
#include "ui/Pictures.h"
#include "ui/PrintNotice.h"
#include "ui/Widgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <functional>

namespace {

const QColor HeaderValue{8, 73, 164};

// Each list opens on its end, the newest act. An empty list has no end to show: asking would only lay it
// out again, which costs more than reading a small record.
void showNewestAct(ReportList *list) {
    if (list->rowCount() > 0)
        list->scrollToBottom();
}
const QColor DiseaseValue{122, 29, 133};

constexpr int IconBarTop = 543;
constexpr int IconBarLeft = 35;
constexpr int IconBarStep = 40;
constexpr int BlankTilesEachSide = 9;

// The grid's places hold in a window up to this height; a taller window gives its extra height to the
// four rows of lists, a quarter each.
constexpr int GridHeldUpTo = 768;
constexpr int RowStep = 120;
constexpr int ListHeight = 100;

// Payments: date and the three amounts keep their widths; the designation gives way so that the
// balance stays whole inside the list, its scroll bar included.
constexpr int PaymentFixedColumns = 80 + 80 + 80 + 80;
constexpr int PaymentDesignationColumn = 1;
constexpr int NarrowestDesignation = 40;

// Where the keyboard is shows on the buttons reached by Tab, which draw no focus frame of their own.
const char *const FocusFrame = "QToolButton:focus { border: 2px solid rgb(255, 170, 0); border-radius: 3px; }";

const char *const IconTooltips[] = {
    "Sélectionnez un patient", "Examen, diagnostic...",     "Ordonnance",           "Analyses médicales",
    "Radiologie, échographie", "Congé de maladie",          "Rendez-vous",          "Certificat médical",
    "Lettre d'orientation",    "Règlement et solde",        "Antécédents médicaux", "Antécédents chirurgicaux",
    "Antécédents familiaux",   "Fermer le dossier médical",
};

const QString NoPatientToPrintMessage =
    QStringLiteral("Aucun patient n'est choisi : choisissez d'abord un patient (F7), puis imprimez son dossier. ");

const PatientHeader SampleHeader{"999999", "MMMMMMMMMM FFFFFFFF", "42", "07 77 77 77 77 ", "DIABETE"};

QLabel *headerValue(QWidget *parent, const QRect &place, const QColor &colour, const char *name) {
    QLabel *label = Place::label(parent, place);
    label->setObjectName(QLatin1String(name));
    setTextColour(label, colour);
    return label;
}

// Alt with a key of the top row opens a section. The keys are read before any widget of the window sees them
// and by their place on the keyboard where the platform tells it (see topRowPlace), which a shortcut bound to
// a character cannot do: the French keyboard has no digit there without Shift, and its '-' stands sixth.
class SectionKeys : public QObject {
public:
    SectionKeys(QWidget *window, std::function<void(Section)> open)
        : QObject(window), m_window(window), m_open(std::move(open)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (modifiers != Qt::AltModifier || key->isAutoRepeat())
            return false;
        const int place = topRowPlace(key->nativeScanCode(), key->key(), QGuiApplication::platformName());
        if (place < 0)
            return false;
        m_open(sectionAtGridPlace(place));
        return true;
    }

private:
    QWidget *m_window;
    std::function<void(Section)> m_open;
};

} // namespace

MedicalRecordWindow::MedicalRecordWindow()
    : FormWindow(QStringLiteral("Logiciel de gestion médicale - Dossier médical")) {
    setObjectName(QStringLiteral("medicalRecordWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const int width = programState().desktopWidth - 50;
    setFont(screenFont(ScreenFont::Calibri11));
    buildHeader(width);
    buildSections(width / 3);
    buildIconBar();
    showPatient(SampleHeader);
    m_hasPatient = false;
}

void MedicalRecordWindow::buildHeader(int width) {
    Place::frame(this, {10, 10, width, 50});
    Place::label(this, {20, 23, 140, 20}, QStringLiteral("DOSSIER MEDICAL N°:"));
    m_code = headerValue(this, {160, 23, 60, 20}, HeaderValue, "headerCode");
    QToolButton *select = Place::pictureButton(this, {230, 18, 20, 20}, Picture::OpenFolder,
                                               QStringLiteral("Sélectionnez (ou créer) un patient"));
    select->setObjectName(QStringLiteral("selectPatientButton"));
    select->setFocusPolicy(Qt::TabFocus);
    select->setAccessibleDescription(QStringLiteral("Touche F7"));
    connect(select, &QToolButton::clicked, this, &MedicalRecordWindow::selectPatient);
    Place::label(this, {256, 23, 120, 20}, QStringLiteral("NOM DU PATIENT:"));
    m_name = headerValue(this, {380, 23, 180, 20}, HeaderValue, "headerName");
    Place::label(this, {580, 23, 40, 20}, QStringLiteral("AGE:"));
    m_age = headerValue(this, {620, 23, 40, 20}, HeaderValue, "headerAge");
    Place::label(this, {685, 23, 60, 20}, QStringLiteral("N° TEL :"));
    m_telephone = headerValue(this, {740, 23, 100, 20}, HeaderValue, "headerTelephone");
    Place::label(this, {870, 23, 80, 20}, QStringLiteral("MALADIE:"));
    m_disease = headerValue(this, {950, 23, 150, 20}, DiseaseValue, "headerDisease");
    QToolButton *close = Place::pictureButton(this, {width - 50, 12, 46, 46}, Picture::ArrowRight,
                                              QStringLiteral("Fermer le dossier médical"));
    close->setObjectName(QStringLiteral("closeRecordButton"));
    close->setFocusPolicy(Qt::TabFocus);

    // In the header's free end, before the close button; the bar under it shows a long printing's progress.
    QPushButton *print = Place::button(this, {width - 213, 14, 158, 26}, QStringLiteral("(#F4) Imprimer le dossier"));
    print->setObjectName(QStringLiteral("printRecordButton"));
    print->setAccessibleName(QStringLiteral("Imprimer le dossier"));
    print->setToolTip(QStringLiteral("Imprimer tout le dossier du patient (F4)"));
    connect(print, &QPushButton::clicked, this, &MedicalRecordWindow::printPatientRecord);
    m_printProgress = new QProgressBar(this);
    m_printProgress->setObjectName(QStringLiteral("printProgress"));
    m_printProgress->setAccessibleName(QStringLiteral("Impression du dossier"));
    m_printProgress->setGeometry(width - 213, 44, 158, 10);
    m_printProgress->setTextVisible(false);
    m_printProgress->hide();
    connect(close, &QToolButton::clicked, this, &MedicalRecordWindow::closeWindow);
}

void MedicalRecordWindow::buildSections(int c) {
    m_columnWidth = c;
    for (Section section : allSections()) {
        const SectionDescriptor &descriptor = sectionDescriptor(section);
        const SectionColours colours = sectionColours(section);
        const int index = static_cast<int>(section);

        QToolButton *button = Place::pictureButton(this, {}, Picture::OpenFolder, sectionButtonTooltip(section));
        button->setObjectName(QStringLiteral("sectionButton%1").arg(index));
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QToolButton::clicked, this, [this, section] { openSection(section); });

        QLabel *title = Place::centredLabel(this, {}, QString::fromUtf8(descriptor.title));
        title->setAlignment(Qt::AlignHCenter | Qt::AlignTop); // the list covers the title's lower 5 pixels
        setTextColour(title, Qt::white);
        setBackgroundColour(title, colours.titleBackground);

        ReportList *list = Place::list(this, {}, sectionColumns(section, c));
        list->setObjectName(QStringLiteral("sectionList%1").arg(index));
        list->setAccessibleName(QString::fromUtf8(descriptor.title));
        list->setFont(screenFont(ScreenFont::Arial8Bold));
        list->setColours(Qt::white, colours.listBackground);
        const QList<int> kinds = sectionAlignmentKinds(section);
        for (int column = 0; column < kinds.size(); ++column)
            SetColumnAlignment(list, column, kinds[column]);
        m_lists[index] = list;
        m_sections[index] = {button, title};
    }
    placeGrid(0);
    // The balance is what the doctor looks for: the designation makes room for it.
    ReportList *payments = sectionList(Section::Payments);
    const int room = payments->width() - 2 * payments->frameWidth() -
                     payments->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, payments);
    payments->setColumnWidth(PaymentDesignationColumn, qBound(NarrowestDesignation, room - PaymentFixedColumns, 200));
    setStyleSheet(QString::fromLatin1(FocusFrame));
    bindSectionKeys();
}

// Section in column c and row r at x = 10 + c × C, y = 63 + 120 × r; rows grow by extraRowHeight.
void MedicalRecordWindow::placeGrid(int extraRowHeight) {
    const int c = m_columnWidth;
    for (Section section : allSections()) {
        const SectionDescriptor &descriptor = sectionDescriptor(section);
        const int index = static_cast<int>(section);
        const int x = 10 + descriptor.column * c;
        const int y = 63 + (RowStep + extraRowHeight) * descriptor.row;
        m_sections[index].button->setGeometry(x, y - 3, 25, 25);
        m_sections[index].title->setGeometry(x + 26, y, c - 35, 20);
        m_lists[index]->setGeometry(x + 26, y + 15, c - 35, ListHeight + extraRowHeight);
        m_lists[index]->raise(); // over the lower edge of its title
    }
    for (QToolButton *button : std::as_const(m_iconBar))
        button->move(button->x(), IconBarTop + 4 * extraRowHeight);
}

void MedicalRecordWindow::resizeEvent(QResizeEvent *event) {
    FormWindow::resizeEvent(event);
    placeGrid(qMax(0, height() - GridHeldUpTo) / 4);
    showNewestActs();
}

void MedicalRecordWindow::showEvent(QShowEvent *event) {
    FormWindow::showEvent(event);
    // Lists filled while hidden had no height to scroll in.
    showNewestActs();
}

// On the practice's server other workstations write too: what they saved for this patient while the user
// was in another window shows when the user comes back.
void MedicalRecordWindow::changeEvent(QEvent *event) {
    FormWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        m_leftForAnotherWindow = true;
        return;
    }
    if (m_leftForAnotherWindow && m_hasPatient && store().onServer())
        loadAllSections();
    m_leftForAnotherWindow = false;
}

void MedicalRecordWindow::showNewestActs() {
    for (ReportList *list : m_lists)
        showNewestAct(list);
}

void MedicalRecordWindow::bindSectionKeys() {
    new SectionKeys(this, [this](Section section) { openSection(section); });
}

void MedicalRecordWindow::buildIconBar() {
    int x = IconBarLeft;
    const auto addButton = [this, &x](int pictureNumber, const QString &tooltip) {
        QToolButton *button = Place::pictureButton(this, {x, IconBarTop, 40, 40}, pictureNumber, tooltip);
        button->setIconSize({32, 32});
        m_iconBar << button;
        x += IconBarStep;
        return button;
    };
    for (int i = 0; i < BlankTilesEachSide; ++i)
        addButton(Picture::BlankTile, {});
    for (int i = 0; i < Picture::RecordIconCount; ++i) {
        QToolButton *button = addButton(Picture::RecordIconFirst + i, QString::fromUtf8(IconTooltips[i]));
        button->setObjectName(QStringLiteral("icon%1").arg(i));
        // The icons repeat the header's buttons and the section buttons, in the sections' order.
        if (i == 0)
            connect(button, &QToolButton::clicked, this, &MedicalRecordWindow::selectPatient);
        else if (i == Picture::RecordIconCount - 1)
            connect(button, &QToolButton::clicked, this, &MedicalRecordWindow::closeWindow);
        else
            connect(button, &QToolButton::clicked, this, [this, i] { openSection(Section(i - 1)); });
    }
    for (int i = 0; i < BlankTilesEachSide; ++i)
        addButton(Picture::BlankTile, {});
}

void MedicalRecordWindow::showPatient(const PatientHeader &patient) {
    m_code->setText(patient.code);
    m_name->setText(patient.name);
    m_age->setText(patient.age);
    m_telephone->setText(patient.telephone);
    m_disease->setText(patient.disease);
    m_hasPatient = true;
}

PatientHeader MedicalRecordWindow::header() const {
    return {m_code->text(), m_name->text(), m_age->text(), m_telephone->text(), m_disease->text()};
}

QString MedicalRecordWindow::patientCodeForSections() const {
    return m_hasPatient ? m_code->text() : QString();
}

// The order stays oldest first; each list shows its end, the newest act.
void MedicalRecordWindow::loadSection(Section section) {
    ReportList *list = sectionList(section);
    if (std::optional<CompactRows> compact = compactSectionRows(section, patientCodeForSections()))
        list->setRows(std::move(*compact));
    else
        list->setRows(loadSectionRows(section, patientCodeForSections()).rows);
    if (const HighlightedCell cell = highlightedCell(section, list->rowCount()); cell.row >= 0) {
        list->setCellBackground(cell.row, cell.column, BalanceHighlight);
        list->setCellTextColour(cell.row, cell.column, BalanceHighlightText);
    }
    showNewestAct(list);
}

void MedicalRecordWindow::loadAllSections() {
    for (Section section : allSections())
        loadSection(section);
}

void MedicalRecordWindow::functionKeyPressed(int number) {
    if (number == 4)
        printPatientRecord();
    else if (number == 7)
        selectPatient();
}

// Enter presses the button the keyboard stands on, as Space does.
void MedicalRecordWindow::enterPressed(QWidget *focused) {
    if (auto *button = qobject_cast<QAbstractButton *>(focused))
        button->click();
}

void MedicalRecordWindow::printPatientRecord() {
    const QString code = patientCodeForSections();
    if (code.isEmpty()) {
        Messages::error(NoPatientToPrintMessage);
        return;
    }
    PatientFile file = gatherPatientFile(code);
    if (!file.complete) {
        Messages::error(IncompleteFileMessage);
        return;
    }
    if (!file.found()) {
        // Its acts are still printed, under the name the header shows.
        file.name = m_name->text();
        file.details = {{QStringLiteral("Nom et prénoms"), m_name->text()}, {QStringLiteral("Dossier N°"), code}};
    }
    const QString today = programState().today.isEmpty() ? todayText() : programState().today;
    m_printProgress->setValue(0);
    m_printProgress->show();
    const PrintOutcome outcome = printPatientFile(file, today, [this](int done, int total) {
        m_printProgress->setRange(0, total);
        m_printProgress->setValue(done);
        m_printProgress->repaint();
    });
    m_printProgress->hide();
    toldPrintOutcome(outcome);
}

void MedicalRecordWindow::selectPatient() {
    openPatientWindowFor(*this);
}

void MedicalRecordWindow::openSection(Section section) {
    openSectionWindow(section, *this);
}

void openMedicalRecordWindow() {
    programState().today = todayText();
    MedicalRecordWindow window;
    window.setOpensMaximised(true);
    window.run();
}
