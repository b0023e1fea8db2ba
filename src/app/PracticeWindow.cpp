/*
 * Edits the practice's letterhead details in six text fields and redraws, as they are typed, the
 * prescription letterhead made from them. A table pairs each field with its caption, its object
 * name and the PracticeDetails member it edits, so the constructor, typedDetails and the preview
 * all walk the same rows in the same order. Enter moves down the fields. Enter on the last field,
 * or F5, saves through PracticeSettings, and the window closes only when that succeeds. A separate
 * button opens the window that chooses where the data lives.
 */
#include "app/PracticeWindow.h"

#include "app/PracticeDataWindow.h"
#include "platform/Messages.h"
#include "print/ImagePage.h"
#include "print/LetterheadRenderer.h"
#include "print/Letterheads.h"
#include "print/PracticeSettings.h"
#include "print/Units.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each field: its caption, the detail it edits and its object name.
struct DetailField {
    const char *caption;
    // Pointer to member: details.*member reads or writes that one field of any PracticeDetails, so
    // a single loop serves all six rows.
    QString PracticeDetails::*member;
    const char *name;
};

const std::array<DetailField, 6> detailFields{{
    {"Nom du médecin :", &PracticeDetails::doctor, "doctor"},
    {"Spécialité :", &PracticeDetails::speciality, "speciality"},
    {"Adresse :", &PracticeDetails::addressLine1, "addressLine1"},
    {"Adresse (suite) :", &PracticeDetails::addressLine2, "addressLine2"},
    {"Téléphone :", &PracticeDetails::telephone, "telephone"},
    {"Ligne libre :", &PracticeDetails::freeLine, "freeLine"},
}};

// Where the preview sits in the window, in pixels; its width and size also scale the page drawn in
// updatePreview.
const QRect PreviewPlace{20, 200, 680, 150};

} // namespace

PracticeWindow::PracticeWindow() : FormWindow(QStringLiteral("Paramètres du cabinet")) {
    setObjectName(QStringLiteral("practiceWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    centre({720, 420});

    const PracticeDetails &current = practiceDetails();
    for (size_t row = 0; row < detailFields.size(); ++row) {
        const DetailField &detail = detailFields[row];
        // Rows are 24 pixels apart from y = 20, so the sixth sits at 140, above the caption at
        // 176.
        const int y = 20 + 24 * int(row);
        Place::label(this, {20, y, 140, 20}, QString::fromUtf8(detail.caption));
        m_fields[row] = Place::field(this, {170, y, 420, 20});
        m_fields[row]->setObjectName(QString::fromLatin1(detail.name));
        m_fields[row]->setText(current.*detail.member);
        // Connected after setText, so filling the fields does not redraw six times; the single
        // updatePreview call below draws the first preview.
        connect(m_fields[row], &QLineEdit::textChanged, this, &PracticeWindow::updatePreview);
    }
    Place::label(this, {20, 176, 400, 20}, QStringLiteral("En-tête de l'ordonnance, tel qu'il sera imprimé :"));
    m_preview = Place::label(this, PreviewPlace);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFrameShape(QFrame::Box);

    QPushButton *validate = Place::button(this, {430, 370, 130, 30}, QStringLiteral("(#F5) Valider"));
    QPushButton *quit = Place::button(this, {570, 370, 130, 30}, QStringLiteral("(#ESC) Quitter"));
    validate->setObjectName(QStringLiteral("validate"));
    quit->setObjectName(QStringLiteral("quit"));
    connect(validate, &QPushButton::clicked, this, &PracticeWindow::save);
    connect(quit, &QPushButton::clicked, this, &FormWindow::closeWindow);
    // Where the data lives is a window of its own: it may reopen the store.
    QPushButton *dataPlace = Place::button(this, {20, 370, 180, 30}, QStringLiteral("Données du cabinet"));
    dataPlace->setObjectName(QStringLiteral("practiceData"));
    dataPlace->setAccessibleName(QStringLiteral("Données du cabinet"));
    connect(dataPlace, &QPushButton::clicked, this, [] { openPracticeDataWindow(); });

    updatePreview();
    m_fields.front()->setFocus();
}

PracticeDetails PracticeWindow::typedDetails() const {
    PracticeDetails details;
    // m_fields is indexed like detailFields, so row n's text lands in row n's member.
    for (size_t row = 0; row < detailFields.size(); ++row)
        details.*detailFields[row].member = m_fields[row]->text();
    return details;
}

void PracticeWindow::save() {
    QString error;
    // On failure the window stays open with the typed text, and the error text filled in by save
    // is shown.
    if (PracticeSettings::save(typedDetails(), &error))
        closeWindow();
    else
        Messages::error(error);
}

QImage PracticeWindow::preview() const {
    return m_preview->pixmap().toImage();
}

// The letterhead drawn on a page just wide enough for its box to fill the preview.
void PracticeWindow::updatePreview() {
    const LetterheadDescriptor &letterhead = letterheadDescriptor(Letterhead::Prescription);
    // The page width in pixels is chosen so that letterhead.width, out of a page 21 wide, fills
    // the preview's 680 pixels: for a width of 17 that is 680 × 21 / 17 = 840.
    const int pageWidth = roundHalfEven(PreviewPlace.width() * 21.0 / letterhead.width);
    const Units units(pageWidth);
    // The page keeps the 21 by 29.7 proportion; its image gets the preview's size and the
    // letterhead's position converted through units.
    ImagePage page(pageWidth, units.y(29.7), PreviewPlace.size(), {units.x(LetterheadX), units.y(LetterheadY)});
    drawPracticeLetterhead(page, letterhead, typedDetails(), LetterheadX, LetterheadY);
    m_preview->setPixmap(QPixmap::fromImage(page.finish()));
}

void PracticeWindow::enterPressed(QWidget *focused) {
    // Stops one short of the last field, whose Enter saves instead of moving on.
    for (size_t row = 0; row + 1 < m_fields.size(); ++row)
        if (focused == m_fields[row]) {
            m_fields[row + 1]->setFocus();
            return;
        }
    if (focused == m_fields.back())
        save();
}

void PracticeWindow::functionKeyPressed(int number) {
    if (number == 5)
        save();
}

void openPracticeWindow() {
    PracticeWindow window;
    window.run();
}
