/*
 * Gives each section its look in the record window: key text, tooltip, colours, list columns and
 * column alignments. The key and keyboard tables are indexed by grid place, which is row * 3 +
 * column from the section descriptor; the names are indexed by the enum's order. topRowPlace turns
 * a key event into a grid place, and sectionAtGridPlace turns that place back into a section. So
 * the key written in a tooltip and the key that opens the section both come from the same grid
 * place.
 */
#include "record/SectionLook.h"

#include <iterator>

namespace {

const QColor SectionTitle{20, 77, 134};
const QColor CertificateTitle{8, 56, 78};
const QColor Blue{27, 109, 166};
const QColor Ochre{194, 124, 17};
const QColor Violet{110, 52, 160};
const QColor Green{40, 118, 100};

// Tooltips in the words of the record's icon bar, which names the same sections.
const char *const SectionNames[] = {
    "Examen, diagnostic...", "Ordonnance",           "Analyses médicales",       "Radiologie, échographie",
    "Congé de maladie",      "Rendez-vous",          "Certificat médical",       "Lettre d'orientation",
    "Règlement et solde",    "Antécédents médicaux", "Antécédents chirurgicaux", "Antécédents familiaux",
};
// Each table holds exactly one entry per section, so an enum value or a grid place from 0 to 11
// always indexes inside it.
static_assert(std::size(SectionNames) == SectionCount);

// The top row of the keyboard, left to right; the sections follow the grid, row by row.
const char *const SectionKeys[] = {"Alt+1", "Alt+2", "Alt+3", "Alt+4", "Alt+5", "Alt+6",
                                   "Alt+7", "Alt+8", "Alt+9", "Alt+0", "Alt+-", "Alt+="};
static_assert(std::size(SectionKeys) == SectionCount);

// Characters of the top row with Alt: English digits and signs first, then the French keyboard's own.
// The French '-' stands at the sixth place; alone, without the physical key, it is taken as the English
// eleventh, the key written in the tooltips.
const int EnglishTopRow[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,     Qt::Key_6,
                             Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0, Qt::Key_Minus, Qt::Key_Equal};
const int FrenchTopRow[] = {
    Qt::Key_Ampersand, Qt::Key_Eacute,     Qt::Key_QuoteDbl, Qt::Key_Apostrophe, Qt::Key_ParenLeft,  -1,
    Qt::Key_Egrave,    Qt::Key_Underscore, Qt::Key_Ccedilla, Qt::Key_Agrave,     Qt::Key_ParenRight, Qt::Key_Equal};
static_assert(std::size(EnglishTopRow) == SectionCount && std::size(FrenchTopRow) == SectionCount);

int gridIndex(Section section) {
    const SectionDescriptor &descriptor = sectionDescriptor(section);
    // Three columns per row: a section at row 2, column 1 is place 7, whose key text is "Alt+8".
    return descriptor.row * 3 + descriptor.column;
}

} // namespace

QString sectionKeyText(Section section) {
    return QString::fromLatin1(SectionKeys[gridIndex(section)]);
}

int topRowPlace(quint32 nativeScanCode, int key, const QString &platform) {
    // The physical keys 1 … 0, -, = in a row: X11 and Wayland keycodes (evdev + 8), Windows scan codes.
    quint32 first = 0;
    // These are Qt's platform names. On any other platform first stays 0, and only the key's
    // character is used.
    if (platform == u"xcb" || platform == u"wayland")
        first = 10;
    else if (platform == u"windows")
        first = 2;
    if (first != 0 && nativeScanCode != 0)
        return nativeScanCode >= first && nativeScanCode < first + SectionCount ? int(nativeScanCode - first) : -1;
    // Without a scan code, either keyboard's character finds its place; the first place that
    // matches wins.
    for (int place = 0; place < SectionCount; ++place)
        if (key == EnglishTopRow[place] || key == FrenchTopRow[place])
            return place;
    return -1;
}

Section sectionAtGridPlace(int place) {
    for (Section section : allSections())
        if (gridIndex(section) == place)
            return section;
    // A place that no section holds falls back to the first section of the enum.
    return Section::Examination;
}

QString sectionButtonTooltip(Section section) {
    // The name is looked up by enum order and the key by grid place, so both belong to the same
    // section.
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(SectionNames[static_cast<int>(section)]),
                                         sectionKeyText(section));
}

SectionColours sectionColours(Section section) {
    switch (section) {
    case Section::Examination:
    case Section::Prescription:
    case Section::Analyses:
        return {SectionTitle, Blue};
    case Section::Radiology:
    case Section::SickLeave:
    case Section::Appointments:
        return {SectionTitle, Ochre};
    case Section::Certificate:
        return {CertificateTitle, Violet};
    case Section::Letters:
    case Section::Payments:
        return {SectionTitle, Violet};
    case Section::MedicalHistory:
    case Section::SurgicalHistory:
    case Section::FamilyHistory:
        return {SectionTitle, Green};
    }
    // Reached only with a value outside the enum; the colours are default-constructed.
    return {};
}

QList<ListColumn> sectionColumns(Section section, int c) {
    const QString text = QStringLiteral("T E X T E");
    switch (section) {
    case Section::Examination:
        // Some widths follow the grid column width c: with c = 500, the report column gets 400.
        return {{"Date", 90}, {"Compte rendu", c - 100}};
    case Section::Prescription:
        return {{"Date", 80}, {"PRESCRIPTION", 170}, {"POSOLOGIE", 220}};
    case Section::Analyses:
        return {{"Date", 90}, {"TYPE D'ANALYSE", 200}, {"RESULTAT", c - 100}};
    case Section::Radiology:
        return {{"Date", 90}, {"DESIGNATION", 200}, {"RESULTAT", c - 100}};
    case Section::SickLeave:
        return {{"Date", 80}, {text, 440}};
    case Section::Appointments:
        return {{"DATE RV", 90}, {"Heure", 70}, {"MOTIF", 120}, {"OBSERVATIONS", 200}};
    case Section::Certificate:
        return {{"Date", 80}, {text, 400}};
    case Section::Letters:
        return {{"Date", 80}, {"Destinataire", 100}, {"Objet", 100}, {text, 400}};
    case Section::Payments:
        return {{"Date", 80}, {"DESIGNATION", 200}, {"TARIF", 80}, {"VERSEMENT", 80}, {"SOLDE", 80}};
    case Section::MedicalHistory:
    case Section::SurgicalHistory:
    case Section::FamilyHistory:
        return {{"Date", 80}, {text, 400}};
    }
    return {};
}

QList<int> sectionAlignmentKinds(Section section) {
    if (section == Section::Payments)
        return {2, 0, 1, 1, 1};
    // Only the number of columns is used here, so the width passed does not change the result:
    // every non-payments column is left-aligned.
    return QList<int>(sectionColumns(section, 0).size(), 0);
}
